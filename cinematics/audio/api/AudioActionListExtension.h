#pragma once
// Animation-event audio: runs an authored list for a source through the scene receiver handler on the object of the
// audio manager's most recent active receiver, one frame after the call, processed for the source and with the
// play-at object (or the source's own) as the Self object. A missing list, source or manager plays nothing; so does
// a receiver that is not listening or whose object has no scene receiver handler (logged). Main thread only.
//
//     AudioActionListExtension::Execute(&action.Actions(), src, nullptr);

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/IAudioManager.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <string>

namespace Ruvadi::Cinematics::Audio
{

class AudioActionListExtension
{
public:
    static void Execute(const AudioActionList* actions, Engine::Transform* source, Engine::GameObject* playAt = nullptr)
    {
        if (actions == nullptr || source == nullptr)
            return;
        auto* manager = Core::Singleton<IAudioManager>::Get(); // none: a run without sound
        if (manager == nullptr)
            return;
        const Core::LogGroup& log = manager->Logger();
        log.Info("Execute anim audio event {0}", source->Owner().Name());
        const IAudioReceiver* receiver = manager->MostRecentActiveReceiver();
        if (receiver == nullptr || !receiver->IsActivelyListening())
        {
            log.Warning("Most Recent Active Audio Receiver is invalid or not actively listening");
            return;
        }
        Engine::GameObject* owner = receiver->Owner();
        if (owner == nullptr)
        {
            log.Warning("Unable to retrieve the SceneReceiverAudioActionHandler: the most recent active audio "
                        "receiver has no scene object");
            return;
        }
        auto* handler = owner->GetComponent<SceneReceiverAudioActionHandler>();
        if (handler == nullptr)
        {
            log.Error("Unable to execute audio actions on {0}. Missing SceneReceiverAudioActionHandler component",
                      owner->Name());
            return;
        }
        handler->DelayAudio(*source, *actions, playAt, 1);
    }
};

} // namespace Ruvadi::Cinematics::Audio
