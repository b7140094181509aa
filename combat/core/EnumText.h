#pragma once
// The text of an enum value in logs and traces: its name from the generated name tables, or its decimal number
// when the value has no name (an unknown value from a template).

#include "protocol/runtime/EnumNames.h"

#include <string>

namespace Ruvadi::Combat::Core
{

template <class E> [[nodiscard]] std::string EnumText(E value)
{
    const std::string_view name = ::Ruvadi::Protocol::EnumName(value);
    if (name.empty())
        return std::to_string(static_cast<long long>(value));
    return std::string(name);
}

} // namespace Ruvadi::Combat::Core
