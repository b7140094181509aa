#pragma once
// The network notification service: each operation fills its request, sends it through the service's own
// SocialRpcHandler (retry delay 3000 ms, time-out 20000 ms) and returns the handler's future unchanged (no Result
// is read); OptOutPushNotificationCategories answers without a value. Main thread only.

#include "social/api/INotificationService.h"
#include "social/client/SocialRpcClient.h"

namespace Corvane::Platform::SocialClientApis
{

class NotificationService final : public INotificationService, public Internal::SocialRpcClient
{
public:
    // The RPC manager outlives the service.
    explicit NotificationService(Mirrin::Rpc::IRpcManager& rpcManager) : SocialRpcClient(rpcManager) {}

    Future<RegistryReply>
    RegisterPushNotificationGcmToken(std::optional<Platform::Internal::Protos::GcmToken> gcmToken) override;
    Future<RegistryReply>
    RegisterPushNotificationApnToken(std::optional<Platform::Internal::Protos::ApnToken> apnToken) override;
    Future<RegistryReply>
    UnregisterPushNotificationGcmToken(std::optional<Platform::Internal::Protos::GcmToken> gcmToken) override;
    Future<RegistryReply>
    UnregisterPushNotificationApnToken(std::optional<Platform::Internal::Protos::ApnToken> apnToken) override;
    Future<Platform::Internal::Protos::UpdateNotificationOutProto>
    UpdateNotification(std::span<const std::string> notificationIds, std::span<const std::int64_t> createTimestampMs,
                       Platform::Internal::Protos::NotificationState notificationState) override;
    Future<> OptOutPushNotificationCategories(std::span<const std::string> notificationCategories) override;
    Future<Platform::Internal::Protos::GetNotificationInboxOutProto> GetInbox(bool isHistory, bool isReverse,
                                                                              std::int64_t notBeforeMs) override;

    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return Handler().ReceivedAccessDeniedError(); }

private:
    Future<RegistryReply> SendRegistry(Internal::SocialAction action,
                                       Platform::Internal::Protos::PushNotificationRegistryProto request)
    {
        return Send<RegistryReply>(action, request);
    }
};

} // namespace Corvane::Platform::SocialClientApis
