#pragma once
// The profile services: the player's own profile and one friend's, each over its own CommonProfileService so the
// two cached profiles never mix. A profile reply with result SUCCESS becomes a PlayerProfileDetails, cached and
// handed on; any other fails with a SocialException naming the result. UpdateAppKeyOfName changes which game's code
// name the player (always the player) shows as their name; it leaves the cache alone. The cache lives in a state the
// pending replies reach only while the service lives: a reply after the service has gone still completes its future
// and writes nothing. Main thread only.
//
//     PlayerProfileService profile;
//     profile.Initialize(locator);
//     profile.GetPlayerProfile().OnSucceeded([](const PlayerProfileDetails& details) { ... }).Dispose();

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/PlayerProfileDetails.h"
#include "platform/promises/Future.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
}

namespace Corvane::Platform::CrossGameSocial
{

class CommonProfileService final
{
public:
    using ProfileReply = Platform::Internal::Protos::GetProfileResponse;

    void Initialize(const Internal::ServiceLocator& serviceLocator);
    // The record of the last successful profile reply this instance handled; none before the first.
    [[nodiscard]] const std::optional<PlayerProfileDetails>& CachedPlayerProfile() const { return m_cache->Profile; }
    [[nodiscard]] Promises::Future<> UpdateAppKeyOfName(const std::string& appKeyOfName);
    // Follows one profile call of the owning service: the record, cached, or the reply's failure.
    [[nodiscard]] Promises::Future<PlayerProfileDetails> HandleProfileReply(Promises::Future<ProfileReply> call);

    [[nodiscard]] SocialClientApis::ICrossGameSocialService* CrossGameSocialService() const
    {
        return m_crossGameSocialService;
    }

private:
    struct Cache
    {
        std::optional<PlayerProfileDetails> Profile;
    };

    SocialClientApis::ICrossGameSocialService* m_crossGameSocialService = nullptr;
    std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
};

class PlayerProfileService final
{
public:
    void Initialize(const Internal::ServiceLocator& serviceLocator);
    [[nodiscard]] Promises::Future<PlayerProfileDetails> GetPlayerProfile();
    [[nodiscard]] Promises::Future<> UpdateAppKeyOfName(const std::string& appKeyOfName)
    {
        return m_common.UpdateAppKeyOfName(appKeyOfName);
    }
    [[nodiscard]] const std::optional<PlayerProfileDetails>& CachedPlayerProfile() const
    {
        return m_common.CachedPlayerProfile();
    }

private:
    CommonProfileService m_common;
};

class FriendProfileService final
{
public:
    void Initialize(const Internal::ServiceLocator& serviceLocator, std::string cvxAccountId);
    [[nodiscard]] Promises::Future<PlayerProfileDetails> GetFriendProfile();
    // Changes the player's own profile, not the friend's.
    [[nodiscard]] Promises::Future<> UpdateAppKeyOfName(const std::string& appKeyOfName)
    {
        return m_common.UpdateAppKeyOfName(appKeyOfName);
    }
    [[nodiscard]] const std::optional<PlayerProfileDetails>& CachedPlayerProfile() const
    {
        return m_common.CachedPlayerProfile();
    }
    [[nodiscard]] const std::string& CvxAccountId() const { return _cvxAccountId; }

private:
    CommonProfileService m_common;
    std::string _cvxAccountId;
};

} // namespace Corvane::Platform::CrossGameSocial
