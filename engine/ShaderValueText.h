#pragma once
// How the engine writes shader values as text, for recorded command lists and the global values: floats in their
// shortest form at float precision (six significant digits: 4/3 reads "1.33333"), vectors and colours as
// "(x, y, z, w)".

#include "engine/Color.h"
#include "engine/Vector4.h"

#include <sstream>
#include <string>

namespace Ruvadi::Engine
{

[[nodiscard]] inline std::string FloatText(float value)
{
    std::ostringstream out;
    out.precision(6);
    out << value;
    return out.str();
}

[[nodiscard]] inline std::string VectorText(Vector4 v)
{
    return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ", " + FloatText(v.w) + ")";
}

[[nodiscard]] inline std::string ColorText(Color c)
{
    return VectorText({c.r, c.g, c.b, c.a});
}

} // namespace Ruvadi::Engine
