#pragma once
// The eases of the tween library: the shape of a tween's progress from 0 to 1, by the standard curve names
// (Robert Penner's equations). Unset stands for the library's default ease (OutQuad unless the settings change it).
//
//     const double eased = EvaluateEase(Ease::OutBack, 0.5, EaseOptions{});

#include <cstdint>
#include <optional>
#include <string_view>

namespace Ruvadi::Engine
{

enum class Ease : std::int32_t
{
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kLastEase = Ease::InOutBounce;

// The parameters of the eases that take them. A period of 0 means the standard one (0.3; 0.45 for InOutElastic);
// an amplitude below 1 is raised to 1, as the standard equations do.
struct EaseOptions
{
    double Overshoot = 1.70158; // Back
    double Amplitude = 1.0;     // Elastic
    double Period = 0.0;        // Elastic, seconds of a unit-length tween
};

[[nodiscard]] constexpr bool IsKnownEase(Ease ease)
{
    return static_cast<std::int32_t>(ease) >= 0 &&
           static_cast<std::int32_t>(ease) <= static_cast<std::int32_t>(kLastEase);
}

// The eased progress at t in [0, 1] (t outside is clamped). Unset and unknown values evaluate as Linear: the library
// resolves Unset to its default before it gets here.
[[nodiscard]] double EvaluateEase(Ease ease, double t, const EaseOptions& options);

// "OutQuad" and so on; empty for a value outside the enumeration.
[[nodiscard]] std::string_view EaseName(Ease ease);
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

} // namespace Ruvadi::Engine
