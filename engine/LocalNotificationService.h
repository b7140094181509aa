#pragma once
// The phone's local-notification service as the game uses it: notification channels, notifications scheduled on a
// channel for a UTC fire time (each given an int id by the service), cancelling one or all, the notification whose
// tap opened the app, and an event for a notification delivered while the app runs. The stand-in keeps what is
// scheduled and records every call as a line, so tests and the app's road can read what the game asked for. One per
// runtime (Runtime::Extension); main thread, except Deliver, which any thread may call.
//
//     auto& service = runtime.Extension<LocalNotificationService>();
//     service.RegisterNotificationChannel({.Id = "general", .Name = "General", .Description = "..."});
//     const std::int32_t id = service.SendNotification(notification, "general");
//     service.Deliver(id);                 // as if it fired: cancelled, then the received event on the main thread

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

// A notification channel's settings, with the service's defaults.
struct NotificationChannel
{
    std::string Id;
    std::string Name;
    std::string Description;
    std::int32_t Importance = 3; // default importance
    bool CanBypassDnd = false;
    bool CanShowBadge = true;
    bool EnableLights = false;
    bool EnableVibration = true;
    std::vector<std::int64_t> VibrationPattern; // empty: the device's pattern
    std::int32_t LockScreenVisibility = 1;      // public
};

// One notification as the game fills it; what it leaves empty keeps the service's default.
struct LocalNotification
{
    std::string Title;
    std::string Text;
    std::string SmallIcon; // empty: the app's icon
    std::string LargeIcon;
    std::int64_t FireTimeUtcMs = 0; // ms since the Unix epoch
    std::string IntentData;
};

// A scheduled notification or the one that opened the app: its id and its contents.
struct NotificationIntent
{
    std::int32_t Id = 0;
    LocalNotification Notification;
    std::string ChannelId;
};

class LocalNotificationService
{
public:
    using ReceivedHandler = std::function<void(const NotificationIntent&)>;
    using HandlerId = std::int32_t;

    explicit LocalNotificationService(Runtime& runtime);
    LocalNotificationService(const LocalNotificationService&) = delete;
    LocalNotificationService& operator=(const LocalNotificationService&) = delete;

    // A channel registered again replaces its settings.
    void RegisterNotificationChannel(NotificationChannel channel);
    // The id of the scheduled notification (ids count from 1 in a run), or -1 when the channel is not registered,
    // as the phone's service refuses it.
    [[nodiscard]] std::int32_t SendNotification(LocalNotification notification, const std::string& channelId);
    void CancelNotification(std::int32_t id);
    void CancelAllNotifications();
    // The notification whose tap opened the app, or nothing.
    [[nodiscard]] std::optional<NotificationIntent> GetLastNotificationIntent() const;

    // The app sets the notification that "opened" it (before the game reads it).
    void SetLastNotificationIntent(std::optional<NotificationIntent> intent);

    HandlerId OnNotificationReceived(ReceivedHandler handler);
    void RemoveReceivedHandler(HandlerId id);

    // Fires a scheduled notification while the app runs: the received event reaches the handlers on the main thread
    // (posted to the runtime). An id that is not scheduled does nothing. Any thread.
    void Deliver(std::int32_t id);

    // What is scheduled now, by id.
    [[nodiscard]] std::vector<NotificationIntent> Scheduled() const;
    [[nodiscard]] std::optional<NotificationChannel> Channel(const std::string& id) const;
    // Every call so far, in order: "RegisterNotificationChannel(ID)", "SendNotification(ID, CHANNEL)",
    // "CancelNotification(ID)", "CancelAllNotifications()", "GetLastNotificationIntent()".
    [[nodiscard]] std::vector<std::string> Calls() const;

private:
    void Record(std::string call) const;
    void Publish(const NotificationIntent& intent);

    Runtime& m_runtime;
    mutable std::mutex m_mutex; // Deliver may come from another thread; the record is read by tests
    std::map<std::string, NotificationChannel> m_channels;
    std::map<std::int32_t, NotificationIntent> m_scheduled;
    std::optional<NotificationIntent> m_lastIntent;
    std::vector<std::pair<HandlerId, ReceivedHandler>> m_handlers;
    mutable std::vector<std::string> m_calls;
    std::int32_t m_nextId = 1;
    HandlerId m_nextHandler = 1;
};

} // namespace Ruvadi::Engine
