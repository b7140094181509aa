#pragma once
// RPC entry points: ids, the one-call batch send and the debug message. Stateless.

#include "platform/mirrin/KestroEntryPoints.h"

#include <cstdint>
#include <span>

namespace Corvane::Platform::Mirrin
{

class RpcBindings
{
public:
    using Table = Native::KestroNativeBindings;
    static constexpr const char* kLabel = "RpcBindings";

    [[nodiscard]] static std::int32_t GenerateRpcId()
    {
        std::int32_t id = 0;
        KestroEntryPoints::Invoke(&Table::KestroServerGenerateRpcId, kLabel, "GenerateRpcId", &id);
        return id;
    }

    // The reply receiver's handle (KestroEntryPoints::MakeHandle) is released by the plug-in after delivering.
    // Returns the ApiError, so the RPC manager can take back an RPC that never reached the plug-in.
    static KestroEntryPoints::ApiError Send(std::int32_t rpcId, std::int32_t timeoutMs, std::int32_t retryDelayMs,
                                            std::span<const std::int32_t> methods, const std::uint8_t* bodies,
                                            std::span<const std::int32_t> sizes, std::uintptr_t handle)
    {
        const auto error = KestroEntryPoints::Invoke(&Table::KestroServerSend, kLabel, "Send", timeoutMs, retryDelayMs,
                                                     static_cast<std::int32_t>(methods.size()), methods.data(), bodies,
                                                     sizes.data(), rpcId, handle, &KestroEntryPoints::CallCallbackImpl,
                                                     &KestroEntryPoints::DeleteCallbackImpl);
        if (error != KestroEntryPoints::ApiError::Success)
            KestroEntryPoints::DeleteCallbackImpl(handle); // refused: the plug-in will never release it
        return error;
    }

    static void SetDebugInfo(const std::uint8_t* data, std::int32_t size)
    {
        KestroEntryPoints::Invoke(&Table::KestroServerSetDebugInfo, kLabel, "SetDebugInfo", data, size);
    }
};

} // namespace Corvane::Platform::Mirrin
