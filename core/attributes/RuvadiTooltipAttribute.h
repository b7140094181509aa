/*
 * Pairs a tooltip's text with a ready engine colour. The constructor turns a named colour into
 * float channels once, so a reader of the attribute uses Color directly and the enumeration value
 * is not kept.
 */
#pragma once
// A field's tooltip text and colour in the editor.

#include "core/TypeRegistry.h"
#include "engine/Color.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Core::Attributes
{

enum class TooltipColor : std::int32_t
{
    White = 0,
    Yellow = 1,
    Red = 2,
    Green = 3,
    Blue = 4,
};

class RuvadiTooltipAttribute final : public Attribute
{
public:
    explicit RuvadiTooltipAttribute(std::string t) : Tooltip(std::move(t)), Color(Engine::Color::White()) {}
    // Any value outside the named colours leaves the colour at (0, 0, 0, 0).
    RuvadiTooltipAttribute(std::string t, TooltipColor color) : Tooltip(std::move(t)), Color(ColorOf(color)) {}

    std::string Tooltip;
    Engine::Color Color;

private:
    static constexpr Engine::Color ColorOf(TooltipColor color)
    {
        switch (color)
        {
        case TooltipColor::White:
            return Engine::Color::White();
        case TooltipColor::Yellow:
            // Yellow is spelled out as channels: 235/255 = 0.92156863 and 4/255 = 0.015686275, so
            // it equals (255, 235, 4) in bytes.
            return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
        case TooltipColor::Red:
            return Engine::Color::Red();
        case TooltipColor::Green:
            return Engine::Color::Green();
        case TooltipColor::Blue:
            return Engine::Color::Blue();
        }
        // Reached when no case matches, for example a TooltipColor cast from 7.
        return {};
    }
};

} // namespace Ruvadi::Core::Attributes
