#pragma once
// Angle arithmetic in degrees that the test scenes share: the shortest signed turn between two headings and a
// reading of an angle in (-180, 180]. Any thread.

#include <cmath>

namespace Ruvadi::App
{

struct Angles
{
    // The angle wrapped into (-180, 180]: 350 reads -10, -180 reads 180.
    [[nodiscard]] static float Signed(float degrees)
    {
        float wrapped = std::fmod(degrees, 360.0f);
        if (wrapped > 180.0f)
            wrapped -= 360.0f;
        else if (wrapped <= -180.0f)
            wrapped += 360.0f;
        return wrapped;
    }
    // The shortest signed turn from one heading to another, in (-180, 180].
    [[nodiscard]] static float Delta(float from, float to) { return Signed(to - from); }
};

} // namespace Ruvadi::App
