/*
 * Runs a fade through TimedRoutine, writing each alpha through a weak reference, so a group
 * destroyed midway is skipped.
 */
#include "login/gui/AlphaTransition.h"

#include "engine/ui/CanvasGroup.h"

#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

void AlphaTransition::SetTargetCanvasGroup(Ruvadi::Engine::CanvasGroup* group)
{
    m_targetCanvasGroup = Ruvadi::Engine::MakeWeakRef(group);
}

void AlphaTransition::SetAlpha(float alpha) const
{
    if (Ruvadi::Engine::CanvasGroup* group = m_targetCanvasGroup.Get())
        (void)group->SetAlpha(alpha);
}

// From 0.2 to 1.0, a curve value of 0.5 gives 0.6. The last callback writes the end alpha itself,
// whatever value the curve ends on.
Ruvadi::Engine::RoutineStep AlphaTransition::RunTransition(Promises::Promise<> completionPromise)
{
    // The alpha stays as it is during the delay.
    return TimedRoutine(
        std::move(completionPromise), [] {},
        [this](float progress)
        { SetAlpha(m_startAlpha + (m_endAlpha - m_startAlpha) * m_fadeCurve.Evaluate(progress)); },
        [this] { SetAlpha(m_endAlpha); });
}

} // namespace Corvane::Platform::GuiFrameworkCommon
