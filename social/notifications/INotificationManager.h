#pragma once
// The game's local reminders on the phone: schedule one, cancel one, hear the ones delivered while the app runs, and
// read the one whose tap opened the app. Implemented by NotificationManager (the system) and by
// AndroidNotificationManager (the device side it forwards to). Main thread.

#include "protocol/core/LocalNotificationData.msg.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Social::Notifications
{

class INotificationManager
{
public:
    using LocalNotificationDataProto = Protos::Common::LocalNotificationDataProto;
    // The delivered notification's id in decimal and its data text.
    using NotificationCallback = std::function<void(const std::string& notificationId, const std::string& data)>;

    virtual ~INotificationManager() = default;

    // In slot order. Sets OsType "Android", schedules the record and stores the device's id in OsId.
    virtual LocalNotificationDataProto SetNotification(LocalNotificationDataProto notificationData) = 0;
    // An id that is not a 32-bit decimal logs an error and cancels nothing.
    virtual void CancelNotification(std::string_view notificationId) = 0;
    virtual void RegisterCallback(NotificationCallback callback) = 0;
    // The record of the notification that opened the app (OsId its device id), or nothing: the app was not opened
    // from a notification, or its data is not such a record (a warning).
    [[nodiscard]] virtual std::optional<LocalNotificationDataProto> getAppOpenNotificationData() = 0;
};

} // namespace Ruvadi::Social::Notifications
