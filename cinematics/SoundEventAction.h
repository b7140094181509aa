#pragma once
// The sound of a cutscene: runs an authored audio action sequence (bank loads, events to post, switches) through
// the scene receiver on the cutscene's object, with the sequence's Self targets on the actor's object. The receiver
// is added to the cutscene's object when the playback prepares the action, not when it runs. Without a sequence or a
// receiver the action finishes without sound. Main thread only.
//
//     auto& whoosh = actionObject.AddComponent<SoundEventAction>();
//     whoosh._audioSequence = sequence;   // LoadBank "Combat", PostEvent "Play_C_SFX_Whoosh"

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "engine/WeakRef.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics::Audio
{
class AudioActionContextSequence;
class SceneReceiverAudioActionHandler;
} // namespace Ruvadi::Cinematics::Audio

namespace Ruvadi::Cinematics
{

class SoundEventAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SoundEventAction";

    std::shared_ptr<const Audio::AudioActionContextSequence> _audioSequence;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class SoundEventAction::Instance final : public AbstractActionInstance
{
public:
    // Finds (or adds) the scene receiver on the cutscene's object.
    explicit Instance(const SoundEventAction& action);

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const SoundEventAction& m_action;
    Engine::WeakRef<Audio::SceneReceiverAudioActionHandler> m_sceneReceiver;
    std::shared_ptr<const Audio::AudioActionContextSequence> m_audioActions;
};

} // namespace Ruvadi::Cinematics
