#pragma once
// The RGBA colour of a named colour of the wire schema, for the presentation code. Pure; any thread.

#include "protocol/core/OperationResult.h"

#include <cstdint>

namespace Ruvadi::Protos::Common
{

enum class ColorData : std::int32_t;

// A colour as red, green, blue and alpha, each from 0 to 1.
struct ColorRgba
{
    float R = 0.0F;
    float G = 0.0F;
    float B = 0.0F;
    float A = 0.0F;

    friend bool operator==(const ColorRgba&, const ColorRgba&) = default;
};

// The colour that color names; a number outside the named colours (a newer peer may send one) fails with
// "Invalid color mapping".
[[nodiscard]] Protocol::OperationResult<ColorRgba> ConvertToColor(ColorData color);

} // namespace Ruvadi::Protos::Common
