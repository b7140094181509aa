/*
 * Keeps the list of log handlers and turns each accepted message into one finished line for them.
 * Registering and unregistering change the list under the exclusive lock and publish its size in
 * an atomic count, which lets WouldWrite answer without a lock. Write filters by area, formats by
 * level and calls the handlers while it holds the shared lock, so a handler must not register or
 * unregister from inside LogMessage.
 */
#include "telemetry/LogService.h"

#include "core/Format.h"
#include "core/LogGroup.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{

namespace
{
// A failing handler cannot be reported through the telemetry log itself, so it goes to the game's log.
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("telemetry.log_service", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}
} // namespace

void LogService::RegisterLogHandler(std::shared_ptr<ILogHandler> logHandler)
{
    if (!logHandler)
        return;
    std::unique_lock lock(m_handlerLock);
    // Handlers are compared by pointer, so two objects of the same class count as two handlers.
    if (std::find(m_handlers.begin(), m_handlers.end(), logHandler) != m_handlers.end())
        return;
    m_handlers.push_back(std::move(logHandler));
    // Stored before the lock is released, so that concurrent changes cannot publish their sizes
    // out of order.
    m_handlerCount.store(m_handlers.size(), std::memory_order_relaxed);
}

void LogService::UnregisterLogHandler(const std::shared_ptr<ILogHandler>& logHandler)
{
    std::unique_lock lock(m_handlerLock);
    const auto found = std::find(m_handlers.begin(), m_handlers.end(), logHandler);
    if (found == m_handlers.end())
        return;
    m_handlers.erase(found);
    m_handlerCount.store(m_handlers.size(), std::memory_order_relaxed);
}

void LogService::Write(LogOptions logOptions, LogLevel level, std::string_view message, std::string_view location) const
{
    if (!AreLogOptionsEnabled(logOptions))
        return;
    const auto levelNumber = static_cast<std::int32_t>(level);
    std::string line;
    // Verbose, Info and Warning share the form without a location: the area Flush with the message
    // "done" gives "[CTEL_PLAT] [Flush]: done".
    if (levelNumber >= 0 && levelNumber <= 2)
        line = Ruvadi::Core::Format(NORMAL_STRING_FORMATTER, ToString(logOptions), message);
    else if (levelNumber == 3 || levelNumber == 4)
        line = Ruvadi::Core::Format(ERROR_STRING_FORMATTER, location, ToString(logOptions), message);
    else
        return;

    std::shared_lock lock(m_handlerLock);
    for (const auto& handler : m_handlers)
    {
        // A handler is the host's code: its failure must not reach the telemetry caller nor stop the others.
        try
        {
            handler->LogMessage(level, line);
        }
        catch (const std::exception& e)
        {
            Log().Error("a telemetry log handler failed: {0}", Ruvadi::Core::ExceptionText(e));
        }
        catch (...)
        {
            Log().Error("a telemetry log handler failed: unknown exception");
        }
    }
}

} // namespace Corvane::Platform::Analytics::Telemetry::Logging
