#pragma once
// The logger of one library area: each telemetry component holds one with its area fixed at construction. Any
// thread may call it. A line of a disabled area costs one bit test: nothing is formatted, locked or allocated.
//
//     InternalLogHandler log(LogOptions::Flush, logService);
//     log.Info("Flushed {0} records", count);                 // "[CTEL_PLAT] [Flush]: Flushed 3 records"
//     log.Error("UploadWithRpc", "Upload failed: {0}", why);  // "[CTEL_PLAT-ERR@UploadWithRpc] [Flush]: ..."

#include "core/Format.h"
#include "telemetry/LogLevel.h"
#include "telemetry/LogOptions.h"
#include "telemetry/LogService.h"

#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{

class InternalLogHandler
{
public:
    // The service is borrowed and must outlive the logger; it is taken at construction (on the host's thread)
    // because the log is written from pool threads, where the service locator is not read. Null logs nothing.
    InternalLogHandler(LogOptions logOptions, const LogService* logService)
        : m_logOptions(logOptions), m_logService(logService)
    {
    }

    [[nodiscard]] LogOptions Options() const { return m_logOptions; }
    [[nodiscard]] bool AreLogOptionsEnabled() const
    {
        return m_logService != nullptr && m_logService->AreLogOptionsEnabled(m_logOptions);
    }

    template <typename... Args> void Verbose(std::string_view message, const Args&... args) const
    {
        Write(LogLevel::Verbose, {}, message, args...);
    }
    template <typename... Args> void Info(std::string_view message, const Args&... args) const
    {
        Write(LogLevel::Info, {}, message, args...);
    }
    template <typename... Args> void Warn(std::string_view message, const Args&... args) const
    {
        Write(LogLevel::Warning, {}, message, args...);
    }
    template <typename... Args>
    void Error(std::string_view exceptionLocation, std::string_view message, const Args&... args) const
    {
        Write(LogLevel::Error, exceptionLocation, message, args...);
    }
    template <typename... Args>
    void Fatal(std::string_view exceptionLocation, std::string_view message, const Args&... args) const
    {
        Write(LogLevel::Fatal, exceptionLocation, message, args...);
    }

private:
    template <typename... Args>
    void Write(LogLevel level, std::string_view location, std::string_view message, const Args&... args) const
    {
        if (m_logService == nullptr || !m_logService->WouldWrite(m_logOptions))
            return;
        if constexpr (sizeof...(Args) == 0)
            m_logService->Write(m_logOptions, level, message, location);
        else
            m_logService->Write(m_logOptions, level, Ruvadi::Core::Format(message, args...), location);
    }

    LogOptions m_logOptions;
    const LogService* m_logService;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Logging
