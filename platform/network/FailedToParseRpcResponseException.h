#pragma once
// The failure of a platform RPC whose reply payload gave no message of the expected type.

#include "core/Format.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Corvane::Platform::RpcExtensions
{

struct MirrinConstants
{
    static constexpr std::int32_t DefaultTimeoutMs = 10000;
    static constexpr std::int32_t DefaultRetryDelayMs = 1000;
};

class FailedToParseRpcResponseException : public std::runtime_error
{
public:
    FailedToParseRpcResponseException(std::int32_t rpcId, std::string responseType)
        : std::runtime_error(Ruvadi::Core::Format(
              "Invalid response received for RPC '{0}'. Unable to parse data to type '{1}'!", rpcId, responseType)),
          RpcId(rpcId), RpcResponseType(std::move(responseType))
    {
    }
    std::int32_t RpcId; // the action's method code
    std::string RpcResponseType;
};

} // namespace Corvane::Platform::RpcExtensions
