#pragma once
// A colour of four floats (r, g, b, a, nominally 0 to 1), the engine's value type for vertex and material colours.

#include <cstdint>
#include <optional>
#include <string_view>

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

    // "#RRGGBBAA", or "#RRGGBB" for an opaque colour (hex digits of either case), each byte over 255; none for any
    // other text.
    [[nodiscard]] static constexpr std::optional<Color> FromHex(std::string_view text)
    {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return std::nullopt;
        std::uint32_t rgba = 0;
        for (const char c : text.substr(1))
        {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            rgba = (rgba << 4U) | static_cast<std::uint32_t>(digit);
        }
        if (text.size() == 7)
            rgba = (rgba << 8U) | 0xFFU;
        constexpr float kByte = 255.0f;
        return Color(static_cast<float>((rgba >> 24U) & 0xFFU) / kByte,
                     static_cast<float>((rgba >> 16U) & 0xFFU) / kByte,
                     static_cast<float>((rgba >> 8U) & 0xFFU) / kByte, static_cast<float>(rgba & 0xFFU) / kByte);
    }

    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Clear() { return {}; }

    // Exact member-wise comparison; use Approximately for the engine's tolerant equality.
    friend constexpr bool operator==(Color p, Color q) = default;
};

} // namespace Ruvadi::Engine
