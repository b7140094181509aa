#pragma once
// The simple name of a generated message type: its schema name after the last dot ("ClientSettingsProto").

#include "protocol/runtime/FieldTable.h"

#include <string_view>

namespace Ruvadi::State
{

[[nodiscard]] inline std::string_view SimpleName(const Protocol::MessageInfo& type) noexcept
{
    const auto dot = type.FullName.rfind('.');
    return dot == std::string_view::npos ? type.FullName : type.FullName.substr(dot + 1);
}

} // namespace Ruvadi::State
