#pragma once
// The action that removes one prop from a model: the prop of the action's content at its attach point (the id is
// the content's GUID, followed by the point's name unless the point is None). Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "boot/content/AssetReference.h"
#include "state/api/FeatureState.h"

namespace Ruvadi::Animation::Events
{

class DespawnAttachableAction final : public IAnimEventAction
{
public:
    explicit DespawnAttachableAction(Boot::Content::AssetReference attachable,
                                     Avatar::Mesh::AttachPoint attachableAttachPoint = Avatar::Mesh::AttachPoint::None,
                                     State::FeatureState permanentFeaturesToRemoveFrom = State::FeatureState::None);

    // The source's PropHolder removes the prop; without one, the warning of DespawnAllAttachableAction's group.
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    Boot::Content::AssetReference _attachable;
    Avatar::Mesh::AttachPoint _attachableAttachPoint;
    State::FeatureState _permanentFeaturesToRemoveFrom;
};

} // namespace Ruvadi::Animation::Events
