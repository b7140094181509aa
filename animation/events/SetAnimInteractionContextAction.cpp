/*
 * Points the model's interaction context at a prop info found from the event's source. TagCats
 * plays no part in the choice.
 */
#include "animation/events/SetAnimInteractionContextAction.h"

#include "animation/events/IAnimEventContextList.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/events/PropInfo.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

SetAnimInteractionContextAction::SetAnimInteractionContextAction(std::vector<Core::TagCat> tagCats)
    : TagCats(std::move(tagCats))
{
}

void SetAnimInteractionContextAction::OnEvent(Engine::Transform* src, IAnimEventContextList* ctx,
                                              const Engine::FiredAnimationEvent* /*e*/,
                                              Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    auto* interaction = ctx != nullptr ? ctx->GetContextObject<PropCharacterInteractionContext>() : nullptr;
    // The provider is only tested for presence: a source without attach points leaves the
    // context's current owner prop as it was.
    if (interaction == nullptr || src == nullptr ||
        src->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>() == nullptr)
        return;
    // The result is passed on even when it is null, so a model with no active PropInfo does not
    // skip the call.
    interaction->SetOwnerPropInfo(src->Owner().GetComponentInChildren<PropInfo>(Engine::IncludeInactive::No));
}

} // namespace Ruvadi::Animation::Events
