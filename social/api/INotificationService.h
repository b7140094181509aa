#pragma once
// The social service's push and inbox calls: registering and unregistering the device's push token, marking
// notifications viewed, opting out of categories and reading the inbox. Each is one social action whose future
// completes with the reply whatever its Result. Implemented by NotificationService; there is no offline twin. Main
// thread only.

#include "platform/promises/Future.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "protocol/social/SocialNotificationClient.msg.h"
#include "social/api/ISocialRpcHandlerWrapper.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Corvane::Platform::SocialClientApis
{

class INotificationService : public ISocialRpcHandlerWrapper
{
public:
    template <typename T = void> using Future = Promises::Future<T>;
    using RegistryReply = Platform::Internal::Protos::PushNotificationRegistryOutProto;

    // In slot order. No token: a request with neither token.
    virtual Future<RegistryReply>
    RegisterPushNotificationGcmToken(std::optional<Platform::Internal::Protos::GcmToken> gcmToken) = 0;
    virtual Future<RegistryReply>
    RegisterPushNotificationApnToken(std::optional<Platform::Internal::Protos::ApnToken> apnToken) = 0;
    virtual Future<RegistryReply>
    UnregisterPushNotificationGcmToken(std::optional<Platform::Internal::Protos::GcmToken> gcmToken) = 0;
    virtual Future<RegistryReply>
    UnregisterPushNotificationApnToken(std::optional<Platform::Internal::Protos::ApnToken> apnToken) = 0;
    // Two parallel lists, sent as they are.
    virtual Future<Platform::Internal::Protos::UpdateNotificationOutProto>
    UpdateNotification(std::span<const std::string> notificationIds, std::span<const std::int64_t> createTimestampMs,
                       Platform::Internal::Protos::NotificationState notificationState) = 0;
    virtual Future<> OptOutPushNotificationCategories(std::span<const std::string> notificationCategories) = 0;
    virtual Future<Platform::Internal::Protos::GetNotificationInboxOutProto> GetInbox(bool isHistory, bool isReverse,
                                                                                      std::int64_t notBeforeMs) = 0;
};

} // namespace Corvane::Platform::SocialClientApis
