#include "social/notifications/FakeCrashReporter.h"

#include <utility>

namespace Ruvadi::Social::Notifications
{

void FakeCrashReporter::LogException(const std::exception& exception)
{
    std::function<void(const std::string&)> onReport;
    std::string text = exception.what();
    {
        const std::scoped_lock lock(m_mutex);
        m_reports.push_back(text);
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

} // namespace Ruvadi::Social::Notifications
