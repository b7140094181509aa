#pragma once
// A 4-vector of floats, the engine's value type for packed parameters (a rectangle as x, y, width, height).

namespace Ruvadi::Engine
{

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    friend constexpr bool operator==(Vector4 a, Vector4 b) = default;
};

} // namespace Ruvadi::Engine
