#pragma once
// The crash reporter of this machine: keeps every non-fatal report's text, with collection on by default, and counts
// the reports that stand for an error: a forwarded log line of level Error or above, or any other exception. Any
// thread: the record is locked.

#include "social/notifications/ICrashReporter.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Ruvadi::Social::Notifications
{

class FakeCrashReporter final : public ICrashReporter
{
public:
    [[nodiscard]] bool IsCrashlyticsCollectionEnabled() const override { return m_collectionEnabled.load(); }
    void LogException(const std::exception& exception) override;

    void SetCrashlyticsCollectionEnabled(bool enabled) { m_collectionEnabled.store(enabled); }
    // Runs inside each report, as a real reporter's own logging would (tests use it to log from the report).
    void SetOnReport(std::function<void(const std::string&)> onReport);

    [[nodiscard]] std::vector<std::string> Reports() const;
    [[nodiscard]] std::size_t ReportCount() const;
    // The reports that stand for an error (the rest are forwarded lines of lower levels).
    [[nodiscard]] std::size_t ErrorReportCount() const;

private:
    std::atomic<bool> m_collectionEnabled{true};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_reports;
    std::size_t m_errorReports = 0;
    std::function<void(const std::string&)> m_onReport;
};

} // namespace Ruvadi::Social::Notifications
