#pragma once
// The values that layout documents and their theme read alike: finite numbers, colour texts and style lists. For
// the layout reader and the theme reader only.

#include "engine/Color.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{

class LayoutJson
{
public:
    // The style names of a "style" list, in the order of FontStyles' bits.
    static constexpr const char* kStyles[] = {"Bold", "Italic", "Underline", "Strikethrough", "UpperCase", "LowerCase"};

    // A finite number that fits a float.
    [[nodiscard]] static std::optional<float> Number(const nlohmann::json& value)
    {
        if (!value.is_number())
            return std::nullopt;
        const double wide = value.get<double>();
        if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(wide);
    }

    // "#RRGGBB" or "#RRGGBBAA".
    [[nodiscard]] static std::optional<Color> Colour(const nlohmann::json& value)
    {
        if (!value.is_string())
            return std::nullopt;
        return Color::FromHex(value.get_ref<const std::string&>());
    }

    // A list of style names.
    [[nodiscard]] static std::optional<FontStyles> Styles(const nlohmann::json& value)
    {
        if (!value.is_array())
            return std::nullopt;
        std::uint32_t bits = 0;
        for (const auto& item : value)
        {
            bool known = false;
            for (std::size_t i = 0; i < std::size(kStyles) && item.is_string(); ++i)
                if (item.get_ref<const std::string&>() == kStyles[i])
                {
                    bits |= 1u << i;
                    known = true;
                }
            if (!known)
                return std::nullopt;
        }
        return static_cast<FontStyles>(bits);
    }

    static constexpr const char* kStylesExpected =
        "expected a list of styles among Bold, Italic, Underline, Strikethrough, UpperCase, LowerCase";
    static constexpr const char* kColourExpected = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
};

} // namespace Ruvadi::Engine
