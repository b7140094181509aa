#pragma once
// Sent on its StaticCh by the message manager when the server has answered a request to consume one client
// message, before the caller's own answer runs: the message, and the reply's status and rewards, or the failure.
// Whoever consumes a message (a popup, the toast banner), the one report covers it.

#include "protocol/core/Rpc.msg.h"

#include <cstddef>
#include <string>

namespace Ruvadi::State
{

struct EvtMessageConsumed
{
    std::string MessageId;
    bool Failed = false; // no reply: the call failed, Error says why
    Protos::StatusCode Status{};
    std::size_t Rewards = 0; // the reply's awarded items
    std::string Error;
};

} // namespace Ruvadi::State
