#include "core/ColorHelper.h"

namespace Ruvadi::Core
{

namespace
{
std::uint8_t Byte(std::uint32_t bits, int shift)
{
    return static_cast<std::uint8_t>((bits >> shift) & 0xFF);
}
} // namespace

Engine::Color32 ColorHelper::ConvertIntToColor32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return {Byte(bits, 16), Byte(bits, 8), Byte(bits, 0), Byte(bits, 24)};
}

std::int32_t ColorHelper::ConvertColor32ToInt(Engine::Color32 color)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.a) << 24 |
                                     static_cast<std::uint32_t>(color.r) << 16 |
                                     static_cast<std::uint32_t>(color.g) << 8 | color.b);
}

Engine::Color32 ColorHelper::ConvertIntToColor(std::int32_t value)
{
    Engine::Color32 color = ConvertIntToColor32(value);
    color.a = 255;
    return color;
}

std::int32_t ColorHelper::ConvertColorToInt(Engine::Color color)
{
    // Truncation of each product; the shifts work on the unsigned pattern so a channel above 1 cannot overflow.
    const auto channel = [](float value)
    {
        const float scaled = value * 255.0f;
        // Out-of-range and NaN channels are clamped rather than converted with undefined behaviour.
        if (!(scaled > -2147483648.0f))
            return scaled != scaled ? 0u : 0x80000000u;
        if (scaled >= 2147483647.0f)
            return 0x7FFFFFFFu;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
    };
    return static_cast<std::int32_t>(channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b));
}

} // namespace Ruvadi::Core
