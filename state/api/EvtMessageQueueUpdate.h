#pragma once
// Sent wrapped in Core::Deleted<EvtMessageQueueUpdate> on its StaticCh by the message manager when a client message
// leaves the inventory: the kind of the message that went.

namespace Ruvadi::Protocol
{
struct MessageInfo;
}

namespace Ruvadi::State
{

struct EvtMessageQueueUpdate
{
    // The type of the message's payload (its kind, such as the badge message); null for a message without one.
    const Protocol::MessageInfo* MessageType = nullptr;
};

} // namespace Ruvadi::State
