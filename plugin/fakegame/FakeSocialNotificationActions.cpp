/*
 * Adds the handlers for push tokens, notification updates, category opt-outs and the inbox to the
 * action table. Each handler gets the session's state, the request and a reply to fill. Token and
 * opt-out requests change sets held in the state, the inbox is read and copied out, and a
 * notification update leaves the state alone.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "protocol/social/SocialNotificationClient.msg.h"
#include "protocol/wellknown/Empty.msg.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;

} // namespace

// Push tokens, notifications and the inbox.
void AddNotificationActions(FakeSocialActionTable& table)
{
    // Registering adds the token, unregistering takes it away; a request that changes nothing answers NO_CHANGE.
    for (const bool registering : {true, false})
        table.Add<P::PushNotificationRegistryProto, P::PushNotificationRegistryOutProto>(
            registering ? Action::REGISTER_PUSH_NOTIFICATION : Action::UNREGISTER_PUSH_NOTIFICATION,
            [registering](FakeSocialState& s, const P::PushNotificationRegistryProto& in,
                          P::PushNotificationRegistryOutProto& out)
            {
                using Result = P::PushNotificationRegistryOutProto::Types::Result;
                // A request with a GCM token is treated as GCM even if it also carries an APN
                // token. The token and the set are chosen by this same flag, so that one kind is
                // never stored among the other.
                const bool gcm = in.GcmToken.HasValue();
                const std::string& token = gcm ? in.GcmToken->RegistrationId : in.ApnToken->RegistrationId;
                auto& tokens = gcm ? s.GcmTokens : s.ApnTokens;
                // An empty token is neither stored nor looked up. Otherwise the set itself tells
                // whether anything changed: registering "abc" twice gives SUCCESS, then NO_CHANGE,
                // and unregistering it twice gives the same pair.
                const bool changed = token.empty() ? false
                                     : registering ? tokens.insert(token).second
                                                   : tokens.erase(token) > 0;
                out.Result = changed ? Result::SUCCESS : Result::NO_CHANGE;
            });
    // Only echoes the ids, timestamp and state of the request. The stored inbox is not touched, so
    // a later GET_INBOX shows the same notifications as before.
    table.Add<P::UpdateNotificationProto, P::UpdateNotificationOutProto>(
        Action::UPDATE_NOTIFICATION,
        [](FakeSocialState&, const P::UpdateNotificationProto& in, P::UpdateNotificationOutProto& out)
        {
            out.NotificationIds = in.NotificationIds;
            out.CreateTimestampMs = in.CreateTimestampMs;
            out.State = in.State;
        });
    // Categories add up over requests, and one sent again changes nothing. The reply has no fields
    // to fill.
    table.Add<P::OptOutProto, ::Google::Protobuf::WellKnownTypes::Empty>(
        Action::OPT_OUT_PUSH_NOTIFICATION_CATEGORY,
        [](FakeSocialState& s, const P::OptOutProto& in, ::Google::Protobuf::WellKnownTypes::Empty&)
        { s.OptedOutCategories.insert(in.Categories.begin(), in.Categories.end()); });
    table.Add<P::GetInboxV2Proto, P::GetNotificationInboxOutProto>(
        Action::GET_INBOX,
        [](FakeSocialState& s, const P::GetInboxV2Proto& in, P::GetNotificationInboxOutProto& out)
        {
            out.Result = P::GetNotificationInboxOutProto::Types::Result::SUCCESS;
            auto& inbox = out.Inbox.Mutable();
            // The variables are copied whole, whatever the time filter below leaves of the
            // notifications.
            inbox.BuiltinVariables = s.Inbox.BuiltinVariables;
            // The bound is inclusive: with NotBeforeMs 1000, a notification created at 1000 is
            // listed and one at 999 is not.
            for (const auto& notification : s.Inbox.Notifications)
                if (notification.CreateTimestampMs >= in.NotBeforeMs)
                    inbox.Notifications.push_back(notification);
            // Reverses the reply's own list after filtering, so the stored order stays as it is
            // for the next request.
            if (in.IsReverse)
                std::reverse(inbox.Notifications.begin(), inbox.Notifications.end());
        });
}

} // namespace Ruvadi::Plugin::FakeGame
