#pragma once
// The shared road of the platform services reached through one proxy action (the account service, the CRM
// service): the inner request travels serialized in an envelope with its method number; the envelope's reply
// carries a status and the serialized inner reply. The envelope and the inner reply are outside input: an unknown
// status, an empty payload or a payload that does not parse ends in a failed future, never a crash. Main thread.

#include "platform/network/RpcHelper.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"
#include "protocol/runtime/ParseResult.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Platform::ServiceClients
{

// An inner reply that did not parse as the operation's message.
class ProxyPayloadParseException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The two numbers of a call are distinct types, so a call that swaps them does not compile.
struct RpcRetryDelayMs
{
    explicit constexpr RpcRetryDelayMs(std::int32_t value) : Value(value) {}
    std::int32_t Value;
};
struct RpcTimeoutMs
{
    explicit constexpr RpcTimeoutMs(std::int32_t value) : Value(value) {}
    std::int32_t Value;
};

// Sends the envelope as the platform action; a reply envelope that accepts(envelope) has its payload parsed as a
// TResponse (an empty payload is a message at its defaults), the future completes with it and then
// afterAccepted(envelope) runs, once the caller's handlers have; any other envelope fails the future with what
// reject(envelope) makes, and a payload that does not parse fails it with the parse error, afterAccepted not run.
// A failure of the RPC itself (an RPC status, an envelope that does not parse) fails it unchanged.
template <typename TResponse, typename TEnvelopeResponse, typename TEnvelopeRequest, typename Accepts, typename Reject,
          typename AfterAccepted>
[[nodiscard]] Promises::Future<TResponse> SendProxyAction(RpcExtensions::RpcHelper& rpcHelper,
                                                          std::int32_t platformAction, const TEnvelopeRequest& envelope,
                                                          RpcTimeoutMs timeoutMs, RpcRetryDelayMs retryDelayMs,
                                                          Accepts accepts, Reject reject, AfterAccepted afterAccepted)
{
    Promises::Future<TResponse> future;
    auto promise = Promises::Promise<TResponse>::Create(future);
    auto sent =
        rpcHelper.template SendRpc<TEnvelopeResponse>(platformAction, envelope, timeoutMs.Value, retryDelayMs.Value);
    sent.OnSucceeded(
            [promise, accepts, reject, afterAccepted](const TEnvelopeResponse& reply) mutable
            {
                if (!accepts(reply))
                {
                    promise.CompleteFailed(reject(reply));
                    return;
                }
                auto parsed = TResponse::ParseFrom(reply.Payload);
                if (!parsed)
                {
                    promise.CompleteFailed(Promises::MakeException<ProxyPayloadParseException>(
                        "Failed to parse the proxy reply payload: " +
                        std::string(Ruvadi::Protocol::DescribeParseError(parsed.Error()))));
                    return;
                }
                promise.CompleteSucceeded(std::move(*parsed));
                afterAccepted(reply);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); });
    // The handlers hold what they need; the sender's own handle goes now.
    sent.Dispose();
    return future;
}

// The common form: only okStatus is accepted, and nothing follows the completion.
template <typename TResponse, typename TEnvelopeResponse, typename TEnvelopeRequest, typename Reject>
[[nodiscard]] Promises::Future<TResponse>
SendProxyAction(RpcExtensions::RpcHelper& rpcHelper, std::int32_t platformAction, const TEnvelopeRequest& envelope,
                typename TEnvelopeResponse::Types::Status okStatus, std::int32_t timeoutMs, std::int32_t retryDelayMs,
                Reject reject)
{
    return SendProxyAction<TResponse, TEnvelopeResponse>(
        rpcHelper, platformAction, envelope, RpcTimeoutMs(timeoutMs), RpcRetryDelayMs(retryDelayMs),
        [okStatus](const TEnvelopeResponse& reply) { return reply.Status == okStatus; }, std::move(reject),
        [](const TEnvelopeResponse&) {});
}

} // namespace Corvane::Platform::ServiceClients
