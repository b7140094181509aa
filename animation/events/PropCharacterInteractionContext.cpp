/*
 * Keeps which prop a character uses and which other context it faces, both as weak references that
 * are resolved on each read. Setting the opposing context changes this side only; the other
 * character's context has to be set by its own call.
 */
#include "animation/events/PropCharacterInteractionContext.h"

#include "animation/events/PropInfo.h"
#include "avatar/mesh/IMeshInstance.h"
#include "engine/GameObject.h"

namespace Ruvadi::Animation::Events
{

std::vector<Core::TagCat> PropCharacterInteractionContext::GetOwnerPropTags() const
{
    if (const PropInfo* prop = _currentPropInteraction.OwnerPropTags.Get())
        return prop->TagCats();
    return {};
}

PropCharacterInteractionContext* PropCharacterInteractionContext::GetOpposingContext() const
{
    return _currentPropInteraction.OpposingContext.Get();
}

void PropCharacterInteractionContext::SetOwnerPropInfo(PropInfo* propInfo)
{
    _currentPropInteraction.OwnerPropTags = Engine::MakeWeakRef(propInfo);
}

void PropCharacterInteractionContext::SetOpposingContext(PropCharacterInteractionContext* context)
{
    _currentPropInteraction.OpposingContext = Engine::MakeWeakRef(context);
}

void PropCharacterInteractionContext::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    if (Engine::GameObject* root = instance.Mesh())
        root->AddComponent<PropCharacterInteractionContext>();
}

std::shared_ptr<Engine::Component> PropCharacterInteractionContext::Clone() const
{
    // The current interaction is not copied, so a clone starts with no prop and no opponent.
    return std::make_shared<PropCharacterInteractionContext>();
}

} // namespace Ruvadi::Animation::Events
