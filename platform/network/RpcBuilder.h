/*
 * Collects action requests in a shared State, sends them together, and settles one future per
 * action plus one for the batch. AddRpc fills the request list, Send hands it to the RPC manager,
 * and the reply callbacks or a cancel request then settle the promises. The callbacks hold the
 * State weakly and the builder holds it strongly, so the builder has to live until the batch is
 * settled; once it is gone, late replies are ignored.
 */
#pragma once
// Several actions in one RPC with one reply: a future per action and a cancellable future for the whole batch,
// which succeeds once every action's future has completed. Single use: AddRpc, then Send once. An action's RPC
// status is not examined (a failed RPC gives its actions empty messages). Main thread.

#include "core/TypeName.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/network/FailedToParseRpcResponseException.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Promise.h"

#include <memory>
#include <optional>
#include <vector>

namespace Corvane::Platform::RpcExtensions
{

class RpcBuilder
{
public:
    explicit RpcBuilder(Mirrin::Rpc::IRpcManager& rpcManager) : m_state(std::make_shared<State>(rpcManager)) {}

    [[nodiscard]] std::int32_t NumRequests() const { return static_cast<std::int32_t>(m_state->Requests.size()); }

    template <typename TResponse, typename TArgs>
    [[nodiscard]] Promises::Future<TResponse> AddRpc(std::int32_t rpcMethod, const TArgs& args)
    {
        if (m_state->WasSent)
            throw Promises::InvalidOperationException(
                "Attempted to call AddRpc after the request list was already sent");
        auto& state = *m_state;
        // The slot this request takes at the push_back below. The callback keeps the index, not a
        // reference, because later AddRpc calls may reallocate the vector; after Send no call can
        // add, so the indices stay valid.
        const auto index = state.Requests.size();
        Promises::Future<TResponse> future;
        auto promise = std::make_shared<Promises::Promise<TResponse>>(Promises::Promise<TResponse>::Create(future));
        RequestInfo info;
        // Hides TResponse behind a plain function, so actions with different reply types fit one
        // list and Cancel can fail each of them.
        info.Fail = [promise](const Promises::ExceptionPtr& error)
        {
            promise->CompleteFailed(error);
        };
        info.ActionRequest = state.RpcManager.CreateActionRequest(
            rpcMethod, args.ToByteArray(),
            [weak = std::weak_ptr<State>(m_state), promise, index,
             rpcMethod](const Mirrin::Tasks::IFuture<Mirrin::Rpc::IActionResponse>& reply)
            {
                const auto state = weak.lock();
                if (!state || state->IsCancelled || state->Requests[index].IsComplete)
                    return;
                // Marked before the promise completes: a continuation that cancels the batch then
                // finds this action settled and does not complete it twice.
                state->Requests[index].IsComplete = true;
                state->Requests[index].Fail = nullptr; // the promise is completed now and dropped
                // Bytes that do not parse fail just this action's future. The action still counts
                // as complete, so the batch can succeed with a failed action in it.
                auto message = Mirrin::Rpc::MessageParserFor<TResponse>::Parse(reply.Value().CodedInputStream());
                if (message)
                    promise->CompleteSucceeded(std::move(*message));
                else
                    promise->CompleteFailed(Promises::MakeException<FailedToParseRpcResponseException>(
                        rpcMethod, std::string(Ruvadi::Core::TypeName<TResponse>())));
                state->FinishIfComplete();
            },
            {});
        state.Requests.push_back(std::move(info));
        return future;
    }

    [[nodiscard]] Promises::CancellableFuture<> Send(std::int32_t timeoutMs = MirrinConstants::DefaultTimeoutMs,
                                                     std::int32_t retryDelayMs = MirrinConstants::DefaultRetryDelayMs)
    {
        auto& state = *m_state;
        if (state.WasSent)
            throw Promises::InvalidOperationException("Called RpcBuilder.Send multiple times.  Only one was expected");
        if (state.Requests.empty())
            throw Promises::InvalidOperationException("Called RpcBuilder.Send but no requests have been added!");
        state.WasSent = true;
        std::vector<Mirrin::Rpc::ActionRequestPtr> requests;
        for (const auto& info : state.Requests)
            requests.push_back(info.ActionRequest);
        state.RpcId = state.RpcManager.Send(std::move(requests), timeoutMs, retryDelayMs);
        Promises::CancellableFuture<> future;
        state.SendPromise = Promises::CancellablePromise<>::Create(future);
        state.SendPromise->OnCancelRequested(
            [weak = std::weak_ptr<State>(m_state)]
            {
                if (const auto state = weak.lock())
                    state->Cancel();
            });
        return future;
    }

private:
    struct RequestInfo
    {
        Mirrin::Rpc::ActionRequestPtr ActionRequest;
        std::function<void(const Promises::ExceptionPtr&)> Fail; // empty once the action's future completed
        bool IsComplete = false;
    };
    struct State
    {
        explicit State(Mirrin::Rpc::IRpcManager& manager) : RpcManager(manager) {}
        void FinishIfComplete()
        {
            for (const auto& info : Requests)
                if (!info.IsComplete)
                    return;
            if (SendPromise)
            {
                // The promise leaves the State before it completes, so a continuation that asks
                // for cancellation finds SendPromise empty and Cancel returns at once.
                auto promise = std::move(*SendPromise);
                SendPromise.reset();
                promise.CompleteSucceeded();
            }
        }
        // Settles what is still open. With three actions of which the first has replied, the batch
        // future fails first, then the second and third action; the first keeps its result. Does
        // nothing before Send, after the batch has completed or on a second call.
        void Cancel()
        {
            if (IsCancelled || !SendPromise)
                return;
            // Set before the manager is told, so a reply callback that runs during its Cancel
            // returns without touching a promise.
            IsCancelled = true;
            if (RpcId)
                RpcManager.Cancel(*RpcId);
            const auto cancelled = Promises::MakeException<Promises::PromiseCancelledException>();
            auto promise = std::move(*SendPromise);
            SendPromise.reset();
            promise.CompleteFailed(cancelled);
            for (auto& info : Requests)
            {
                if (auto fail = std::move(info.Fail))
                {
                    // The content of a moved-from std::function is unspecified, so it is emptied
                    // explicitly.
                    info.Fail = nullptr;
                    fail(cancelled);
                }
            }
        }
        Mirrin::Rpc::IRpcManager& RpcManager;
        std::vector<RequestInfo> Requests;
        bool WasSent = false;
        bool IsCancelled = false;
        std::optional<Promises::CancellablePromise<>> SendPromise;
        std::optional<std::int32_t> RpcId;
    };
    std::shared_ptr<State> m_state;
};

} // namespace Corvane::Platform::RpcExtensions
