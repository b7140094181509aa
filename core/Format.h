#pragma once
// Composite formatting for log lines and message texts: "{0}" is replaced by the first argument, "{1}" by the
// second, "{{" and "}}" stand for single braces. Alignment and format parts ("{0,5:x}") are accepted and ignored.
// A malformed placeholder is copied as it stands: formatting never throws.
//
//     Format("Adding {0} to start, order #{1}", name, 3)   // "Adding auth_manager to start, order #3"
//
// ToText gives the text of one argument: strings as they are, numbers in their shortest form, bool as True/False,
// enums through a ToString(enum) found next to the enum (else their number), objects through a ToString() member
// or operator<<, anything else by its type name.

#include "core/TypeName.h"

#include <array>
#include <charconv>
#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ruvadi::Core
{

[[nodiscard]] std::string FormatList(std::string_view format, std::span<const std::string> arguments);

// The text of an exception for log lines: its dynamic type and its message ("std::runtime_error: disk full").
[[nodiscard]] std::string ExceptionText(const std::exception& exception);
[[nodiscard]] std::string ExceptionText(const std::exception_ptr& exception);

namespace Detail
{
[[nodiscard]] std::string FloatText(double value);
[[nodiscard]] std::string FloatText(float value);
} // namespace Detail

template <typename T> [[nodiscard]] std::string ToText(const T& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_same_v<V, char>)
        return std::string(1, value);
    else if constexpr (std::is_convertible_v<const V&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_enum_v<V>)
    {
        if constexpr (requires { ToString(value); })
            return std::string(ToString(value));
        else
            return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    }
    else if constexpr (std::is_floating_point_v<V>)
    {
        if constexpr (std::is_same_v<V, float>)
            return Detail::FloatText(value);
        else
            return Detail::FloatText(static_cast<double>(value));
    }
    else if constexpr (std::is_integral_v<V>)
        return std::to_string(value);
    else if constexpr (requires { value.ToString(); })
        return std::string(value.ToString());
    else if constexpr (requires(std::ostream & os) { os << value; })
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    else if constexpr (std::is_base_of_v<std::exception, V>)
        return ExceptionText(value);
    else if constexpr (requires {
                           value == nullptr;
                           *value;
                       })
    {
        if (value == nullptr)
            return "null";
        return ToText(*value);
    }
    else if constexpr (requires {
                           value.has_value();
                           *value;
                       })
    {
        if (!value.has_value())
            return "null";
        return ToText(*value);
    }
    else
        return std::string(TypeName<V>());
}

template <typename... Args> [[nodiscard]] std::string Format(std::string_view format, const Args&... arguments)
{
    if constexpr (sizeof...(Args) == 0)
        return FormatList(format, {});
    else
    {
        const std::array<std::string, sizeof...(Args)> texts{ToText(arguments)...};
        return FormatList(format, texts);
    }
}

} // namespace Ruvadi::Core
