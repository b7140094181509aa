#pragma once
// A one-line text rendering of any generated message for test failures and debugging: the fields that are
// written (set sub-messages, non-default scalars, non-empty containers, the held oneof member), by their C++ names.
// Not a wire or file format; nothing parses it.

#include "protocol/runtime/FieldTable.h"

#include <iosfwd>
#include <string>

namespace Ruvadi::Protocol
{

[[nodiscard]] std::string MessageToText(const void* message, const MessageInfo& info);

// One field's value as MessageToText writes it (a repeated field as [a, b], a map as {k: v}, a string quoted); empty
// when MessageToText leaves the field out.
[[nodiscard]] std::string FieldToText(const void* message, const MessageInfo& info, const FieldInfo& field);

void PrintMessage(const void* message, const MessageInfo& info, std::ostream& out);

} // namespace Ruvadi::Protocol
