#pragma once
// The failure kind that the game's RPC error callbacks take: an RPC id and its status.

#include "core/Format.h"
#include "platform/mirrin/RpcStatus.h"

#include <stdexcept>
#include <string>

namespace Corvane::Platform::Mirrin::Rpc
{

class RpcException : public std::runtime_error
{
public:
    RpcException(std::int32_t rpcId, Rpc::RpcStatus status)
        : std::runtime_error(Ruvadi::Core::Format("RPC error ({0}): {1}", rpcId, ToString(status))), RpcId(rpcId),
          Status(status)
    {
    }
    RpcException(std::int32_t rpcId, Rpc::RpcStatus status, const std::string& message)
        : std::runtime_error(message), RpcId(rpcId), Status(status)
    {
    }
    std::int32_t RpcId;
    Rpc::RpcStatus Status;
};

} // namespace Corvane::Platform::Mirrin::Rpc
