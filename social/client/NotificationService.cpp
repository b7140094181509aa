/*
 * Turns each notification call into one request message and one SocialAction, and sends the pair.
 * The four push token calls share a single message type: the kind of token decides which field is
 * filled, and the action decides between registering and unregistering. Arguments are passed on as
 * given, with no checks here, and no state is kept between calls.
 */
#include "social/client/NotificationService.h"

#include "protocol/wellknown/Empty.msg.h"
#include "social/client/FutureChain.h"

#include <utility>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using Action = Internal::SocialAction;

// An absent token leaves the field unset, and the request is still sent. WithApn does the same for
// the other kind, so a registry request made here never carries both tokens.
Protos::PushNotificationRegistryProto WithGcm(std::optional<Protos::GcmToken> token)
{
    Protos::PushNotificationRegistryProto request;
    if (token)
        request.GcmToken = std::move(*token);
    return request;
}

Protos::PushNotificationRegistryProto WithApn(std::optional<Protos::ApnToken> token)
{
    Protos::PushNotificationRegistryProto request;
    if (token)
        request.ApnToken = std::move(*token);
    return request;
}
} // namespace

auto NotificationService::RegisterPushNotificationGcmToken(std::optional<Protos::GcmToken> gcmToken)
    -> Future<RegistryReply>
{
    return SendRegistry(Action::REGISTER_PUSH_NOTIFICATION, WithGcm(std::move(gcmToken)));
}

auto NotificationService::RegisterPushNotificationApnToken(std::optional<Protos::ApnToken> apnToken)
    -> Future<RegistryReply>
{
    return SendRegistry(Action::REGISTER_PUSH_NOTIFICATION, WithApn(std::move(apnToken)));
}

// The token travels just as it does when registering; only the action tells the server to drop it.
auto NotificationService::UnregisterPushNotificationGcmToken(std::optional<Protos::GcmToken> gcmToken)
    -> Future<RegistryReply>
{
    return SendRegistry(Action::UNREGISTER_PUSH_NOTIFICATION, WithGcm(std::move(gcmToken)));
}

auto NotificationService::UnregisterPushNotificationApnToken(std::optional<Protos::ApnToken> apnToken)
    -> Future<RegistryReply>
{
    return SendRegistry(Action::UNREGISTER_PUSH_NOTIFICATION, WithApn(std::move(apnToken)));
}

auto NotificationService::UpdateNotification(std::span<const std::string> notificationIds,
                                             std::span<const std::int64_t> createTimestampMs,
                                             Protos::NotificationState notificationState)
    -> Future<Protos::UpdateNotificationOutProto>
{
    // Two parallel lists as the caller gives them; their lengths are the server's to judge.
    Protos::UpdateNotificationProto request;
    // The spans do not own their elements, so both lists are copied into the request. Two ids with
    // one timestamp go out as two and one, neither cut nor padded.
    request.NotificationIds.assign(notificationIds.begin(), notificationIds.end());
    request.CreateTimestampMs.assign(createTimestampMs.begin(), createTimestampMs.end());
    request.State = notificationState;
    return Send<Protos::UpdateNotificationOutProto>(Action::UPDATE_NOTIFICATION, request);
}

// The server's reply is an Empty message with nothing to hand on, so the continuation drops it and
// completes a future without a value.
auto NotificationService::OptOutPushNotificationCategories(std::span<const std::string> notificationCategories)
    -> Future<>
{
    Protos::OptOutProto request;
    request.Categories.assign(notificationCategories.begin(), notificationCategories.end());
    return Internal::ContinueWith<void>(
        Send<Google::Protobuf::WellKnownTypes::Empty>(Action::OPT_OUT_PUSH_NOTIFICATION_CATEGORY, request),
        [](const Google::Protobuf::WellKnownTypes::Empty&, Promises::Promise<>& done) { done.CompleteSucceeded(); });
}

// The flags and the time limit in milliseconds are only copied into the request; filtering and
// ordering are left to the server.
auto NotificationService::GetInbox(bool isHistory, bool isReverse, std::int64_t notBeforeMs)
    -> Future<Protos::GetNotificationInboxOutProto>
{
    Protos::GetInboxV2Proto request;
    request.IsHistory = isHistory;
    request.IsReverse = isReverse;
    request.NotBeforeMs = notBeforeMs;
    return Send<Protos::GetNotificationInboxOutProto>(Action::GET_INBOX, request);
}

} // namespace Corvane::Platform::SocialClientApis
