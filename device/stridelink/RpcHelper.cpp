#include "device/stridelink/RpcHelper.h"

#include "platform/mirrin/RpcException.h"

namespace Corvane::Platform::StrideLink::Util
{

bool RpcHelper::SendRpc(const Mirrin::Rpc::ActionRequestPtr& request)
{
    auto& rpc = m_plugin.RpcManager();
    try
    {
        rpc.Send(request, rpc.DefaultTimeoutMs(), rpc.DefaultRetryDelayMs());
        return true;
    }
    catch (const Mirrin::Rpc::RpcException& e)
    {
        SlLog::Error("Rpc {0} Failed. Exception {1}: {2}", e.RpcId, static_cast<std::int32_t>(e.Status), e.what());
        return false;
    }
}

} // namespace Corvane::Platform::StrideLink::Util
