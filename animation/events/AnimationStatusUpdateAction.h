#pragma once
// The action that changes a model's animation status: its criteria state becomes the action's criteria, so the
// next choice of animation sees it. Main thread only.

#include "animation/events/IAnimEventAction.h"

#include <memory>

namespace Ruvadi::Animation
{
class AbstractAnimationCriteria;
} // namespace Ruvadi::Animation

namespace Ruvadi::Animation::Events
{

class AnimationStatusUpdateAction final : public IAnimEventAction
{
public:
    explicit AnimationStatusUpdateAction(std::shared_ptr<const AbstractAnimationCriteria> criteria = nullptr);

    // With a source, criteria and an AnimationCriteriaStatus on the source: its StateChange(AnimationCriteria).
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

    std::shared_ptr<const AbstractAnimationCriteria> AnimationCriteria;
};

} // namespace Ruvadi::Animation::Events
