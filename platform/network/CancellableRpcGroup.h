/*
 * Gives the caller a second future for each RPC and keeps a cancel request for the inner one until
 * that completes. SendRpc records the entry, relays the inner outcome to the returned future and
 * erases the entry on completion; CancelAllRpcsInProgress runs the stored requests and relies on
 * those same completions to empty the map. The completion callback uses this object, so the group
 * must still exist when its calls complete.
 */
#pragma once
// The RpcHelper calls of one owner in progress, cancelled all at once when the owner goes (a store client's
// catalogue or purchases). The returned futures are plain; a cancelled call fails with PromiseCancelledException.
// Main thread.

#include "platform/debugging/Assert.h"
#include "platform/network/RpcHelper.h"

#include <map>
#include <vector>

namespace Corvane::Platform::RpcExtensions
{

class CancellableRpcGroup
{
public:
    explicit CancellableRpcGroup(RpcHelper& rpcHelper) : m_rpcHelper(rpcHelper) {}
    CancellableRpcGroup(const CancellableRpcGroup&) = delete;
    CancellableRpcGroup& operator=(const CancellableRpcGroup&) = delete;

    template <typename TResponse, typename TArgs>
    [[nodiscard]] Promises::Future<TResponse> SendRpc(std::int32_t rpcMethod, const TArgs& args,
                                                      std::int32_t timeoutMs = MirrinConstants::DefaultTimeoutMs,
                                                      std::int32_t retryDelayMs = MirrinConstants::DefaultRetryDelayMs)
    {
        auto inner = m_rpcHelper.SendRpc<TResponse>(rpcMethod, args, timeoutMs, retryDelayMs);
        const auto* key = inner.Identity();
        Debugging::Assert::That(!m_rpcsInProgress.contains(key), "RPC future already in progress");
        // The entry goes in before the callbacks are attached, so the erase on completion finds it
        // however soon that comes.
        m_rpcsInProgress.emplace(key, [inner]() mutable { inner.RequestCancel(); });
        Promises::Future<TResponse> future;
        // The success and failure callbacks share the promise, which keeps it alive after this
        // method returns.
        auto promise = std::make_shared<Promises::Promise<TResponse>>(Promises::Promise<TResponse>::Create(future));
        inner.OnSucceeded([promise](const TResponse& value) { promise->CompleteSucceeded(value); })
            .OnFailed([promise](const Promises::ExceptionPtr& error) { promise->CompleteFailed(error); })
            .OnCompleted([this, key]
                         { Debugging::Assert::That(m_rpcsInProgress.erase(key) == 1, "RPC future not in progress"); });
        inner.Dispose();
        return future;
    }

    void CancelAllRpcsInProgress()
    {
        // A cancel can complete its future and so erase its entry from the map; running copies
        // keeps that from breaking the iteration.
        std::vector<std::function<void()>> cancels;
        for (const auto& [key, cancel] : m_rpcsInProgress)
            cancels.push_back(cancel);
        for (auto& cancel : cancels)
            cancel();
        // Holds only if each cancel request completes its future before it returns.
        Debugging::Assert::That(m_rpcsInProgress.empty(), "RPCs still in progress after cancelling all");
    }
    [[nodiscard]] std::size_t InProgressCount() const { return m_rpcsInProgress.size(); }

private:
    RpcHelper& m_rpcHelper;
    std::map<const void*, std::function<void()>> m_rpcsInProgress; // by future identity: its cancel request
};

} // namespace Corvane::Platform::RpcExtensions
