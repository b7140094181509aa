/*
 * Picks one interaction context, the model's own or the one opposing it, and takes the owner prop
 * from that one only.
 */
#include "animation/events/ClearPropCharacterInteractionAction.h"

#include "animation/events/IAnimEventContextList.h"
#include "animation/events/PropCharacterInteractionContext.h"

namespace Ruvadi::Animation::Events
{

ClearPropCharacterInteractionAction::ClearPropCharacterInteractionAction(bool resetOpposing, bool resetActiveProp)
    : _resetOpposing(resetOpposing), _resetActiveProp(resetActiveProp)
{
}

void ClearPropCharacterInteractionAction::OnEvent(Engine::Transform* /*src*/, IAnimEventContextList* ctx,
                                                  const Engine::FiredAnimationEvent* /*e*/,
                                                  Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    auto* own = ctx != nullptr ? ctx->GetContextObject<PropCharacterInteractionContext>() : nullptr;
    PropCharacterInteractionContext* target = own;
    // Here the model's own context is just the way to the opposing one and stays unchanged. If
    // either is missing the target is null; it does not fall back to the own context.
    if (_resetOpposing)
        target = own != nullptr ? own->GetOpposingContext() : nullptr;
    if (target != nullptr && _resetActiveProp)
        target->SetOwnerPropInfo(nullptr);
}

} // namespace Ruvadi::Animation::Events
