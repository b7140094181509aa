/*
 * Turns calls about one friend into requests to two social services, and their replies into
 * futures. Initialize has to run first: it looks up both services, and each later call checks the
 * one it needs before using it. Only the removal goes through ISocialService, so when one service
 * is missing the calls of the other still work. Calls whose reply needs more than a success check
 * read it in a ContinueWith lambda; the rest leave that to SucceedsOnSuccessResult.
 */
#include "contacts/crossgame/CorvaneFriendService.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ServiceReplies.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"

namespace Corvane::Platform::CrossGameSocial
{

namespace Protos = Platform::Internal::Protos;
using Internal::ContinueWith;
using Internal::FailWithResult;
using Internal::FailWithSocialException;
using Internal::MissingDependencyFuture;
using Internal::SucceedsOnSuccessResult;

namespace
{

constexpr std::string_view kService = "CorvaneFriendService";
constexpr std::string_view kCrossGame = "ICrossGameSocialService";

} // namespace

// A service that is not registered leaves a null pointer here, which the calls below test. The
// pointers are borrowed from the locator and not deleted by this class; running this again
// replaces both.
void CorvaneFriendService::Initialize(const Internal::ServiceLocator& serviceLocator)
{
    m_crossGameSocialService = serviceLocator.TryGet<SocialClientApis::ICrossGameSocialService>();
    m_socialService = serviceLocator.TryGet<SocialClientApis::ISocialService>();
}

// The continuation captures nothing, so it reads the reply without touching this object, whose
// lifetime therefore does not matter to it.
Promises::Future<FriendStatusDetails> CorvaneFriendService::GetFriendStatus(const std::string& friendCvxAccountId)
{
    using Reply = Protos::GetFriendDetailsResponse;
    using Result = Reply::Types::Result;
    if (m_crossGameSocialService == nullptr)
        return MissingDependencyFuture<FriendStatusDetails>(kService, kCrossGame);
    // The service takes a list of ids, so the single friend goes in as an array of one.
    const std::string ids[] = {friendCvxAccountId};
    return ContinueWith<FriendStatusDetails>(
        m_crossGameSocialService->GetCrossGameFriendDetails(ids),
        [](const Reply& reply, Promises::Promise<FriendStatusDetails>& done)
        {
            // Three outcomes: SUCCESS fills the record, ERROR_FEATURE_DISABLED succeeds with a
            // default-constructed record so that a disabled feature does not surface as an error,
            // and other results fail with their value in the message.
            if (reply.Result == Result::SUCCESS)
            {
                // One id was asked for, so exactly one entry must come back: 0 or 2 entries fail
                // the future even though the result is SUCCESS. The check also makes the front()
                // below valid.
                if (reply.FriendDetails.size() != 1)
                {
                    FailWithSocialException(done, "Mismatched number of details returned.");
                    return;
                }
                const auto& entry = reply.FriendDetails.front();
                FriendStatusDetails details;
                // Only the app key of an outgoing invite is kept, in the reply's order; the rest
                // of the invite's entry is dropped.
                for (const auto& sent : entry.OutgoingGameInviteStatus)
                    details.SentInvites.push_back(sent.AppKey);
                details.DismissedSendInvites = entry.DismissedOutgoingGameInviteAppKeys;
                details.LastAppPlayed = entry.PlayerStatus->LastPlayedAppKey;
                // Only STATUS_ONLINE gives true; every other status value reads as not online.
                details.IsOnline =
                    entry.PlayerStatus->OnlineStatus == Protos::SocialV2Enum::Types::OnlineStatus::STATUS_ONLINE;
                done.CompleteSucceeded(std::move(details));
            }
            else if (reply.Result == Result::ERROR_FEATURE_DISABLED)
                done.CompleteSucceeded(FriendStatusDetails{});
            else
                FailWithResult(done, "Failed to get friend details with result: {0}", reply.Result);
        });
}

Promises::Future<> CorvaneFriendService::SetFriendNickname(const std::string& friendCvxAccountId,
                                                           const std::string& nickname)
{
    if (m_crossGameSocialService == nullptr)
        return MissingDependencyFuture(kService, kCrossGame);
    // The {0} in the message is filled with the reply's result when that is not a success.
    return SucceedsOnSuccessResult(m_crossGameSocialService->SetFriendNickname(friendCvxAccountId, nickname),
                                   "Failed to set ID with result: {0}");
}

Promises::Future<> CorvaneFriendService::RemoveFriend(const std::string& friendCvxAccountId)
{
    if (m_socialService == nullptr)
        return MissingDependencyFuture(kService, "ISocialService");
    return SucceedsOnSuccessResult(m_socialService->RemoveFriend(friendCvxAccountId),
                                   "Failed remove friend with result: {0}");
}

Promises::Future<> CorvaneFriendService::SendGameInvite(const std::string& appKey,
                                                        const std::string& friendCvxAccountId)
{
    using Reply = Protos::InviteGameResponse;
    using Status = Reply::Types::Status;
    if (m_crossGameSocialService == nullptr)
        return MissingDependencyFuture(kService, kCrossGame);
    return ContinueWith<void>(
        m_crossGameSocialService->SendGameInvite(appKey, friendCvxAccountId, "", ""),
        [](const Reply& reply, Promises::Promise<>& done)
        {
            // Mapped by hand so that each known refusal gets its own sentence: ERROR_NOT_FRIEND,
            // for example, fails the future with the message about access to the friend id.
            switch (reply.Status)
            {
            case Status::SUCCESS:
                done.CompleteSucceeded();
                return;
            case Status::ERROR_UNKNOWN:
                FailWithSocialException(done, "The invite failed to send with an unknown error");
                return;
            case Status::ERROR_NOT_FRIEND:
                FailWithSocialException(done, "The caller does not have access to the user with the friend id");
                return;
            case Status::ERROR_EXCEED_LIMIT:
                FailWithSocialException(done, "The caller cannot send multiple invitations at a time");
                return;
            case Status::ERROR_ALREADY_SIGNED_UP:
                FailWithSocialException(done, "The friend already plays the calling game");
                return;
            case Status::ERROR_EMAIL_FAILED:
                FailWithSocialException(done, "We could not send a push, so we attempted an email and failed");
                return;
            // Catches status values the switch does not name; without it the lambda would return
            // with the promise neither succeeded nor failed.
            default:
                FailWithSocialException(done, "Send invite response not recognized");
                return;
            }
        });
}

Promises::Future<> CorvaneFriendService::DismissSendInvites(std::span<const std::string> inviteAppKeys,
                                                            const std::string& friendCvxAccountId)
{
    if (m_crossGameSocialService == nullptr)
        return MissingDependencyFuture(kService, kCrossGame);
    // The span does not own its keys, so the caller's strings have to stay alive at least until
    // this call returns.
    return SucceedsOnSuccessResult(m_crossGameSocialService->DismissSendInvites(inviteAppKeys, friendCvxAccountId),
                                   "Failed to dismiss outgoing invites with: {0}");
}

} // namespace Corvane::Platform::CrossGameSocial
