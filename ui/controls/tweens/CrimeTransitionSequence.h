#pragma once
// The crime-scene frame transition: Setup starts three free tweens at once (the frame's local position and scale to
// _frameTarget's over DURATION when opening, back to (0, 0, 0) and 1 when closing; the tape to _crimeTapeTarget's
// local position or back to (0, 0, 0) over DURATION x _tapeTravelDurationMultiplier) and builds a free step whose
// only content is the frame's fade (to 0 when opening, to 1 when closing) over the last _fadeDurationMultiplier of
// DURATION. Play reports the finish at the end of that step, 1.25 s after it starts with the defaults, whenever
// Play comes (at once when the step is already over or none was built). Stop completes the step; Reset and the
// end of the component do nothing to the motions.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"
#include "ui/controls/tweens/StepFinish.h"

namespace Ruvadi::Engine
{
class Image;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class CrimeTransitionSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override
    {
        return ReadContextualValue(contextualData, ContextKeys::OPEN, _open);
    }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override
    {
        if (_mainSequence.IsActive())
            _mainSequence.Complete();
        return SequenceResult::Ok();
    }
    SequenceResult Reset() override { return SequenceResult::Ok(); }

    Engine::Image* _frame = nullptr;
    Engine::Transform* _frameTarget = nullptr;
    Engine::Transform* _crimeTape = nullptr;
    Engine::Transform* _crimeTapeTarget = nullptr;
    float _tapeTravelDurationMultiplier = 0.3f;
    float _fadeDurationMultiplier = 0.25f;
    float DURATION = 1.25f;
    bool _open = true;

    [[nodiscard]] const Engine::SequenceHandle& MainSequence() const { return _mainSequence; }

private:
    Engine::SequenceHandle _mainSequence;
    StepFinish m_finish;
};

} // namespace Ruvadi::UI::Controls::Tweens
