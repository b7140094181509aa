#pragma once
// The crash-reporting service of the push messaging platform library, as the log forwarding uses it: whether
// collection is enabled, and a non-fatal report of an exception. Installed by the app (FakeCrashReporter on this
// machine); any thread, as log lines come from any thread.

#include <exception>

namespace Ruvadi::Social::Notifications
{

class ICrashReporter
{
public:
    virtual ~ICrashReporter() = default;

    [[nodiscard]] virtual bool IsCrashlyticsCollectionEnabled() const = 0;
    virtual void LogException(const std::exception& exception) = 0;
};

} // namespace Ruvadi::Social::Notifications
