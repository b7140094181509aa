#pragma once
// The generic wire codec: decodes, sizes and encodes any generated message through its MessageInfo table.
// Stateless; callable from any thread for distinct messages.

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/ParseResult.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Ruvadi::Protocol
{

// Reads the encoding in [data, data + size) into message, field by field by the merge-on-read rules. On failure
// the message may hold part of the input: callers parse into a fresh message or a copy (Message<T> does).
[[nodiscard]] ParseError MergeFromWire(void* message, const MessageInfo& info, const std::uint8_t* data,
                                       std::size_t size);

// The encoded size of message in bytes.
[[nodiscard]] std::size_t EncodedSize(const void* message, const MessageInfo& info);

// Appends the encoding of message to out.
void AppendEncoded(const void* message, const MessageInfo& info, std::string& out);

// The encoding of message.
[[nodiscard]] std::string Encode(const void* message, const MessageInfo& info);

} // namespace Ruvadi::Protocol
