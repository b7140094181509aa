/*
 * Sorts messages by expiry, then by time stamp, and reads a message's kind from its selected oneof
 * member.
 */
#include "protocol/inventory/ClientMessageOrder.h"

#include "protocol/inventory/ClientMessage.msg.h"

namespace Ruvadi::Protos::Inventory
{
namespace
{

template <class T> [[nodiscard]] std::int32_t Compare(T a, T b) noexcept
{
    // Uses only <, since a subtraction could overflow for values far apart.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

std::int32_t CompareTo(const ClientMessageProto& message, const ClientMessageProto* other) noexcept
{
    if (other == &message)
    {
        return 0;
    }
    if (other == nullptr)
    {
        return 1;
    }
    // Equal expiries, 0 with 0 included, are settled first, so below at most one side is 0.
    // Without this, two messages with Expiry 0 would each sort after the other. Expiry 0 against
    // 500 then gives 1, and 500 against 0 gives -1.
    if (message.Expiry == other->Expiry)
    {
        return Compare(message.TimeStamp, other->TimeStamp);
    }
    // An expiry of 0 means none and sorts after every real expiry.
    if (message.Expiry == 0)
    {
        return 1;
    }
    if (other->Expiry == 0)
    {
        return -1;
    }
    return Compare(message.Expiry, other->Expiry);
}

const Protocol::MessageInfo* GetClientMessageType(const ClientMessageProto& message) noexcept
{
    const auto member = GetClientMessageTypeAsObject(message);
    return member ? member->Type : nullptr;
}

std::optional<Protocol::MessageRef> GetClientMessageTypeAsObject(const ClientMessageProto& message) noexcept
{
    return Protocol::SelectedOneofMessage(&message, ClientMessageProto::kMessageInfo, 0);
}

} // namespace Ruvadi::Protos::Inventory
