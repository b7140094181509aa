/*
 * Moves one prop between two actors' prop holders in a single tick. Fixup resolves the actor to
 * take from; DoTick finds both holders and has the receiving one do the move. It reports Done on
 * every path, so a missing holder means no move, not a retry.
 */
#include "cinematics/ReparentAttachableAction.h"

#include "animation/events/PropHolder.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"

namespace Ruvadi::Cinematics
{

namespace
{

// A null actor or a null root gives a null holder, so the caller needs one check per side.
Animation::Events::PropHolder* HolderOf(const AbstractActorInstance* actor)
{
    Engine::GameObject* root = actor != nullptr ? actor->GetRootGameObject() : nullptr;
    return root != nullptr ? root->GetComponent<Animation::Events::PropHolder>() : nullptr;
}

} // namespace

std::unique_ptr<AbstractActionInstance> ReparentAttachableAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void ReparentAttachableAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _targetToPullAttachableFrom = m_action._target.Instantiate(context);
    m_context = &context;
}

ActionState ReparentAttachableAction::Instance::DoTick(IAttributeList& /*dest*/, float /*frame*/)
{
    // An authoring preview has no props to hand over.
    if (m_context == nullptr || m_context->IsSimulation())
        return ActionState::Done;
    // Looked up at the tick and not in Fixup, so the root objects count as they are when the
    // action runs.
    Animation::Events::PropHolder* from = HolderOf(_targetToPullAttachableFrom.Actor());
    Animation::Events::PropHolder* to = HolderOf(Actor());
    if (from != nullptr && to != nullptr)
        to->ReparentAttachable(*from, m_action._propIDToMove, m_action._attachPointToAttachTo);
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
