#pragma once
// Names of enum values and oneof cases, which are data in places (stat-key ids, quest-limit keys): they come
// from the generated name tables, never from C++ identifiers. Works for every generated enum E and every
// generated oneof case enum through the EnumInfoOf(E) overload generated beside it.

#include "protocol/runtime/FieldTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::Protocol
{

// The exact name of number in info, or an empty view when the enum has no value with that number.
[[nodiscard]] std::string_view EnumNumberName(const EnumInfo& info, std::int32_t number) noexcept;
// The number of the value called name, if the enum has one.
[[nodiscard]] std::optional<std::int32_t> EnumNumberFromName(const EnumInfo& info, std::string_view name) noexcept;

template <class E> [[nodiscard]] const EnumInfo& EnumInfoFor() noexcept
{
    return EnumInfoOf(E{});
}

// EnumName(StatusCode::SUCCESS) == "SUCCESS"; EnumName(msg.DeviceInfoCase()) gives the member's name or "None".
template <class E> [[nodiscard]] std::string_view EnumName(E value) noexcept
{
    return EnumNumberName(EnumInfoOf(E{}), static_cast<std::int32_t>(value));
}

// The value's name, or its number as text when the enum names no such value (an unknown value from the wire).
template <class E> [[nodiscard]] std::string EnumNameOrNumber(E value)
{
    const std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

template <class E> [[nodiscard]] std::optional<E> EnumFromName(std::string_view name) noexcept
{
    const auto number = EnumNumberFromName(EnumInfoOf(E{}), name);
    if (!number)
    {
        return std::nullopt;
    }
    return static_cast<E>(*number);
}

// Every named value in ascending order of number.
template <class E> [[nodiscard]] std::span<const EnumValue> EnumValues() noexcept
{
    const EnumInfo& info = EnumInfoOf(E{});
    return {info.Values, info.Count};
}

} // namespace Ruvadi::Protocol
