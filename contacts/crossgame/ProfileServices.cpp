/*
 * Fetches profiles from the social service and keeps the last one that succeeded. The player and
 * friend services check that the backend is there, start their own call and pass it to the shared
 * CommonProfileService, which checks the result, fills the cache and completes the future.
 * Initialize must come first; until it has found the backend, each request returns a
 * missing-dependency future.
 */
#include "contacts/crossgame/ProfileServices.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ServiceReplies.h"
#include "social/api/ICrossGameSocialService.h"

#include <utility>

namespace Corvane::Platform::CrossGameSocial
{

namespace Protos = Platform::Internal::Protos;
using Internal::ContinueWith;
using Internal::FailWithResult;

namespace
{

constexpr std::string_view kCrossGame = "ICrossGameSocialService";

} // namespace

void CommonProfileService::Initialize(const Internal::ServiceLocator& serviceLocator)
{
    // Stays null when the locator has no such service; the methods test for that at call time
    // instead of failing here.
    m_crossGameSocialService = serviceLocator.TryGet<SocialClientApis::ICrossGameSocialService>();
}

Promises::Future<> CommonProfileService::UpdateAppKeyOfName(const std::string& appKeyOfName)
{
    if (m_crossGameSocialService == nullptr)
        return Internal::MissingDependencyFuture("CommonProfileService", kCrossGame);
    Protos::UpdateProfileRequest::Types::ProfileProto profile;
    // The only field filled in; the rest of the request keeps its defaults.
    profile.ProfileNameAppKey = appKeyOfName;
    return Internal::SucceedsOnSuccessResult(m_crossGameSocialService->UpdateProfile(std::move(profile)),
                                             "Failed to update profile with result: {0}");
}

Promises::Future<PlayerProfileDetails> CommonProfileService::HandleProfileReply(Promises::Future<ProfileReply> call)
{
    return ContinueWith<PlayerProfileDetails>(
        std::move(call),
        [cache = std::weak_ptr<Cache>(m_cache)](const ProfileReply& reply,
                                                Promises::Promise<PlayerProfileDetails>& done)
        {
            // A refused reply leaves the earlier cached profile in place.
            if (reply.Result != ProfileReply::Types::Result::SUCCESS)
            {
                FailWithResult(done, "Failed to get profile with result: {0}", reply.Result);
                return;
            }
            PlayerProfileDetails details(reply.ProfileDetails.Get(), reply.PlayerProfileDetails);
            // The cache is written before the future completes, so a continuation that reads
            // CachedPlayerProfile sees this profile. The copy also has to come before the move
            // below, which empties details.
            if (const auto live = cache.lock())
                live->Profile = details;
            done.CompleteSucceeded(std::move(details));
        });
}

void PlayerProfileService::Initialize(const Internal::ServiceLocator& serviceLocator)
{
    m_common.Initialize(serviceLocator);
}

Promises::Future<PlayerProfileDetails> PlayerProfileService::GetPlayerProfile()
{
    auto* service = m_common.CrossGameSocialService();
    if (service == nullptr)
        return Internal::MissingDependencyFuture<PlayerProfileDetails>("PlayerProfileService", kCrossGame);
    return m_common.HandleProfileReply(service->GetMyProfile());
}

void FriendProfileService::Initialize(const Internal::ServiceLocator& serviceLocator, std::string cvxAccountId)
{
    m_common.Initialize(serviceLocator);
    // Kept for later calls: each GetFriendProfile asks for this account.
    _cvxAccountId = std::move(cvxAccountId);
}

Promises::Future<PlayerProfileDetails> FriendProfileService::GetFriendProfile()
{
    auto* service = m_common.CrossGameSocialService();
    if (service == nullptr)
        return Internal::MissingDependencyFuture<PlayerProfileDetails>("FriendProfileService", kCrossGame);
    return m_common.HandleProfileReply(service->GetFriendProfile(_cvxAccountId));
}

} // namespace Corvane::Platform::CrossGameSocial
