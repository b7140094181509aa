#pragma once
// The display order of the client messages that the server queues for the player, and the kind of each. The
// order is independent of the messages' field-wise equality. Pure; any thread.
//
//     std::sort(ids.begin(), ids.end(), [&](auto& a, auto& b) { return CompareTo(held(a), &held(b)) < 0; });

#include "protocol/core/MessageRef.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::Protos::Inventory
{

class ClientMessageProto;

// -1 when message sorts before other, 1 when after, 0 when neither. Messages with a non-zero Expiry come first,
// soonest first, then those with Expiry 0; equal expiries are ordered by TimeStamp. A missing
// other (nullptr) gives 1.
[[nodiscard]] std::int32_t CompareTo(const ClientMessageProto& message, const ClientMessageProto* other) noexcept;

// The type of the selected kind's member; nullptr (no type) when no kind this schema knows is selected.
[[nodiscard]] const Protocol::MessageInfo* GetClientMessageType(const ClientMessageProto& message) noexcept;

// The selected member itself, borrowed from message; nothing when the case is None.
[[nodiscard]] std::optional<Protocol::MessageRef>
GetClientMessageTypeAsObject(const ClientMessageProto& message) noexcept;

} // namespace Ruvadi::Protos::Inventory
