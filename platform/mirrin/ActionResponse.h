#pragma once
// One action's share of an RPC reply: the RPC id, the RPC's status and a reader over this action's payload bytes
// (empty when the reply had none). Immutable once built, so worker threads may read one at the same time.

#include "platform/mirrin/RpcStatus.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Corvane::Platform::Mirrin::Rpc
{

using PayloadBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

class IActionResponse
{
public:
    virtual ~IActionResponse() = default;
    [[nodiscard]] virtual std::int32_t RpcId() const = 0;
    [[nodiscard]] virtual Rpc::RpcStatus RpcStatus() const = 0;
    // The reader: this action's payload from its start.
    [[nodiscard]] virtual std::span<const std::uint8_t> CodedInputStream() const = 0;
};

class ActionResponse final : public IActionResponse
{
public:
    ActionResponse() = default;
    ActionResponse(std::int32_t rpcId, Rpc::RpcStatus status, PayloadBytes payload)
        : m_rpcId(rpcId), m_status(status), m_payload(std::move(payload))
    {
    }
    [[nodiscard]] std::int32_t RpcId() const override { return m_rpcId; }
    [[nodiscard]] Rpc::RpcStatus RpcStatus() const override { return m_status; }
    [[nodiscard]] std::span<const std::uint8_t> CodedInputStream() const override
    {
        return m_payload ? std::span<const std::uint8_t>(*m_payload) : std::span<const std::uint8_t>();
    }

private:
    std::int32_t m_rpcId = 0;
    Rpc::RpcStatus m_status = Rpc::RpcStatus::Undefined;
    PayloadBytes m_payload;
};

} // namespace Corvane::Platform::Mirrin::Rpc
