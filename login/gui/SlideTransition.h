#pragma once
// Slides a UI rect's anchored position from a start to an end position along a curve (the smoothstep ease from
// (0, 0) to (1, 1), flat at both ends, unless replaced). The target is put at the start when the play begins.
// RelativeSlideTransition derives from it to scale the positions first. Main thread only.

#include "engine/AnimationCurve.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiTransition.h"

#include <utility>

namespace Ruvadi::Engine
{
class RectTransform;
}

namespace Corvane::Platform::GuiFrameworkCommon
{

class SlideTransition : public GuiTransition
{
public:
    void SetTargetTransform(Ruvadi::Engine::RectTransform* target);
    void SetStartPosition(Ruvadi::Engine::Vector2 position) { m_startPosition = position; }
    void SetEndPosition(Ruvadi::Engine::Vector2 position) { m_endPosition = position; }
    [[nodiscard]] Ruvadi::Engine::Vector2 StartPosition() const { return m_startPosition; }
    [[nodiscard]] Ruvadi::Engine::Vector2 EndPosition() const { return m_endPosition; }
    void SetSlideCurve(Ruvadi::Engine::AnimationCurve curve) { m_slideCurve = std::move(curve); }

protected:
    [[nodiscard]] Ruvadi::Engine::RoutineStep RunTransition(Promises::Promise<> completionPromise) override;
    // The start and end positions of this run: the configured ones (a relative slide scales them).
    [[nodiscard]] virtual std::pair<Ruvadi::Engine::Vector2, Ruvadi::Engine::Vector2> PositionsForRun();

private:
    void SetPosition(Ruvadi::Engine::Vector2 position) const;

    Ruvadi::Engine::WeakRef<Ruvadi::Engine::RectTransform> m_targetTransform;
    Ruvadi::Engine::Vector2 m_startPosition{720.0f, 0.0f};
    Ruvadi::Engine::Vector2 m_endPosition{0.0f, 0.0f};
    Ruvadi::Engine::AnimationCurve m_slideCurve = Ruvadi::Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

} // namespace Corvane::Platform::GuiFrameworkCommon
