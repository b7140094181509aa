#pragma once
// The fakes answer the stand-in's RPCs through C callbacks, and nothing thrown may cross that boundary. Each fake's
// callback hands its answer to this one guard:
//
//     return AnswerAtBoundary(body, size, write, writeContext,
//                             [&](std::string_view request, std::string& reply) { return self.Answer(request, reply);
//                             });

#include "platform/mirrin/RpcStatus.h"
#include "platform/mirrin/tests/KestroFakeControl.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

// Runs answer(request, reply) over the request body (empty when the stand-in passes none), writes a reply that is
// not empty, and returns the answer's RPC status; anything thrown is an ActionError.
template <typename Answer>
std::int32_t AnswerAtBoundary(const std::uint8_t* body, std::int32_t size,
                              Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext,
                              Answer&& answer) noexcept
{
    try
    {
        const std::string_view request(reinterpret_cast<const char*>(body),
                                       body != nullptr && size > 0 ? static_cast<std::size_t>(size) : 0);
        std::string reply;
        const std::int32_t status = answer(request, reply);
        if (!reply.empty())
            write(writeContext, reinterpret_cast<const std::uint8_t*>(reply.data()),
                  static_cast<std::int32_t>(reply.size()));
        return status;
    }
    catch (...)
    {
        return static_cast<std::int32_t>(Corvane::Platform::Mirrin::Rpc::RpcStatus::ActionError);
    }
}

} // namespace Ruvadi::Plugin::FakeGame
