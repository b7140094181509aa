#pragma once
// Messages and fake-server handlers shared by the plug-in client's tests.

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/core/Rpc.msg.h"

#include <string>

namespace Corvane::Platform::Mirrin::Testing
{

using Ruvadi::Protos::MutatingRPCRequest;
using Ruvadi::Protos::MutatingSasUpdate;

inline std::string Request(std::int64_t stamp, std::string body = {})
{
    MutatingRPCRequest message;
    message.TimestampMillis = stamp;
    message.RpcRequest = std::move(body);
    return message.ToByteArray();
}

inline MutatingRPCRequest Message(std::int64_t stamp)
{
    MutatingRPCRequest message;
    message.TimestampMillis = stamp;
    return message;
}

// Answers every action with its own request bytes.
inline std::int32_t EchoHandler(void*, std::int32_t, const std::uint8_t* body, std::int32_t size,
                                Native::KestroFakeWriteFn write, void* context)
{
    write(context, body, size);
    return 1;
}

// Answers with bytes that are no valid message (a truncated length-delimited field).
inline std::int32_t GarbageHandler(void*, std::int32_t, const std::uint8_t*, std::int32_t,
                                   Native::KestroFakeWriteFn write, void* context)
{
    static constexpr std::uint8_t kBad[] = {0x12, 0x40, 0x01};
    write(context, kBad, sizeof(kBad));
    return 1;
}

} // namespace Corvane::Platform::Mirrin::Testing
