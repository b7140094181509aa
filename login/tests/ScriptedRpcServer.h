#pragma once
// The server side of one platform action on the plug-in stand-in: answers every request with the reply and status
// the test sets, and keeps the request bodies. Registered with KestroFakeControl::SetRpcHandler. Test-only.

#include "platform/mirrin/tests/KestroFakeControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth::Testing
{

struct ScriptedRpcServer
{
    std::int32_t Status = 1; // RpcStatus::Success
    std::string Reply;
    std::vector<std::string> Bodies;

    static std::int32_t Answer(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                               Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<ScriptedRpcServer*>(user);
        self.Bodies.emplace_back(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
        write(writeContext, reinterpret_cast<const std::uint8_t*>(self.Reply.data()),
              static_cast<std::int32_t>(self.Reply.size()));
        return self.Status;
    }
};

} // namespace Corvane::Platform::Auth::Testing
