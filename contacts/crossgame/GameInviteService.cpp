/*
 * Fetches the player's incoming game invites and reports a new status for one invite through the
 * cross-game social service. Initialize must run first: until it has found the service, neither
 * call sends anything. A fetch turns the reply into GameInvite records, stores them in the cache
 * and then completes its future with the same list. An update sends only the app key and the new
 * status, so a cached status changes only with a later fetch.
 */
#include "contacts/crossgame/GameInviteService.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/Extensions.h"
#include "contacts/crossgame/ServiceReplies.h"
#include "social/api/ICrossGameSocialService.h"

namespace Corvane::Platform::CrossGameSocial
{

namespace Protos = Platform::Internal::Protos;
using Internal::ContinueWith;
using Internal::FailWithResult;
using Internal::FailWithSocialException;
using Internal::Extensions::InviteStatusExt;

namespace
{

constexpr std::string_view kService = "GameInviteService";
constexpr std::string_view kCrossGame = "ICrossGameSocialService";

} // namespace

void GameInviteService::Initialize(const Internal::ServiceLocator& serviceLocator)
{
    m_crossGameSocialService = serviceLocator.TryGet<SocialClientApis::ICrossGameSocialService>();
}

Promises::Future<std::vector<GameInvite>> GameInviteService::GetGameInvites()
{
    using Reply = Protos::GetIncomingGameInvitesResponse;
    using Result = Reply::Types::Result;
    if (m_crossGameSocialService == nullptr)
        return Internal::MissingDependencyFuture<std::vector<GameInvite>>(kService, kCrossGame);
    // A repeated field is never absent on the wire: a reply without invites is an empty list.
    return ContinueWith<std::vector<GameInvite>>(
        m_crossGameSocialService->GetIncomingGameInvites(),
        [cache = std::weak_ptr<Cache>(m_cache)](const Reply& reply, Promises::Promise<std::vector<GameInvite>>& done)
        {
            // Stays empty for ERROR_FEATURE_DISABLED, which passes both branches below and
            // completes as a success; that empty list also replaces one cached earlier.
            std::vector<GameInvite> invites;
            if (reply.Result == Result::SUCCESS)
            {
                invites.reserve(reply.Invites.size());
                for (const auto& invite : reply.Invites)
                    invites.push_back({.AppKey = invite.AppKey,
                                       .FriendUsernames = invite.FriendProfileNames,
                                       .Status = InviteStatusExt::ToInviteStatus(invite.Status)});
            }
            else if (reply.Result != Result::ERROR_FEATURE_DISABLED)
            {
                FailWithResult(done, "Get Incoming Invites failed with result {0}.", reply.Result);
                return;
            }
            // Copied before the move below takes the list, and before the future completes, so a
            // success handler already finds it in CachedGameInvites. A failed result has returned
            // above and leaves the earlier cache in place.
            if (const auto live = cache.lock())
                live->Invites = invites;
            done.CompleteSucceeded(std::move(invites));
        });
}

Promises::Future<> GameInviteService::UpdateGameInvite(const std::string& appKey, InviteStatus updatedStatus)
{
    using Reply = Protos::UpdateIncomingGameInviteResponse;
    // Checked ahead of the service, so UNSET and NEW fail with this exception even when the
    // service is missing.
    if (updatedStatus != InviteStatus::SEEN && updatedStatus != InviteStatus::READ)
        return Promises::PromiseUtil::GetFailedFuture(
            Promises::MakeException<SocialException>("Update game invite has invalid status."));
    if (m_crossGameSocialService == nullptr)
        return Internal::MissingDependencyFuture(kService, kCrossGame);
    return ContinueWith<void>(
        m_crossGameSocialService->UpdateIncomingGameInvite(appKey, InviteStatusExt::ToNewStatus(updatedStatus)),
        [](const Reply& reply, Promises::Promise<>& done)
        {
            if (reply.Result == Reply::Types::Result::SUCCESS)
                done.CompleteSucceeded();
            else
                FailWithSocialException(done, "Failed to update game invite.");
        });
}

} // namespace Corvane::Platform::CrossGameSocial
