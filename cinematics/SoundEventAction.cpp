/*
 * Resolves what a sound action needs in the instance's constructor, so that the tick only hands
 * the stored sequence to the stored receiver and finishes at once. The two fields filled there
 * carry the outcome: if either stays empty, the tick does nothing.
 */
#include "cinematics/SoundEventAction.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "engine/GameObject.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> SoundEventAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

SoundEventAction::Instance::Instance(const SoundEventAction& action) : AbstractActionInstance(action), m_action(action)
{
    const AbstractActor* actor = action.Actor();
    Cutscene* cutscene = actor != nullptr ? actor->OwningCutscene() : nullptr;
    if (cutscene == nullptr)
        return;
    Engine::GameObject& owner = cutscene->Owner();
    // An existing receiver is reused, so several sound actions of one cutscene share a single
    // component.
    if (owner.GetComponent<Audio::SceneReceiverAudioActionHandler>() == nullptr)
        owner.AddComponent<Audio::SceneReceiverAudioActionHandler>();
    m_sceneReceiver = owner.GetComponentShared<Audio::SceneReceiverAudioActionHandler>();
    // Shared ownership keeps the sequence alive for this instance even if _audioSequence is
    // reassigned during playback.
    if (m_sceneReceiver.IsAlive() && action._audioSequence != nullptr)
        m_audioActions = action._audioSequence;
}

ActionState SoundEventAction::Instance::DoTick(IAttributeList& /*dest*/, float /*frame*/)
{
    // The receiver is held weakly and looked up again here, because the component can go between
    // construction and this tick.
    Audio::SceneReceiverAudioActionHandler* receiver = m_sceneReceiver.Get();
    if (receiver == nullptr || m_audioActions == nullptr)
        return ActionState::Done;
    AbstractActor* actor = m_action.Actor();
    receiver->Execute(m_audioActions->actions(), actor != nullptr ? actor->GameObjectInstance() : nullptr);
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
