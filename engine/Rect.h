#pragma once
// An axis-aligned rectangle of floats: x, y of its corner, width and height; y grows downwards in screen use.

namespace Ruvadi::Engine
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h) : x(xValue), y(yValue), width(w), height(h) {}

    friend constexpr bool operator==(Rect p, Rect q) = default;
};

} // namespace Ruvadi::Engine
