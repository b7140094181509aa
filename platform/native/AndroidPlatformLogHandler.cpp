#include "platform/native/AndroidPlatformLogHandler.h"

#include "platform/native/NativeUtilLog.h"

#include <cctype>
#include <stdexcept>

namespace Corvane::Platform::NativeUtil
{

using Debugging::LogLevel;

namespace
{

// The Android interface proxy: forwards each line to its handler. The handler outlives it (it lives for the run).
class ManagedLogReceiver final : public Ruvadi::Engine::AndroidJavaProxy
{
public:
    explicit ManagedLogReceiver(AndroidPlatformLogHandler& logHandler)
        : AndroidJavaProxy(AndroidPlatformLogHandler::ReceiverInterfaceName), m_logHandler(logHandler)
    {
    }
    void Invoke(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override
    {
        const auto* channel = Ruvadi::Engine::ArgAt<std::string>(args, 0);
        const auto* level = Ruvadi::Engine::ArgAt<std::string>(args, 1);
        const auto* message = Ruvadi::Engine::ArgAt<std::string>(args, 2);
        if (method == "log" && channel && level && message)
            m_logHandler.OnNativeLog(*channel, *level, *message);
    }

private:
    AndroidPlatformLogHandler& m_logHandler;
};

} // namespace

std::int64_t AndroidPlatformLogHandler::AddReceivedLog(PlatformLogHandlerCallback callback)
{
    return m_receivedLog.Subscribe([callback = std::move(callback)](std::string_view c, LogLevel l, std::string_view m)
                                   { callback(c, l, m); });
}

void AndroidPlatformLogHandler::Initialize()
{
    if (m_hasInitialized)
        throw std::logic_error("AndroidPlatformLogHandler should only be initialized once");
    m_hasInitialized = true;
    for (const auto level : {LogLevel::Off, LogLevel::Fatal, LogLevel::Error, LogLevel::Warning, LogLevel::Info,
                             LogLevel::Verbose, LogLevel::Trace})
    {
        std::string text = Debugging::ToString(level);
        for (auto& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        m_logLevelToString.emplace(level, text);
        m_stringToLogLevel.emplace(text, level);
    }
    m_androidImpl = m_bridge.NewObject(AndroidClassName);
    if (!m_androidImpl)
    {
        NativeUtilLog::Error("Android class '{0}' is not available; native log lines are not captured",
                             AndroidClassName);
        return;
    }
    m_androidImpl->Call("start", {std::make_shared<ManagedLogReceiver>(*this)});
}

std::optional<std::string> AndroidPlatformLogHandler::LevelText(LogLevel level) const
{
    const auto found = m_logLevelToString.find(level);
    if (found == m_logLevelToString.end())
        return std::nullopt;
    return found->second;
}

void AndroidPlatformLogHandler::SetDefaultMaxLogLevel(LogLevel level)
{
    if (const auto text = LevelText(level); text && m_androidImpl)
        m_androidImpl->Call("setDefaultMaxLogLevel", {*text});
}

void AndroidPlatformLogHandler::SetChannelMaxLogLevel(std::string_view channel, LogLevel level)
{
    if (const auto text = LevelText(level); text && m_androidImpl)
        m_androidImpl->Call("setChannelMaxLogLevel", {std::string(channel), *text});
}

void AndroidPlatformLogHandler::OnNativeLog(const std::string& channel, const std::string& logLevelStr,
                                            const std::string& message)
{
    const auto found = m_stringToLogLevel.find(logLevelStr);
    if (found == m_stringToLogLevel.end())
    {
        NativeUtilLog::Error("Received invalid value for log level: '{0}'.  Ignoring message", logLevelStr);
        return;
    }
    m_receivedLog.Raise(std::string_view(channel), found->second, std::string_view(message));
}

} // namespace Corvane::Platform::NativeUtil
