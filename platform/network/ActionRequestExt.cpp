/*
 * Moves requests on to the RPC manager with the time-out and retry delay filled in, and leaves out
 * sends that would carry nothing.
 */
#include "platform/network/ActionRequestExt.h"

namespace Ruvadi::Platform::Network
{

std::int32_t ActionRequestExt::Send(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpc,
                                    Corvane::Platform::Mirrin::Rpc::ActionRequestPtr request)
{
    // GameRpc::BuildActionRequest returns null when there is no plug-in, and such a request ends
    // here.
    if (!request)
        return 0;
    return rpc.Send(std::move(request), kTimeoutMs, kRetryDelayMs);
}

std::int32_t ActionRequestExt::Send(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpc,
                                    std::vector<Corvane::Platform::Mirrin::Rpc::ActionRequestPtr> requests)
{
    if (requests.empty())
        return 0;
    return rpc.Send(std::move(requests), kTimeoutMs, kRetryDelayMs);
}

} // namespace Ruvadi::Platform::Network
