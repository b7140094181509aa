#pragma once
// The handler on the sound engine's object that plays animation-event audio: a list runs with its Self entries on
// the object the sound belongs to (the override) for the whole run, bank loads and other waits included; the
// override is carried by the run's own entries, so runs that overlap keep theirs. Main thread only.
//
//     handler.Execute(list, &sourceObject);   // every Self entry of this run acts on sourceObject
//     handler.DelayAudio(source, list, nullptr, 1);   // the same, one frame later, once the list is processed

#include "cinematics/audio/api/PlayerAudioActionHandler.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Transform.h"

#include <memory>
#include <utility>

namespace Ruvadi::Cinematics::Audio
{

class SceneReceiverAudioActionHandler final : public PlayerAudioActionHandler
{
public:
    // Runs a copy of list whose Self entries act on selfOverride (none: on this handler's object).
    void Execute(const AudioActionList& list, Engine::GameObject* selfOverride)
    {
        if (selfOverride == nullptr)
        {
            PlayerAudioActionHandler::Execute(list);
            return;
        }
        AudioActionList run = list;
        for (auto& node : run.audioActions)
            node.SetSelfTargetOverride(selfOverride);
        PlayerAudioActionHandler::Execute(run);
    }
    using PlayerAudioActionHandler::Execute;

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        auto copy = std::make_shared<SceneReceiverAudioActionHandler>();
        CopyAuthoredTo(*copy);
        return copy;
    }

    // After frames frames, when this handler and the source still exist: processes a copy of actions for the
    // source and runs it with the play-at object (the source's own object when none) as the Self object.
    Engine::RoutineId DelayAudio(Engine::Transform& source, const AudioActionList& actions, Engine::GameObject* playAt,
                                 int frames)
    {
        struct Pending
        {
            Engine::Transform* Source;
            std::weak_ptr<const void> SourceLife;
            AudioActionList Actions;
            Engine::GameObject* PlayAt;
            std::weak_ptr<const void> PlayAtLife;
            int FramesLeft;
        };
        auto pending = std::make_shared<Pending>(
            Pending{&source, source.Owner().LifeToken(), actions, playAt,
                    playAt != nullptr ? playAt->LifeToken() : std::weak_ptr<const void>(), frames});
        return StartRoutine(
            [this, pending]()
            {
                if (pending->FramesLeft-- > 0)
                    return Engine::RoutineWait::NextFrame();
                if (IsDestroyed() || pending->SourceLife.expired() || pending->Source->Owner().IsDestroyed())
                    return Engine::RoutineWait::Finish();
                const AudioActionList processed =
                    AudioActionList::GetContextProcessedActions(pending->Actions, pending->Source);
                Engine::GameObject* self = pending->PlayAt != nullptr && !pending->PlayAtLife.expired()
                                               ? pending->PlayAt
                                               : &pending->Source->Owner();
                Execute(processed, self);
                return Engine::RoutineWait::Finish();
            });
    }
};

} // namespace Ruvadi::Cinematics::Audio
