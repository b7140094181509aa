#pragma once
// The transport under a NativeProxy: sends its messages to the Android side and raises ReceivedMessageFromNative
// for the messages that come back, on the main thread only.

#include "platform/native/ProxyMessageInfo.h"

#include <cstdint>
#include <functional>

namespace Corvane::Platform::NativeUtil
{

class INativeProxyMessagePasser
{
public:
    using Handler = std::function<void(const ProxyMessageInfo&)>;

    virtual ~INativeProxyMessagePasser() = default;
    // Returns the subscription's id for the removal.
    virtual std::int64_t AddReceivedMessageFromNative(Handler handler) = 0;
    virtual void RemoveReceivedMessageFromNative(std::int64_t id) = 0;
    virtual void SendMessageToNative(const ProxyMessageInfo& message) = 0;
};

} // namespace Corvane::Platform::NativeUtil
