#pragma once
// A developer tween sequence for the sandbox's tween section: moves the first object 255 units down (local y) over
// tweenDuration, waits timeBetweenTweens, scales the second object to 2 over tweenDuration, then calls the finish
// action. Built paused when set up; Stop completes it at once with its callbacks (so the finish action runs), Reset
// puts both objects back where the tweens started them. Both objects must be set before Setup; until then Setup
// fails and Play plays nothing. Main thread only.

#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <optional>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Screens::Sandbox
{

class TestTweenSequence final : public Controls::Tweens::AbstractTweenSequence
{
public:
    static constexpr float kMoveDown = 255.0F;

    Controls::Tweens::SequenceResult Setup() override;
    // The sequence takes no per-play values.
    Controls::Tweens::SequenceResult SetContextualData(const Controls::Tweens::ContextualData& contextualData) override;
    Controls::Tweens::SequenceResult Play(Controls::Tweens::SequenceFinished onSequenceFinished) override;
    Controls::Tweens::SequenceResult Stop() override;
    Controls::Tweens::SequenceResult Reset() override;

    Engine::Transform* objectToTween1 = nullptr;
    Engine::Transform* objectToTween2 = nullptr;
    float timeBetweenTweens = 0.0F;
    float tweenDuration = 1.0F;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return seq; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Controls::Tweens::SequenceFinished _onSequenceFinished;
    Engine::SequenceHandle seq;
    Engine::TweenHandle tween1;
    Engine::TweenHandle tween2;
    std::optional<Engine::Vector3> _origPosition1;
    Engine::Vector3 m_scaleStart2;
    bool m_built = false;
};

} // namespace Ruvadi::UI::Screens::Sandbox
