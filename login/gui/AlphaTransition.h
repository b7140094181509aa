#pragma once
// Fades a canvas group (the opacity of a UI subtree) from a start to an end alpha along a curve. During the start
// delay the group keeps its current alpha. Main thread only.

#include "engine/AnimationCurve.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiTransition.h"

namespace Ruvadi::Engine
{
class CanvasGroup;
}

namespace Corvane::Platform::GuiFrameworkCommon
{

class AlphaTransition final : public GuiTransition
{
public:
    void SetTargetCanvasGroup(Ruvadi::Engine::CanvasGroup* group);
    void SetStartAlpha(float alpha) { m_startAlpha = alpha; }
    void SetEndAlpha(float alpha) { m_endAlpha = alpha; }
    [[nodiscard]] float StartAlpha() const { return m_startAlpha; }
    [[nodiscard]] float EndAlpha() const { return m_endAlpha; }
    // A straight line from (0, 0) to (1, 1) unless replaced.
    void SetFadeCurve(Ruvadi::Engine::AnimationCurve curve) { m_fadeCurve = std::move(curve); }

protected:
    [[nodiscard]] Ruvadi::Engine::RoutineStep RunTransition(Promises::Promise<> completionPromise) override;

private:
    void SetAlpha(float alpha) const;

    Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> m_targetCanvasGroup;
    float m_startAlpha = 0.0f;
    float m_endAlpha = 1.0f;
    Ruvadi::Engine::AnimationCurve m_fadeCurve = Ruvadi::Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

} // namespace Corvane::Platform::GuiFrameworkCommon
