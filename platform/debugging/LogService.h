#pragma once
// The platform log's registry: the registered streams and the maximum level per channel. Nothing is written, and
// no message is even formatted, while no stream is registered. Any thread; streams and levels are changed at boot.
//
//     LogService::RegisterLogStream(stream);
//     LogService::LogMessage("Auth", LogLevel::Error, "login failed with {0}", code);

#include "core/Format.h"
#include "platform/debugging/ILogStream.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Debugging
{

class LogService
{
public:
    // The channel of every call that names none.
    static constexpr std::string_view DefaultChannel = "";

    [[nodiscard]] static std::vector<std::shared_ptr<ILogStream>> Streams();

    [[nodiscard]] static LogLevel MaxLogLevel();
    static void SetMaxLogLevel(LogLevel level);
    [[nodiscard]] static std::optional<LogLevel> TryGetMaxLogLevelForChannel(std::string_view channel);
    static void SetMaxLogLevelForChannel(std::string_view channel, LogLevel level);
    static void ClearChannelMaxLogLevels();

    static void RegisterLogStream(std::shared_ptr<ILogStream> stream);
    static void UnregisterLogStream(const std::shared_ptr<ILogStream>& stream);
    static void ClearLogStreams();

    [[nodiscard]] static bool IsLevelEnabled(LogLevel level) { return IsLevelEnabled(DefaultChannel, level); }
    [[nodiscard]] static bool IsLevelEnabled(std::string_view channel, LogLevel level);

    // Formats with the arguments (composite syntax) only when the level test passes; without arguments the
    // message is used as it stands.
    template <typename... Args>
    static void LogMessage(std::string_view channel, LogLevel level, std::string_view message, const Args&... args)
    {
        if (!IsLevelEnabled(channel, level))
            return;
        if constexpr (sizeof...(Args) == 0)
            LogToStreams(channel, level, message);
        else
            LogToStreams(channel, level, Ruvadi::Core::Format(message, args...));
    }

    // Hands the line to every stream in registration order. A stream that throws is reported on the engine's log
    // and skipped; the streams after it still receive the line, and the caller never sees the exception.
    static void LogToStreams(std::string_view channel, LogLevel level, std::string_view text);
};

} // namespace Corvane::Platform::Debugging
