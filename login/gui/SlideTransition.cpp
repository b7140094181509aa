/*
 * Moves a rect between two positions by giving TimedRoutine three callbacks: one for the start,
 * one for progress and one for the end. They share one pair of positions, filled by the start
 * callback, so it must run before the other two.
 */
#include "login/gui/SlideTransition.h"

#include "engine/ui/RectTransform.h"

#include <memory>

namespace Corvane::Platform::GuiFrameworkCommon
{

using Ruvadi::Engine::Vector2;

void SlideTransition::SetTargetTransform(Ruvadi::Engine::RectTransform* target)
{
    m_targetTransform = Ruvadi::Engine::MakeWeakRef(target);
}

void SlideTransition::SetPosition(Vector2 position) const
{
    // A target that is unset or already gone makes the move a no-op, and the routine carries on.
    if (Ruvadi::Engine::RectTransform* target = m_targetTransform.Get())
        (void)target->SetAnchoredPosition(position);
}

std::pair<Vector2, Vector2> SlideTransition::PositionsForRun()
{
    return {m_startPosition, m_endPosition};
}

Ruvadi::Engine::RoutineStep SlideTransition::RunTransition(Promises::Promise<> completionPromise)
{
    // The positions of this run are fixed when it begins.
    auto run = std::make_shared<std::pair<Vector2, Vector2>>();
    return TimedRoutine(
        std::move(completionPromise),
        [this, run]
        {
            *run = PositionsForRun();
            SetPosition(run->first);
        },
        [this, run](float progress)
        {
            const float w = m_slideCurve.Evaluate(progress);
            const auto& [start, end] = *run;
            // From 720 to 0, a weight of 0.25 gives 540. The weight isn't clamped, so a curve that
            // rises above 1 overshoots the end.
            SetPosition({start.x + (end.x - start.x) * w, start.y + (end.y - start.y) * w});
        },
        [this, run] { SetPosition(run->second); });
}

} // namespace Corvane::Platform::GuiFrameworkCommon
