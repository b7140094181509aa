#include "device/stridelink/RpcHelper.h"

#include "platform/mirrin/RpcException.h"

namespace Corvane::Platform::StrideLink::Util
{

bool RpcHelper::SendRpc(const Mirrin::Rpc::ActionRequestPtr& request)
{
    return Start(request) == Mirrin::Rpc::RpcStatus::Success;
}

Mirrin::Rpc::RpcStatus RpcHelper::Start(const Mirrin::Rpc::ActionRequestPtr& request)
{
    auto& rpc = m_plugin.RpcManager();
    try
    {
        // The manager has logged a send without an id; its callback never runs, so the caller must not wait for it.
        return rpc.Send(request, rpc.DefaultTimeoutMs(), rpc.DefaultRetryDelayMs()) != rpc.InvalidRpcId()
                   ? Mirrin::Rpc::RpcStatus::Success
                   : Mirrin::Rpc::RpcStatus::UnknownError;
    }
    catch (const Mirrin::Rpc::RpcException& e)
    {
        SlLog::Error("Rpc {0} Failed. Exception {1}: {2}", e.RpcId, static_cast<std::int32_t>(e.Status), e.what());
        return e.Status;
    }
}

} // namespace Corvane::Platform::StrideLink::Util
