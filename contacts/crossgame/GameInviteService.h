#pragma once
// The own-profile screen's incoming game invites: the list (kept as CachedGameInvites on every successful fetch, a
// disabled feature giving an empty list) and the update of one invite's status to SEEN or READ. The cache lives in a
// state the pending replies reach only while the service lives: a reply that arrives after the service (and its
// screen) has gone still completes its future, and writes nothing. Main thread only.
//
//     invites.Initialize(locator);
//     invites.GetGameInvites().OnSucceeded([](const std::vector<GameInvite>& list) { ... }).Dispose();

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GameInvite.h"
#include "platform/promises/Future.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
}

namespace Corvane::Platform::CrossGameSocial
{

class IGameInviteService
{
public:
    virtual ~IGameInviteService() = default;

    // In slot order.
    virtual void Initialize(const Internal::ServiceLocator& serviceLocator) = 0;
    // The list of the last successful fetch; none before the first.
    [[nodiscard]] virtual const std::optional<std::vector<GameInvite>>& CachedGameInvites() const = 0;
    [[nodiscard]] virtual Promises::Future<std::vector<GameInvite>> GetGameInvites() = 0;
    // SEEN or READ; any other status fails at once and sends nothing. The cache is not changed.
    [[nodiscard]] virtual Promises::Future<> UpdateGameInvite(const std::string& appKey,
                                                              InviteStatus updatedStatus) = 0;
};

class GameInviteService final : public IGameInviteService
{
public:
    void Initialize(const Internal::ServiceLocator& serviceLocator) override;
    [[nodiscard]] const std::optional<std::vector<GameInvite>>& CachedGameInvites() const override
    {
        return m_cache->Invites;
    }
    [[nodiscard]] Promises::Future<std::vector<GameInvite>> GetGameInvites() override;
    [[nodiscard]] Promises::Future<> UpdateGameInvite(const std::string& appKey, InviteStatus updatedStatus) override;

private:
    struct Cache
    {
        std::optional<std::vector<GameInvite>> Invites;
    };

    SocialClientApis::ICrossGameSocialService* m_crossGameSocialService = nullptr;
    std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
};

} // namespace Corvane::Platform::CrossGameSocial
