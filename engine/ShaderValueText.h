#pragma once
// How the engine writes shader values as text, for recorded command lists and the global values: floats in their
// shortest form at float precision (six significant digits: 4/3 reads "1.33333"), vectors and colours as
// "(x, y, z, w)".

#include "engine/Color.h"
#include "engine/Vector4.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

[[nodiscard]] inline std::string FloatText(float value)
{
    std::ostringstream out;
    out.precision(6);
    out << value;
    return out.str();
}

// The parts one after the other. Built by appending: g++ 12 reports a text literal put before a temporary string
// (an insert at its front) as an overlapping copy.
[[nodiscard]] inline std::string JoinText(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

[[nodiscard]] inline std::string VectorText(Vector4 v)
{
    return JoinText({"(", FloatText(v.x), ", ", FloatText(v.y), ", ", FloatText(v.z), ", ", FloatText(v.w), ")"});
}

[[nodiscard]] inline std::string ColorText(Color c)
{
    return VectorText({c.r, c.g, c.b, c.a});
}

} // namespace Ruvadi::Engine
