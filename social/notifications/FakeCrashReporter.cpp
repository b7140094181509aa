/*
 * Keeps each report's text and the error count under one mutex, then passes the text to an
 * optional hook.
 */
#include "social/notifications/FakeCrashReporter.h"

#include "social/notifications/NetworkLogManager.h"

#include <utility>

namespace Ruvadi::Social::Notifications
{

void FakeCrashReporter::LogException(const std::exception& exception)
{
    std::function<void(const std::string&)> onReport;
    std::string text = exception.what();
    // Null for an exception that is no ClientException, which then counts as an error; a
    // ClientException below Error is stored but not counted.
    const auto* line = dynamic_cast<const NetworkLogManager::ClientException*>(&exception);
    const bool error = line == nullptr || line->Level() >= Core::LogLevel::Error;
    {
        const std::scoped_lock lock(m_mutex);
        m_reports.push_back(text);
        if (error)
            ++m_errorReports;
        // Copied under the lock and called after its release: the hook may report again or read
        // the counts, which would otherwise deadlock on this non-recursive mutex.
        onReport = m_onReport;
    }
    if (onReport)
        onReport(text);
}

void FakeCrashReporter::SetOnReport(std::function<void(const std::string&)> onReport)
{
    const std::scoped_lock lock(m_mutex);
    m_onReport = std::move(onReport);
}

std::vector<std::string> FakeCrashReporter::Reports() const
{
    const std::scoped_lock lock(m_mutex);
    return m_reports;
}

std::size_t FakeCrashReporter::ReportCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_reports.size();
}

std::size_t FakeCrashReporter::ErrorReportCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_errorReports;
}

} // namespace Ruvadi::Social::Notifications
