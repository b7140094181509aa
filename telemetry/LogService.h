#pragma once
// The telemetry library's log: the switched-on areas and the registered handlers that receive finished lines. One
// per process, owned and installed by the host (the game's managers at boot, each test its own) under this type in
// the service locator. Any thread may log; handlers are read under a shared lock and changed under an exclusive one.

#include "telemetry/ILogHandler.h"
#include "telemetry/LogLevel.h"
#include "telemetry/LogOptions.h"

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{

class LogService final
{
public:
    static constexpr LogOptions DEFAULT_LOG_OPTIONS = LogOptions::Basic;
    static constexpr std::string_view NORMAL_STRING_FORMATTER = "[CTEL_PLAT] [{0}]: {1}";
    static constexpr std::string_view ERROR_STRING_FORMATTER = "[CTEL_PLAT-ERR@{0}] [{1}]: {2}";

    LogService() = default;
    LogService(const LogService&) = delete;
    LogService& operator=(const LogService&) = delete;

    [[nodiscard]] LogOptions EnabledLogOptions() const { return m_enabledLogOptions.load(std::memory_order_relaxed); }
    void SetEnabledLogOptions(LogOptions options) { m_enabledLogOptions.store(options, std::memory_order_relaxed); }

    // Adds a handler at the end; null and a handler already registered are ignored.
    void RegisterLogHandler(std::shared_ptr<ILogHandler> logHandler);
    // Removes the handler's entry; one that is not registered is ignored.
    void UnregisterLogHandler(const std::shared_ptr<ILogHandler>& logHandler);

    // Whether the value shares at least one area with the switched-on ones.
    [[nodiscard]] bool AreLogOptionsEnabled(LogOptions logOptions) const
    {
        return SharesAnyArea(logOptions, EnabledLogOptions());
    }
    // Whether a line of this area would reach anyone: the area is on and a handler is registered. The callers
    // test it before formatting, so a disabled area costs no formatting, lock or allocation.
    [[nodiscard]] bool WouldWrite(LogOptions logOptions) const
    {
        return AreLogOptionsEnabled(logOptions) && m_handlerCount.load(std::memory_order_relaxed) != 0;
    }

    // Builds the line for the level and hands it to every handler in registration order. The location is used by
    // Error and Fatal lines only; level values outside the five produce nothing.
    void Write(LogOptions logOptions, LogLevel level, std::string_view message, std::string_view location) const;

private:
    std::atomic<LogOptions> m_enabledLogOptions{DEFAULT_LOG_OPTIONS};
    std::atomic<std::size_t> m_handlerCount{0};
    mutable std::shared_mutex m_handlerLock; // guards m_handlers
    std::vector<std::shared_ptr<ILogHandler>> m_handlers;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Logging
