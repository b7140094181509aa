#pragma once
// What every network social service is built on: its own SocialRpcHandler, created over the plug-in client's RPC
// manager, and the one way its operations send (retry delay 3000 ms, time-out 20000 ms). Main thread only.

#include "social/client/SocialRpcHandler.h"

namespace Corvane::Platform::SocialClientApis::Internal
{

class SocialRpcClient
{
public:
    // The RPC manager outlives the service.
    explicit SocialRpcClient(Mirrin::Rpc::IRpcManager& rpcManager) : _socialRpcHandler(rpcManager) {}

    [[nodiscard]] const SocialRpcHandler& Handler() const { return _socialRpcHandler; }

protected:
    template <typename TResponse, typename TRequest>
    [[nodiscard]] Promises::Future<TResponse> Send(SocialAction action, const TRequest& request)
    {
        return _socialRpcHandler.SendSocialAction<TResponse>(action, request, kSocialRpcRetryDelay, kSocialRpcTimeout);
    }

private:
    SocialRpcHandler _socialRpcHandler;
};

} // namespace Corvane::Platform::SocialClientApis::Internal
