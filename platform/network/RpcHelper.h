#pragma once
// The maker's platform service clients send one action and get a cancellable future of the parsed reply. A reply
// with a status other than Success fails the future (and writes an error on the "Mirrin" channel); requesting the
// future's cancellation cancels the RPC. Main thread: replies complete on it through the RPC manager.
//
//     RpcHelper helper(plugin.RpcManager());
//     auto future = helper.SendRpc<GetInventoryResponse>(380000, request);
//     future.OnSucceeded([](const GetInventoryResponse& reply) { ... }).Dispose();

#include "core/TypeName.h"
#include "platform/debugging/Log.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/network/FailedToParseRpcResponseException.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Promise.h"

#include <memory>

namespace Corvane::Platform::RpcExtensions
{

class RpcHelper
{
public:
    explicit RpcHelper(Mirrin::Rpc::IRpcManager& rpcManager) : m_rpcManager(rpcManager) {}

    template <typename TResponse, typename TArgs>
    [[nodiscard]] Promises::CancellableFuture<TResponse>
    SendRpc(std::int32_t rpcMethod, const TArgs& args, std::int32_t timeoutMs = MirrinConstants::DefaultTimeoutMs,
            std::int32_t retryDelayMs = MirrinConstants::DefaultRetryDelayMs)
    {
        struct Call
        {
            Promises::CancellablePromise<TResponse> Promise;
            bool Cancelled = false;
            bool Done = false;
            std::int32_t RpcId = 0;
        };
        auto call = std::make_shared<Call>();
        Promises::CancellableFuture<TResponse> future;
        call->Promise = Promises::CancellablePromise<TResponse>::Create(future);
        auto request = m_rpcManager.CreateActionRequest(
            rpcMethod, args.ToByteArray(),
            [call, rpcMethod](const Mirrin::Tasks::IFuture<Mirrin::Rpc::IActionResponse>& reply)
            {
                if (call->Cancelled || call->Done)
                    return;
                call->Done = true;
                const auto& response = reply.Value();
                if (response.RpcStatus() != Mirrin::Rpc::RpcStatus::Success)
                {
                    Fail(call->Promise, rpcMethod, response.RpcId(), response.RpcStatus());
                    return;
                }
                auto message = Mirrin::Rpc::MessageParserFor<TResponse>::Parse(response.CodedInputStream());
                if (!message)
                    call->Promise.CompleteFailed(Promises::MakeException<FailedToParseRpcResponseException>(
                        rpcMethod, std::string(Ruvadi::Core::TypeName<TResponse>())));
                else
                    call->Promise.CompleteSucceeded(std::move(*message));
            },
            {});
        call->RpcId = m_rpcManager.Send(std::move(request), timeoutMs, retryDelayMs);
        // No RPC id and no answer yet: nothing was sent and no reply will come (a manager that could not make an
        // id), so the call fails now as an undispatched one, not never.
        if (call->RpcId == m_rpcManager.InvalidRpcId() && !call->Done)
        {
            call->Done = true;
            Fail(call->Promise, rpcMethod, call->RpcId, Mirrin::Rpc::RpcStatus::DispatchError);
        }
        call->Promise.OnCancelRequested(
            [call, &rpcManager = m_rpcManager]
            {
                if (call->Done)
                    return;
                call->Cancelled = true;
                call->Done = true;
                rpcManager.Cancel(call->RpcId);
                call->Promise.CompleteCancelled();
            });
        return future;
    }

private:
    template <typename TResponse>
    static void Fail(Promises::CancellablePromise<TResponse>& promise, std::int32_t rpcMethod, std::int32_t rpcId,
                     Mirrin::Rpc::RpcStatus rpcStatus)
    {
        const auto status = Mirrin::Rpc::ToString(rpcStatus);
        Debugging::Log::ErrorToChannel("Mirrin", "RPC failed!  Rpc Method: {0}, Rpc Id: {1}, Rpc Status: {2}",
                                       rpcMethod, rpcId, status);
        promise.CompleteFailed(Promises::MakeException<std::runtime_error>(
            Ruvadi::Core::Format("RPC failed. Method: {0}, Rpc Id: {1},Rpc Status: {2}", rpcMethod, rpcId, status)));
    }

    Mirrin::Rpc::IRpcManager& m_rpcManager;
};

} // namespace Corvane::Platform::RpcExtensions
