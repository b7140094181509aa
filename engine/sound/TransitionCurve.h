#pragma once
// The shapes a fade follows, in the sound engine's numbering (the audio layer passes its own values through
// unchanged), and the fraction of the way a fade has travelled at a point of its time. Any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Ruvadi::Engine
{

enum class TransitionCurve : std::int32_t
{
    TransCurve_Log3 = 0,
    TransCurve_Sine = 1,
    TransCurve_Log1 = 2,
    TransCurve_InvSCurve = 3,
    TransCurve_Linear = 4,
    TransCurve_SCurve = 5,
    TransCurve_Exp1 = 6,
    TransCurve_SineRecip = 7,
    TransCurve_Exp3 = 8,
    TransCurve_LastFadeCurve = 9, // the shape of the previous fade of the same voice or parameter (linear at first)
    TransCurve_Constant = 10,     // holds the old value for the whole fade and jumps at its end
};

// Whether the value is one of the eleven shapes.
[[nodiscard]] bool IsTransitionCurve(std::int32_t value);
// "TransCurve_Log3", ...; empty for a value outside the shapes.
[[nodiscard]] std::string_view TransitionCurveName(TransitionCurve curve);

// The fraction (0 to 1) of the way from the old value to the new one after the fraction x of the fade's time (x is
// clamped to 0..1). TransCurve_LastFadeCurve must be resolved by the caller first; here it reads as linear.
[[nodiscard]] double TransitionFraction(TransitionCurve curve, double x);

} // namespace Ruvadi::Engine
