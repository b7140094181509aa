#pragma once
// A colour of four floats (r, g, b, a, nominally 0 to 1), the engine's value type for vertex and material colours.

namespace Ruvadi::Engine
{

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    // The engine's colour equality: the squared distance of the two (r, g, b, a) vectors is below 9.9999994e-11.
    [[nodiscard]] static constexpr bool Approximately(Color p, Color q)
    {
        const float dr = p.r - q.r;
        const float dg = p.g - q.g;
        const float db = p.b - q.b;
        const float da = p.a - q.a;
        return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
    }

    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Clear() { return {}; }

    // Exact member-wise comparison; use Approximately for the engine's tolerant equality.
    friend constexpr bool operator==(Color p, Color q) = default;
};

} // namespace Ruvadi::Engine
