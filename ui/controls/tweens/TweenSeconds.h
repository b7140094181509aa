#pragma once
// Seconds that a setting holds as a float, as the double the tween library times with: the float's shortest
// decimal form, so an authored 0.3 times as 0.3 and lands on the frame that 0.3 s of frame times reaches, not on the
// one after (0.3f itself is 0.30000001192...). Any thread.

#include <charconv>
#include <system_error>

namespace Ruvadi::UI::Controls::Tweens
{

[[nodiscard]] inline double TweenSeconds(float seconds)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double value = static_cast<double>(seconds);
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, value);
    return value;
}

} // namespace Ruvadi::UI::Controls::Tweens
