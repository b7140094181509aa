/*
 * SendRequest stores each call in Requests and returns its one-based position as the id; the test
 * then looks at it with Request or All and ends it with Reply or Fail, which take the zero-based
 * index. An answered entry is not removed, so indexes stay stable for the whole test. The
 * inventory side is inert: the setters drop their hooks, the queries still report them as present,
 * and a delta succeeds without being recorded.
 */
#pragma once
// A game RPC client for tests: it keeps each request with its reader and error callback until the test answers it
// (in any order), or refuses every send. Test-only; main thread.

#include "core/Result.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/network/IGameRpc.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Platform::Network::Testing
{

// Keeps every request with its reader and error callback; the test answers them in any order.
class DeferredGameRpc final : public Platform::Network::IGameRpc
{
public:
    struct Pending
    {
        std::string Type;
        std::string Bytes;
        Platform::Network::ReplyReader Reader;
        Platform::Network::ErrorCallback OnError;
    };
    std::vector<Pending> Requests;
    // While true, SendRequest fails with InvalidInput and records nothing, so Requests keeps its
    // size.
    bool RefuseToSend = false;

    template <class TRequest> [[nodiscard]] std::optional<TRequest> Request(std::size_t index) const
    {
        // A bad index and another message type give the same empty result; the type is compared by
        // its full name.
        if (index >= Requests.size() || Requests[index].Type != TRequest::kMessageInfo.FullName)
            return std::nullopt;
        auto parsed = TRequest::ParseFrom(Requests[index].Bytes);
        return parsed ? std::optional<TRequest>(std::move(*parsed)) : std::nullopt;
    }
    // Every request of that type, in the order sent.
    template <class TRequest> [[nodiscard]] std::vector<TRequest> All() const
    {
        std::vector<TRequest> all;
        // Entries of the type whose bytes do not parse are skipped, so positions here need not
        // match indexes into Requests.
        for (const auto& pending : Requests)
            if (pending.Type == TRequest::kMessageInfo.FullName)
                if (auto parsed = TRequest::ParseFrom(pending.Bytes))
                    all.push_back(std::move(*parsed));
        return all;
    }
    // The reader's error, if the reply did not read.
    template <class TResponse> std::optional<std::string> Reply(std::size_t index, const TResponse& reply)
    {
        // A call stored without a reader gives the same empty result as a reply that read well. An
        // index past the end throws from at().
        if (!Requests.at(index).Reader)
            return std::nullopt;
        // The reply is serialized first, so it passes through the stored reader as bytes, as a
        // server's answer would.
        return Requests.at(index).Reader(reply.ToByteArray());
    }
    void Fail(std::size_t index, const std::string& message)
    {
        Fail(index, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError, message);
    }
    void Fail(std::size_t index, Corvane::Platform::Mirrin::Rpc::RpcStatus status, const std::string& message = {})
    {
        // Without an error callback nothing happens. The exception carries the fixed id 1, not the
        // id that SendRequest returned.
        if (Requests.at(index).OnError)
            Requests.at(index).OnError(Platform::Network::RpcException(1, status, message));
    }

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Platform::Network::ReplyReader reader,
                                                         Platform::Network::ErrorCallback onError,
                                                         Platform::Network::CancelTokenPtr) override
    {
        if (RefuseToSend)
            return Core::Result<std::int32_t>::Fail(Core::ErrorCode::InvalidInput, "refused");
        // The cancel token is not kept, so cancelling has no effect here and the test can still
        // answer the call.
        Requests.push_back({std::string(type.FullName), std::move(bytes), std::move(reader), std::move(onError)});
        // Taken after the push: the first request has index 0 and id 1, so an id is never zero.
        return static_cast<std::int32_t>(Requests.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        return nullptr;
    }
};

} // namespace Ruvadi::Platform::Network::Testing
