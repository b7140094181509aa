/*
 * Accepts the calls of a log handler without capturing anything: subscriptions are kept and can be
 * removed, but no code here raises the event, so a stored callback is not run.
 */
#pragma once
// The log handler of a build without native libraries: does nothing and never raises ReceivedLog.

#include "platform/native/AtomicEvent.h"
#include "platform/native/IPlatformLogHandler.h"

namespace Corvane::Platform::NativeUtil
{

class NullPlatformLogHandler final : public IPlatformLogHandler
{
public:
    // The callback is moved into a lambda that owns it and passes on the event's three arguments;
    // the returned id is what RemoveReceivedLog takes.
    std::int64_t AddReceivedLog(PlatformLogHandlerCallback callback) override
    {
        return m_receivedLog.Subscribe([callback = std::move(callback)](std::string_view c, Debugging::LogLevel l,
                                                                        std::string_view m) { callback(c, l, m); });
    }
    void RemoveReceivedLog(std::int64_t id) override { m_receivedLog.Unsubscribe(id); }
    void Initialize() override {}
    void SetDefaultMaxLogLevel(Debugging::LogLevel) override {}
    void SetChannelMaxLogLevel(std::string_view, Debugging::LogLevel) override {}

private:
    AtomicEvent<std::string_view, Debugging::LogLevel, std::string_view> m_receivedLog;
};

} // namespace Corvane::Platform::NativeUtil
