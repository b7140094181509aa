#pragma once
// The effects demo (--vfx-demo): the engine alone, no boot and no plug-in. It fires one projectile from (0, 0, 0) at
// a target at (10, 0, 0) (arc height 2, frequency 1, one second of flight) and prints where it lands, then runs a
// half-second camera shake on the main camera at (0, 0, -10) and prints where the camera is when the shake has
// ended. Main thread only.

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

class VfxDemo
{
public:
    // frames bounds the run.
    VfxDemo(double frameSeconds, std::optional<std::int64_t> frames);
    // 0 when the impact and the end of the shake were both printed, 1 when the frame budget ran out first.
    [[nodiscard]] int Run();

private:
    double m_frameSeconds;
    std::int64_t m_frameBudget;
};

} // namespace Ruvadi::App
