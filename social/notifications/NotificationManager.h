#pragma once
// The game's system "notifications_manager" (after "inventory_manager"): at every start it clears the app's
// notifications, schedules one reminder per local-notification template of the game-master data (text and icon
// drawn from one random source per run, avoiding the ones used last time) and reports each to the game server,
// then reports the notification that opened the app, if one did. Installed as INotificationManager, whose calls it
// forwards to the device side. Main thread.

#include "core/ISystem.h"
#include "engine/RandomSource.h"
#include "social/notifications/INotificationManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Social::Notifications
{

class AndroidNotificationManager;

class NotificationManager final : public INotificationManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "notifications_manager";
    static constexpr const char* RuvadiChannelId = "RuvadiNotificationChannel";
    static constexpr const char* RuvadiChannelDescription = "General channel for RUVADI notifications";
    static constexpr const char* RuvadiNotificationsChannel = "Ruvadi Notifications Channel";

    // The draws of one run come from this seed (the boot seeds it from the system's entropy).
    explicit NotificationManager(std::uint64_t seed);
    ~NotificationManager() override;
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    // The boot method: makes the manager, registers the system, installs it as INotificationManager.
    static void Create();

    LocalNotificationDataProto SetNotification(LocalNotificationDataProto notificationData) override;
    void CancelNotification(std::string_view notificationId) override;
    void RegisterCallback(NotificationCallback callback) override;
    [[nodiscard]] std::optional<LocalNotificationDataProto> getAppOpenNotificationData() override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

    // What the latest start did: the reminders scheduled (in template order, OsId set), how many of their reports
    // were sent, and the app-open record reported.
    struct StartReport
    {
        std::vector<LocalNotificationDataProto> Scheduled;
        std::size_t Reported = 0;
        std::optional<LocalNotificationDataProto> Opened;
        std::uint64_t StartUtcMs = 0;
        std::uint32_t Number = 0; // 1 for the run's first start, counting on through restarts
    };
    [[nodiscard]] const StartReport& LastStart() const { return m_lastStart; }

private:
    std::unique_ptr<AndroidNotificationManager> m_manager;
    Engine::RandomSource m_random;
    StartReport m_lastStart;
};

} // namespace Ruvadi::Social::Notifications
