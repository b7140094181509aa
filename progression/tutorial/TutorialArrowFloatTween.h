#pragma once
// The tutorial arrow's float: a component on the arrow that bobs it away from the point it points at and back,
// endlessly, with a quadratic ease-in, over a duration drawn anew for each sequence from [minDuration,
// maxDuration]. The direction comes from the arrow's rotation (0 points down, 90 right, 180 up, -90 left); an arrow
// turned otherwise does not float. Log group "ui.tutorial_arrow". Main thread only.

#include "engine/Component.h"
#include "engine/tween/SequenceHandle.h"

#include <cstdint>
#include <random>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Progression::Tutorial
{

class TutorialArrowFloatTween final : public Engine::Component
{
public:
    [[nodiscard]] static const Core::LogGroup& Log();

    void SetupArrowFloatTween();
    void PlayTween();
    void PauseTween();
    // Kills the sequence without completing it.
    void KillTween();

    [[nodiscard]] float FloatDuration() const { return _floatDuration; }
    [[nodiscard]] bool IsFloating() const;
    // The duration draws; a fixed seed keeps a run repeatable.
    void SeedDurations(std::uint32_t seed) { m_random.seed(seed); }

    void OnDestroy() override { KillTween(); }

    // Set in the screen template.
    float floatAmount = 40.0F;
    float minDuration = 0.75F;
    float maxDuration = 0.75F;

private:
    Engine::SequenceHandle _seq;
    float _floatDuration = 0.0F;
    std::minstd_rand m_random{1};
};

} // namespace Ruvadi::Progression::Tutorial
