#pragma once
// The source of log lines written by the maker's native libraries, and the way back for their maximum levels.
// ReceivedLog may be raised on any thread.

#include "platform/debugging/LogLevel.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Corvane::Platform::NativeUtil
{

using PlatformLogHandlerCallback =
    std::function<void(std::string_view channel, Debugging::LogLevel logLevel, std::string_view message)>;

class IPlatformLogHandler
{
public:
    virtual ~IPlatformLogHandler() = default;
    // Returns the subscription's id for the removal; both are safe from any thread.
    virtual std::int64_t AddReceivedLog(PlatformLogHandlerCallback callback) = 0;
    virtual void RemoveReceivedLog(std::int64_t id) = 0;
    virtual void Initialize() = 0;
    virtual void SetDefaultMaxLogLevel(Debugging::LogLevel level) = 0;
    virtual void SetChannelMaxLogLevel(std::string_view channel, Debugging::LogLevel level) = 0;
};

} // namespace Corvane::Platform::NativeUtil
