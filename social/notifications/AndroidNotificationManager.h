#pragma once
// The device side of the local reminders: a thin layer over the engine's local-notification service. Made with the
// game's channel, it registers that channel, listens for notifications delivered while the app runs and cancels
// every notification of the app. Owned by NotificationManager; main thread.

#include "engine/LocalNotificationService.h"
#include "social/notifications/INotificationManager.h"

#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Social::Notifications
{

class AndroidNotificationManager final : public INotificationManager
{
public:
    static constexpr const char* kOsType = "Android";

    // The service and the group outlive the manager.
    AndroidNotificationManager(std::string channelId, std::string channelDescription, std::string channelName,
                               const Core::LogGroup& logger, Engine::LocalNotificationService& service);
    ~AndroidNotificationManager() override;
    AndroidNotificationManager(const AndroidNotificationManager&) = delete;
    AndroidNotificationManager& operator=(const AndroidNotificationManager&) = delete;

    LocalNotificationDataProto SetNotification(LocalNotificationDataProto notificationData) override;
    void CancelNotification(std::string_view notificationId) override;
    void RegisterCallback(NotificationCallback callback) override;
    [[nodiscard]] std::optional<LocalNotificationDataProto> getAppOpenNotificationData() override;

    // Empties the callbacks and leaves the received event; once.
    void Dispose();

private:
    void OnNotificationReceived(const Engine::NotificationIntent& intent);

    std::string m_channelId;
    const Core::LogGroup& m_logger;
    Engine::LocalNotificationService& m_service;
    Engine::LocalNotificationService::HandlerId m_receivedHandler = 0;
    std::vector<NotificationCallback> m_callbacks;
    bool m_disposedValue = false;
};

} // namespace Ruvadi::Social::Notifications
