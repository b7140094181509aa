/*
 * Turns notification activity into log lines along two paths. Push events arrive through a
 * subscription and are printed as they come, while the notification manager's starts are found by
 * polling: LateUpdate compares the number of the last start with m_printedStart and prints a start
 * once. Attach sets up the subscription and, when asked, the notification that opened the app.
 * CrashReportLine stands apart, using no state of the road.
 */
#include "roads/social/NotificationsRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/LocalNotificationService.h"
#include "engine/Runtime.h"
#include "protocol/core/LocalNotificationDataJson.h"
#include "roads/base/RoadSteps.h"
#include "social/notifications/EvtPushRegistry.h"
#include "social/notifications/FakeCrashReporter.h"
#include "social/notifications/NotificationManager.h"

namespace Ruvadi::App
{
namespace
{
namespace Notifications = Social::Notifications;

constexpr const char* kObjectName = "[notifications-road]";

void PrintPush(const Notifications::EvtPushRegistry& event)
{
    switch (event.Kind)
    {
    case Notifications::EvtPushRegistry::Step::TokenRegistered:
        AppLog().Info("push: token registered {0}", event.Outcome);
        break;
    case Notifications::EvtPushRegistry::Step::SocialStatus:
        AppLog().Info("push: social status {0}", event.Outcome);
        break;
    case Notifications::EvtPushRegistry::Step::TokenUnregistered:
        AppLog().Info("push: token unregistered");
        break;
    }
}
} // namespace

void NotificationsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<NotificationsRoad>();
    // Subscribed ahead of the early return below, so push lines appear with or without
    // --notification-opened. The member holds the subscription beyond this call.
    road.m_subscriptions.Move(Core::StaticCh<Notifications::EvtPushRegistry>::Subscribe(&PrintPush));
    if (!options.NotificationOpened)
        return;
    // The reminder as the previous start scheduled it: its record rides in the notification's data.
    Protos::Common::LocalNotificationDataProto record;
    record.OsType = "Android";
    record.GmtId = *options.NotificationOpened;
    auto& service = runtime.Extension<Engine::LocalNotificationService>();
    // The reminder's identity travels in IntentData as the record's JSON; title, text and icons
    // stay empty and the fire time 0.
    service.SetLastNotificationIntent(
        Engine::NotificationIntent{.Id = kOpeningNotificationId,
                                   .Notification = {.Title = {},
                                                    .Text = {},
                                                    .SmallIcon = {},
                                                    .LargeIcon = {},
                                                    .FireTimeUtcMs = 0,
                                                    .IntentData = Protos::Common::ToJson(record)},
                                   .ChannelId = Notifications::NotificationManager::RuvadiChannelId});
}

std::optional<std::string> NotificationsRoad::CrashReportLine()
{
    // Only the fake reporter counts its reports.
    const auto* reporter = dynamic_cast<const Notifications::FakeCrashReporter*>(
        &Core::Singleton<Notifications::ICrashReporter>::Require());
    if (reporter == nullptr)
        return std::nullopt;
    // Every published line goes to the reporter as a non-fatal report: the errors among them are what a crash
    // report is for, the rest are the run's own log.
    const auto errors = reporter->ErrorReportCount();
    // The total includes the errors. With 1 error among 40 reports the line reads "crash reports:
    // 1 non-fatal error in 40 forwarded log lines"; a count of 0 takes the plural.
    const auto lines = reporter->ReportCount();
    return "crash reports: " + std::to_string(errors) +
           (errors == 1 ? " non-fatal error in " : " non-fatal errors in ") + std::to_string(lines) +
           (lines == 1 ? " forwarded log line" : " forwarded log lines");
}

void NotificationsRoad::LateUpdate()
{
    // Until the manager's system is up there is no start to read, and Require below is not
    // reached.
    if (!SystemIsUp(Notifications::NotificationManager::MANAGER_NAME))
        return;
    // Another manager under the interface (none in the app) prints nothing.
    const auto* manager = dynamic_cast<const Notifications::NotificationManager*>(
        &Core::Singleton<Notifications::INotificationManager>::Require());
    // m_printedStart begins at 0, so a last start numbered 0 prints nothing; a later start is
    // noticed by its different number.
    if (manager == nullptr || manager->LastStart().Number == m_printedStart)
        return;
    const auto& start = manager->LastStart();
    m_printedStart = start.Number;
    // Delays are whole seconds, rounded down: a reminder due 90500 ms after the start prints "+90
    // s", and one whose time lies before the start prints "+0 s".
    for (const auto& record : start.Scheduled)
        AppLog().Info("notifications: {0} at +{1} s, id {2}", record.GmtId,
                      record.FireTime >= start.StartUtcMs ? (record.FireTime - start.StartUtcMs) / 1000 : 0,
                      record.OsId);
    AppLog().Info("notifications: {0} scheduled, {1} reported", start.Scheduled.size(), start.Reported);
    if (start.Opened)
        AppLog().Info("notifications: opened {0} reported", Core::Echo(start.Opened->GmtId));
}

} // namespace Ruvadi::App
