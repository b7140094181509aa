#pragma once
// Native log capture: lines of the maker's native libraries reach the platform log on their own channel and
// level, with the message prefixed "[native] ", written synchronously on the native thread that delivered them.
// Maximum levels go the other way. Made once by the boot code (capture starts with it) and kept in the locator.
//
//     auto nativeLog = std::make_shared<NativeLog>(PlatformLogHandlerFactory::CreateLogHandler(bridge));

#include "platform/native/IPlatformLogHandler.h"

#include <memory>
#include <string_view>

namespace Corvane::Platform::NativeUtil
{

class NativeLog
{
public:
    // Initializes the handler and subscribes to its lines.
    explicit NativeLog(std::unique_ptr<IPlatformLogHandler> platformHandler);
    NativeLog(const NativeLog&) = delete;
    NativeLog& operator=(const NativeLog&) = delete;
    ~NativeLog();

    void SetDefaultMaxLogLevel(Debugging::LogLevel level) { m_platformHandler->SetDefaultMaxLogLevel(level); }
    void SetChannelMaxLogLevel(std::string_view channel, Debugging::LogLevel level)
    {
        m_platformHandler->SetChannelMaxLogLevel(channel, level);
    }

    static void OnReceivedLog(std::string_view channel, Debugging::LogLevel level, std::string_view message);

private:
    std::unique_ptr<IPlatformLogHandler> m_platformHandler;
    std::int64_t m_subscription = 0;
};

} // namespace Corvane::Platform::NativeUtil
