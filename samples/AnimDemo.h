#pragma once
// The animation demo (--anim-demo): the engine alone, no boot and no plug-in, over the app's rig data. It builds a
// Tall hero with one lock joint and prints its graph's front; plays a clip authored for Medium on it and on a
// Medium model and prints the twist job the Tall one gets; plays a one-shot "Wave" over a looping "Idle" and prints
// its end and the layers' weights once it faded out; walks a character by a clip's root motion scaled onto a pose
// and prints where it ends. The run ends once all four have printed. Main thread only.

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

class AnimDemo
{
public:
    // frames bounds the run.
    AnimDemo(double frameSeconds, std::optional<std::int64_t> frames);
    // 0 when every part printed its line, 1 when the frame budget ran out first.
    [[nodiscard]] int Run();

private:
    double m_frameSeconds;
    std::int64_t m_frameBudget;
};

} // namespace Ruvadi::App
