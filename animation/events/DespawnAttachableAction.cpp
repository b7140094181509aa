/*
 * Describes one prop by content GUID, attach point and features, then asks the PropHolder of the
 * source's owner to remove it; the event's default attach point is ignored.
 */
#include "animation/events/DespawnAttachableAction.h"

#include "animation/events/DespawnAllAttachableAction.h"
#include "animation/events/PropData.h"
#include "animation/events/PropHolder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

DespawnAttachableAction::DespawnAttachableAction(Boot::Content::AssetReference attachable,
                                                 Avatar::Mesh::AttachPoint attachableAttachPoint,
                                                 State::FeatureState permanentFeaturesToRemoveFrom)
    : _attachable(std::move(attachable)), _attachableAttachPoint(attachableAttachPoint),
      _permanentFeaturesToRemoveFrom(permanentFeaturesToRemoveFrom)
{
}

void DespawnAttachableAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                      const Engine::FiredAnimationEvent* /*e*/,
                                      Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    auto* holder = src != nullptr ? src->Owner().GetComponent<PropHolder>() : nullptr;
    if (holder == nullptr)
    {
        DespawnAllAttachableAction::Log().Warning("source transform does not have a PropHolder");
        return;
    }
    // Only the four fields set below come from this action; the others keep PropData's defaults.
    PropData prop;
    prop.PropId = _attachable.AssetGUID;
    prop.AttachPointToAttachTo = _attachableAttachPoint;
    // The flag must agree with how the prop's id was formed, or the ids differ. With Prop_R_Hand
    // it is true and the point's name is part of the id; with None it is false and the id is the
    // GUID alone.
    prop.AddAttachPointToId = _attachableAttachPoint != Avatar::Mesh::AttachPoint::None;
    prop.PermanentFeatures = _permanentFeaturesToRemoveFrom;
    holder->RemoveProp(prop);
}

} // namespace Ruvadi::Animation::Events
