#pragma once
// The local reminders, the push token and the crash reports on the app's road. After each start of
// "notifications_manager": `notifications: GMTID at +S s, id OSID` per reminder scheduled, then `notifications: N
// scheduled, N reported` and, when the run was opened from a reminder (--notification-opened GMTID, which this road
// sets as the phone's opening notification), `notifications: opened GMTID reported`. The push-token system's
// outcomes: `push: token registered RESULT`, `push: social status STATUS`, `push: token unregistered`. The run's
// closing lines take `crash reports: E non-fatal errors in N forwarded log lines` from CrashReportLine. A component
// on a persistent object; it only watches. Main thread only.
//
//     NotificationsRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class NotificationsRoad final : public Engine::Component
{
public:
    // The device id the phone gives the notification that "opened" the app.
    static constexpr std::int32_t kOpeningNotificationId = 9100;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);
    // `crash reports: E non-fatal errors in N forwarded log lines` while the fake crash reporter is installed: N
    // published lines went to the reporter, E of them of level Error or above.
    [[nodiscard]] static std::optional<std::string> CrashReportLine();

    void LateUpdate() override;

private:
    Core::ChList m_subscriptions;
    std::uint32_t m_printedStart = 0;
};

} // namespace Ruvadi::App
