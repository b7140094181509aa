#pragma once
// Hands action requests to the plug-in's RPC manager with the game's defaults (10000 ms time-out, 1000 ms retry
// delay). Stateless; main thread.

#include "platform/mirrin/IRpcManager.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Platform::Network
{

class ActionRequestExt
{
public:
    static constexpr std::int32_t kTimeoutMs = 10000;
    static constexpr std::int32_t kRetryDelayMs = 1000;

    ActionRequestExt() = delete;

    // The single-request form, so the RPC manager's pre- and post-hooks apply. 0 when nothing was sent.
    static std::int32_t Send(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpc,
                             Corvane::Platform::Mirrin::Rpc::ActionRequestPtr request);
    // One RPC of all the requests, without hooks; 0 without sending when there are none.
    static std::int32_t Send(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpc,
                             std::vector<Corvane::Platform::Mirrin::Rpc::ActionRequestPtr> requests);
};

} // namespace Ruvadi::Platform::Network
