#pragma once
// Value operations on any generated message through its MessageInfo table: equality, hash, merge of one message
// into another, and clearing a oneof. Copy is the C++ copy of the generated type itself.

#include "protocol/runtime/FieldTable.h"

#include <cstddef>

namespace Ruvadi::Protocol
{

// Field-wise equality: floats compare numerically (NaN unequal, +0 == -0) except that NaN elements of repeated
// fields count as equal; unset and set-empty sub-messages differ; maps compare as sets of entries.
[[nodiscard]] bool MessagesEqual(const void* a, const void* b, const MessageInfo& info);

// A hash that agrees with MessagesEqual.
[[nodiscard]] std::size_t MessageHash(const void* message, const MessageInfo& info);

// Merges source into target: non-default scalars copied, set sub-messages merged, repeated appended, map
// entries added or replaced, a set oneof taken over (merged when both hold the same message member).
void MergeMessage(void* target, const void* source, const MessageInfo& info);

// Sets oneof number oneofIndex of message to none, resetting the member it held.
void ClearOneof(void* message, const MessageInfo& info, std::size_t oneofIndex);

// Resets every member of oneof oneofIndex except the one with field number keep, then sets the case to keep.
// Generated setters call it before they write the member.
void SelectOneofMember(void* message, const MessageInfo& info, std::size_t oneofIndex, std::uint32_t keep);

} // namespace Ruvadi::Protocol
