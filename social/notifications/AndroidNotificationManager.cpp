/*
 * Sends reminder records to the device and turns device notifications back into records. The link
 * between the two is the record's JSON, stored in the notification's IntentData, and the number
 * the service returns on sending, kept as text in OsId. SetNotification produces both,
 * getAppOpenNotificationData and the registered callbacks get them back, and CancelNotification
 * accepts the text form of the number.
 */
#include "social/notifications/AndroidNotificationManager.h"

#include "core/LogGroup.h"
#include "protocol/core/LocalNotificationDataJson.h"
#include "social/notifications/ReminderSchedule.h"

#include <charconv>
#include <limits>
#include <string>
#include <utility>

namespace Ruvadi::Social::Notifications
{

// The body reads m_channelId, as channelId has been moved from by then. The received handler
// captures this, so it must be removed before the manager goes; Dispose does that.
AndroidNotificationManager::AndroidNotificationManager(std::string channelId, std::string channelDescription,
                                                       std::string channelName, const Core::LogGroup& logger,
                                                       Engine::LocalNotificationService& service)
    : m_channelId(std::move(channelId)), m_logger(logger), m_service(service)
{
    m_service.RegisterNotificationChannel(Engine::NotificationChannel{
        .Id = m_channelId,
        .Name = std::move(channelName),
        .Description = std::move(channelDescription),
        .Importance = 3,
        .CanBypassDnd = false,
        .CanShowBadge = true,
        .EnableLights = false,
        .EnableVibration = true,
        .VibrationPattern = {},
        .LockScreenVisibility = 1,
    });
    m_receivedHandler = m_service.OnNotificationReceived([this](const Engine::NotificationIntent& intent)
                                                         { OnNotificationReceived(intent); });
    m_service.CancelAllNotifications();
}

AndroidNotificationManager::~AndroidNotificationManager()
{
    Dispose();
}

// Runs from the destructor too; the flag makes a second call do nothing, so the handler is removed
// once.
void AndroidNotificationManager::Dispose()
{
    if (m_disposedValue)
        return;
    m_disposedValue = true;
    m_callbacks.clear();
    m_service.RemoveReceivedHandler(m_receivedHandler);
}

INotificationManager::LocalNotificationDataProto
AndroidNotificationManager::SetNotification(LocalNotificationDataProto notificationData)
{
    // Set before ToJson so that the JSON carries it. The new OsId cannot be in there, as the
    // number exists only after SendNotification returns; getAppOpenNotificationData fills it in
    // from the intent.
    notificationData.OsType = kOsType;
    Engine::LocalNotification notification{
        .Title = notificationData.Header,
        .Text = notificationData.Body,
        .SmallIcon = {},
        .LargeIcon = notificationData.Icon,
        .FireTimeUtcMs = DeviceFireTime(notificationData.FireTime),
        .IntentData = Protos::Common::ToJson(notificationData),
    };
    const std::int32_t id = m_service.SendNotification(std::move(notification), m_channelId);
    notificationData.OsId = std::to_string(id);
    return notificationData;
}

void AndroidNotificationManager::CancelNotification(std::string_view notificationId)
{
    std::int32_t id = 0;
    const auto* end = notificationId.data() + notificationId.size();
    const auto [at, error] = std::from_chars(notificationId.data(), end, id);
    // The whole text must be a number that fits 32 bits: "12x" stops before the end, "99999999999"
    // is out of range, and empty text has no digits. Each is logged and cancels nothing.
    if (error != std::errc() || at != end || notificationId.empty())
    {
        m_logger.Error("Failed to parse an Android Notification Id (int) from {0}", notificationId);
        return;
    }
    m_service.CancelNotification(id);
}

void AndroidNotificationManager::RegisterCallback(NotificationCallback callback)
{
    // Empty callbacks are dropped here, so OnNotificationReceived can call its entries unchecked.
    if (callback)
        m_callbacks.push_back(std::move(callback));
}

std::optional<INotificationManager::LocalNotificationDataProto> AndroidNotificationManager::getAppOpenNotificationData()
{
    const auto intent = m_service.GetLastNotificationIntent();
    if (!intent)
        return std::nullopt;
    auto record = Protos::Common::LocalNotificationDataFromJson(intent->Notification.IntentData);
    if (!record)
    {
        // A notification of another sender, or data damaged on the way: nothing to report.
        m_logger.Warning("the notification {0} that opened the app carries no notification record: {1}", intent->Id,
                         record.Message());
        return std::nullopt;
    }
    auto data = std::move(*record);
    data.OsId = std::to_string(intent->Id);
    return data;
}

void AndroidNotificationManager::OnNotificationReceived(const Engine::NotificationIntent& intent)
{
    // Cancelled before the callbacks run. They get the id in the same text form as OsId, and the
    // JSON still unparsed.
    m_service.CancelNotification(intent.Id);
    m_logger.Trace("Received Android Notification: id = {0}", intent.Id);
    // A callback that registers another is safe: the list is walked by index.
    for (std::size_t i = 0; i < m_callbacks.size(); ++i)
        m_callbacks[i](std::to_string(intent.Id), intent.Notification.IntentData);
}

} // namespace Ruvadi::Social::Notifications
