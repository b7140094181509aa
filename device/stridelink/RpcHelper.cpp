#include "device/stridelink/RpcHelper.h"

#include "platform/mirrin/RpcException.h"

namespace Corvane::Platform::StrideLink::Util
{

bool RpcHelper::SendRpc(const Mirrin::Rpc::ActionRequestPtr& request)
{
    return Start(request) == Mirrin::Rpc::RpcStatus::Success;
}

Mirrin::Rpc::RpcStatus RpcHelper::Start(const Mirrin::Rpc::ActionRequestPtr& request, std::string* failure)
{
    auto& rpc = m_plugin.RpcManager();
    try
    {
        // The manager has logged a send without an id; its callback never runs, so the caller must not wait for it.
        if (rpc.Send(request, rpc.DefaultTimeoutMs(), rpc.DefaultRetryDelayMs()) != rpc.InvalidRpcId())
            return Mirrin::Rpc::RpcStatus::Success;
        if (failure != nullptr)
            *failure = Ruvadi::Core::Format("Rpc {0} was not sent: the plug-in gave it no id", request->Method());
        return Mirrin::Rpc::RpcStatus::UnknownError;
    }
    catch (const Mirrin::Rpc::RpcException& e)
    {
        const auto line = Ruvadi::Core::Format("Rpc {0} Failed. Exception {1}: {2}", e.RpcId,
                                               static_cast<std::int32_t>(e.Status), e.what());
        SlLog::Error("{0}", line);
        if (failure != nullptr)
            *failure = line;
        return e.Status;
    }
}

} // namespace Corvane::Platform::StrideLink::Util
