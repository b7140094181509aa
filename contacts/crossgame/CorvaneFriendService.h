#pragma once
// The friend-profile screen's calls about one friend: the friend's status across the maker's games, the nickname,
// the removal, a game invite and the dismissal of sent invites. Each turns the social reply into the library's
// record or a failed future with a SocialException naming the reply's result; a transport failure passes through
// unchanged. A service initialised without its social services (a registry that lacked them) answers every call with
// a failed future. The services of the registry outlive this object. Main thread only.
//
//     friends.Initialize(locator);
//     friends.GetFriendStatus(accountId).OnSucceeded([](const FriendStatusDetails& status) { ... }).Dispose();

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GameInvite.h"
#include "platform/promises/Future.h"

#include <span>
#include <string>

namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
class ISocialService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::CrossGameSocial
{

class ICorvaneFriendService
{
public:
    virtual ~ICorvaneFriendService() = default;

    // In slot order.
    virtual void Initialize(const Internal::ServiceLocator& serviceLocator) = 0;
    [[nodiscard]] virtual Promises::Future<FriendStatusDetails>
    GetFriendStatus(const std::string& friendCvxAccountId) = 0;
    [[nodiscard]] virtual Promises::Future<> SetFriendNickname(const std::string& friendCvxAccountId,
                                                               const std::string& nickname) = 0;
    [[nodiscard]] virtual Promises::Future<> RemoveFriend(const std::string& friendCvxAccountId) = 0;
    [[nodiscard]] virtual Promises::Future<> SendGameInvite(const std::string& appKey,
                                                            const std::string& friendCvxAccountId) = 0;
    [[nodiscard]] virtual Promises::Future<> DismissSendInvites(std::span<const std::string> inviteAppKeys,
                                                                const std::string& friendCvxAccountId) = 0;
};

class CorvaneFriendService final : public ICorvaneFriendService
{
public:
    void Initialize(const Internal::ServiceLocator& serviceLocator) override;
    [[nodiscard]] Promises::Future<FriendStatusDetails> GetFriendStatus(const std::string& friendCvxAccountId) override;
    [[nodiscard]] Promises::Future<> SetFriendNickname(const std::string& friendCvxAccountId,
                                                       const std::string& nickname) override;
    [[nodiscard]] Promises::Future<> RemoveFriend(const std::string& friendCvxAccountId) override;
    [[nodiscard]] Promises::Future<> SendGameInvite(const std::string& appKey,
                                                    const std::string& friendCvxAccountId) override;
    [[nodiscard]] Promises::Future<> DismissSendInvites(std::span<const std::string> inviteAppKeys,
                                                        const std::string& friendCvxAccountId) override;

private:
    SocialClientApis::ICrossGameSocialService* m_crossGameSocialService = nullptr;
    SocialClientApis::ISocialService* m_socialService = nullptr;
};

} // namespace Corvane::Platform::CrossGameSocial
