/*
 * Applies a shared criterion to the source model's status when an event fires, and does nothing if
 * the source, the criterion or the status component is missing.
 */
#include "animation/events/AnimationStatusUpdateAction.h"

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/events/AnimationCriteriaStatus.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

AnimationStatusUpdateAction::AnimationStatusUpdateAction(std::shared_ptr<const AbstractAnimationCriteria> criteria)
    : AnimationCriteria(std::move(criteria))
{
}

void AnimationStatusUpdateAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                          const Engine::FiredAnimationEvent* /*e*/,
                                          Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    if (src == nullptr || AnimationCriteria == nullptr)
        return;
    // Only the kinds this criterion carries are replaced; a stored state of another kind stays as
    // it was.
    if (auto* status = src->Owner().GetComponent<AnimationCriteriaStatus>())
        status->StateChange(*AnimationCriteria);
}

} // namespace Ruvadi::Animation::Events
