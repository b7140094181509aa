#pragma once
// The game system "friends_manager" (after "gmt_manager" and "mirrin_manager"): the social service clients of the
// friends feature, the cache of the player's friends keyed by account id, the friend cap of "FGC_FriendsGlobal",
// and the flows of IFriendsManager, each ending in its event (FriendsEvents.h). Start-up reads the cap and asks
// for the first friends list; the system is up once that list (with its details) has been handled or has failed,
// or after MAX_STARTUP_DURATION seconds; against a developer's local server it is up at once and does nothing.
// Every failed call is logged in "systems.friends_manager" and ends its flow; nothing is retried here. A guest's
// operations are refused, and the refusal is said once a start. Main thread only: a reply that arrives after the
// manager has gone is dropped.
//
//     FriendsManager::Create();   // the boot step: Singleton<IFriendsManager>

#include "core/ISystem.h"
#include "protocol/social/Social.msg.h"
#include "social/friends/IFriendsManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
class ISocialService;
} // namespace Corvane::Platform::SocialClientApis

namespace Ruvadi::Social::Friends
{

class FriendsManager final : public IFriendsManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "friends_manager";
    static constexpr float MAX_STARTUP_DURATION = 5.0f;
    static constexpr const char* FRIENDS_GLOBAL_GMT = "FriendsGlobal";
    static constexpr const char* kGuestRefusal =
        "Social features are disabled for users authenticated with Guest login";

    // The two social service clients, made in the first start-up step of each start.
    struct SocialServices
    {
        std::unique_ptr<Corvane::Platform::SocialClientApis::ISocialService> Social;
        std::unique_ptr<Corvane::Platform::SocialClientApis::ICrossGameSocialService> CrossGame;
    };
    using SocialServicesFactory = std::function<SocialServices()>;

    // Empty factory: SocialServiceV2 and CrossGameSocialServiceV2 over the plug-in's RPC manager.
    explicit FriendsManager(SocialServicesFactory factory = {});
    ~FriendsManager() override;
    FriendsManager(const FriendsManager&) = delete;
    FriendsManager& operator=(const FriendsManager&) = delete;

    // The boot method: makes the manager, registers the system, installs it as Singleton<IFriendsManager>.
    static void Create();

    [[nodiscard]] const FriendsMap& GetAllFriendsList() const override { return m_allFriends; }
    [[nodiscard]] std::int32_t MaxFriendCapacity() const override { return m_maxFriendCap; }
    void RefreshFriendsList() override;
    void CreateInviteCode() override;
    void GetPlayerSummary(const std::string& friendCode) override;
    void SendFriendInviteCode(const std::string& friendCode) override;
    void AcceptFriendInvite(const std::string& id) override;
    void DeclineFriendInvite(const std::string& id) override;
    void RequestIncomingNotifications() override;
    void RemoveFriend(const std::string& id) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    // Forgets the friend code, the cache, the cap and the start-up state; the service clients stay until the next
    // start-up's first step replaces them.
    void Dispose() override;

    // The player's own friend code of the last successful code request ("" before one).
    [[nodiscard]] const std::string& FriendCode() const { return m_friendCode; }

private:
    // True (and the refusal logged: at Info the first time of a start, then at Debug) when the player signed in as
    // a guest.
    [[nodiscard]] bool RefusedForGuest();
    // Both clients exist (they do from the first start-up step on); logs when an operation comes before them.
    [[nodiscard]] bool HasServices(const char* operation) const;
    void ReadFriendCap();
    void OnFriendsList(const Corvane::Platform::Internal::Protos::GetFriendsListOutProto& reply);

    SocialServicesFactory m_factory;
    SocialServices m_services;
    std::string m_friendCode;
    FriendsMap m_allFriends;
    std::int32_t m_maxFriendCap = 0;
    bool m_isRequestingFriendData = false;
    bool m_doneRequestingFriendData = false;
    float m_durationDuringStartup = 0.0f;
    bool m_started = false;          // the first start-up step of this start has run
    bool m_guestRefusalSaid = false; // this start has printed the guest's refusal
    // The callbacks' way back: cleared when the manager goes, so a late reply finds nobody.
    std::shared_ptr<FriendsManager*> m_self;
};

} // namespace Ruvadi::Social::Friends
