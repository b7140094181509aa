#pragma once
// The tween demo (--tween-demo): the engine alone, no boot and no plug-in. Its first frame makes an object and an
// image on a canvas and plays one held sequence on them; every later frame prints the sequence's elapsed time and
// the two values after the tween step, the completion handler prints the last line, and the run ends two frames
// later. Main thread only.

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

struct AppOptions;

class TweenDemo
{
public:
    // frames bounds the run (the sequence never ends at a frame time of 0).
    TweenDemo(double frameSeconds, std::optional<std::int64_t> frames);
    // 0 when the sequence completed, 1 when the frame budget ran out first or an asked-for screenshot failed.
    [[nodiscard]] int Run(const AppOptions& options);
    [[nodiscard]] int Run(); // with no screenshot

private:
    double m_frameSeconds;
    std::int64_t m_frameBudget;
};

} // namespace Ruvadi::App
