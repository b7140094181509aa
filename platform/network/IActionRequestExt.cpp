/*
 * Hands finished action requests, single or batched, to the current plug-in's RPC manager under
 * one shared timeout and retry delay, returning 0 when there is no plug-in or nothing to send.
 */
#include "platform/network/IActionRequestExt.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/mirrin/IMirrinPlugin.h"

namespace Ruvadi::Network
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("network.action_request_ext", Core::LogLevel::Error);
    return s_log;
}

Corvane::Platform::Mirrin::Rpc::IRpcManager* Rpc()
{
    // Looked up on each call, never cached, so no pointer outlives a replaced plug-in.
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get();
    if (plugin == nullptr)
    {
        Log().Error("no plug-in to send through: nothing sent");
        return nullptr;
    }
    return &plugin->RpcManager();
}
} // namespace

std::int32_t IActionRequestExt::Send(Corvane::Platform::Mirrin::Rpc::ActionRequestPtr request)
{
    auto* rpc = Rpc();
    // The lookup ran first, so a missing plug-in is logged even for a null request.
    if (rpc == nullptr || !request)
        return 0;
    return rpc->Send(std::move(request), kTimeoutMs, kRetryDelayMs);
}

std::int32_t IActionRequestExt::Send(std::vector<Corvane::Platform::Mirrin::Rpc::ActionRequestPtr> requests)
{
    // Tested before the lookup, so an empty batch logs nothing.
    if (requests.empty())
        return 0;
    auto* rpc = Rpc();
    if (rpc == nullptr)
        return 0;
    return rpc->Send(std::move(requests), kTimeoutMs, kRetryDelayMs);
}

} // namespace Ruvadi::Network
