#pragma once
// The managed side of the plug-in's RPCs: action requests packed into one native send per RPC, replies split per
// action and delivered on the main thread (the typed form parses on a worker first). Send and Cancel may be called
// on any thread.
//
//     auto request = rpc.CreateActionRequest(10, settings.ToByteArray(),
//                                            [](const Tasks::IFuture<IActionResponse>& reply) { ... }, nullptr);
//     const auto id = rpc.Send(request, rpc.DefaultTimeoutMs(), rpc.DefaultRetryDelayMs());

#include "platform/mirrin/ActionRequest.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/LogApi.h"
#include "platform/mirrin/MessageParserFor.h"
#include "platform/mirrin/RpcFuture.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin::Rpc
{

using ActionRequestPtr = std::shared_ptr<IActionRequest>;
using ActionCallback = std::function<void(const Tasks::IFuture<IActionResponse>& response)>;
// The typed form's callback: id, status and the parsed message (empty when the payload did not parse).
template <typename T> using ActionRequestHandler = std::function<void(std::int32_t, RpcStatus, std::optional<T>)>;
using ActionHook = std::function<ActionRequestPtr()>;
using HookId = std::int64_t;

class IRpcManager
{
public:
    virtual ~IRpcManager() = default;

    [[nodiscard]] std::int32_t DefaultTimeoutMs() const { return 10000; }
    [[nodiscard]] std::int32_t DefaultRetryDelayMs() const { return 1000; }
    [[nodiscard]] std::int32_t NoRetry() const { return -1; }
    [[nodiscard]] std::int32_t InvalidRpcId() const { return 0; }
    [[nodiscard]] virtual std::int32_t PendingRequestCount() const = 0;
    // The serialized debug message attached to the plug-in's requests (empty for none).
    virtual void SetDebugInfo(const std::string& serialized) = 0;

    // Callback form: the callback runs on the main thread unless the token is cancelled by then.
    [[nodiscard]] virtual ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                               ActionCallback outCallback,
                                                               Tasks::TokenPtr cancelToken) = 0;
    // Typed form: parsed on a worker, handed over on the main thread; a payload that is not a TResult gives
    // ParsingError and no message.
    template <typename TResult>
    [[nodiscard]] ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                       ActionRequestHandler<TResult> outCallback,
                                                       Tasks::TokenPtr cancelToken)
    {
        if (!outCallback)
            throw std::invalid_argument("outCallback");
        auto& queue = TaskQueue();
        return std::make_shared<ActionRequest>(
            method, std::move(payload),
            [&queue, outCallback = std::move(outCallback),
             cancelToken = std::move(cancelToken)](std::shared_ptr<const IActionResponse> response)
            {
                queue.DispatchAsync(
                    [&queue, outCallback, cancelToken, response]
                    {
                        auto status = response->RpcStatus();
                        auto message = MessageParserFor<TResult>::Parse(response->CodedInputStream());
                        if (!message)
                        {
                            LogApi::LogWarning("RPC {0} threw an exception while parsing: {1}", response->RpcId(),
                                               "the payload is not a valid message");
                            status = RpcStatus::ParsingError;
                        }
                        queue.DispatchOnMain(
                            [outCallback, cancelToken, id = response->RpcId(), status,
                             message = std::move(message)]() mutable
                            {
                                if (cancelToken && cancelToken->IsCancelled())
                                    return;
                                outCallback(id, status, std::move(message));
                            },
                            {});
                    },
                    {}, {});
            });
    }
    [[nodiscard]] virtual std::shared_ptr<const IActionResponse>
    CreateActionResponse(std::int32_t rpcId, RpcStatus status, PayloadBytes payload) const = 0;

    // One request plus the hooks' requests (pre-hooks, the request, post-hooks). Returns the RPC id, 0 when
    // nothing was sent.
    virtual std::int32_t Send(ActionRequestPtr request, std::int32_t timeoutMs, std::int32_t retryDelayMs) = 0;
    // The given requests as one RPC, no hooks.
    virtual std::int32_t Send(std::vector<ActionRequestPtr> requests, std::int32_t timeoutMs,
                              std::int32_t retryDelayMs) = 0;
    // Stops waiting: no callback of the RPC runs and PendingRequestCount drops by one. A reply that arrives later
    // goes only to each action's OnCancelledResponse (dropped, unless the action keeps a change the server made).
    virtual void Cancel(std::int32_t rpcId) = 0;

    virtual HookId AddPreAction(ActionHook hook) = 0;
    virtual void RemovePreAction(HookId hook) = 0;
    virtual HookId AddPostAction(ActionHook hook) = 0;
    virtual void RemovePostAction(HookId hook) = 0;

    // The queue that carries replies to the main thread.
    [[nodiscard]] virtual Tasks::IAsyncTaskQueue& TaskQueue() const = 0;
};

} // namespace Corvane::Platform::Mirrin::Rpc
