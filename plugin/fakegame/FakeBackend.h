#pragma once
// The fake game backend that lets the client play its road on a machine with nothing else installed: it takes
// over our plug-in stand-in through the stand-in's control export (manual delivery, so a headless run is the same
// every time) and installs the game server's answers behind it; given an account store, also the login answers
// (token requests, guest secret rotation) on it, which the fake web side (plugin/fakegame/web/) shares. Made by
// the app's composition root only when the embedded default is selected; main thread.
//
//     auto accounts = FakeAccountStore::Open(dataFolder / FakeAccountStore::kFileName, clock);
//     auto backend = FakeBackend::Start(libraryHandle, FakeGameData::DefaultFolder(), accounts, {},
//                                       {dataFolder / FakeWorld::kFileName, clientNowMs});
//     backend->Map().Step(nowSeconds);                     // at the start of every frame: the fix, the entities
//     backend->DeliverPending();                           // then what the stand-in has ready

#include "core/Result.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "plugin/fakegame/FakeAccountServiceServer.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeCrmServer.h"
#include "plugin/fakegame/FakeFriendsServer.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeLoginActionServer.h"
#include "plugin/fakegame/FakeLoginListServer.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/FakeNewsfeedServer.h"
#include "plugin/fakegame/FakeNotificationServer.h"
#include "plugin/fakegame/FakePoiInteractionServer.h"
#include "plugin/fakegame/FakePoiSubscriptionServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "plugin/fakegame/FakeStoreServer.h"
#include "plugin/fakegame/FakeStrideLinkServer.h"
#include "plugin/fakegame/FakeTelemetryServer.h"
#include "plugin/fakegame/FakeWorld.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

// Where the backend keeps the player's world: its file in the client's data folder (none: in memory, for the run
// only) and the clock the fake's handlers count the records' times in (the host's wall clock when empty).
struct FakeWorldPlace
{
    std::filesystem::path File;
    FakeWorld::NowFn ClientNow;
};

class FakeBackend
{
public:
    // Fails when the opened library is not our stand-in (no control export) or the fixtures cannot be read.
    // Without an account store the stand-in answers token requests as it does by default. The world is read from
    // its place, or grown from the fixtures (FakeWorld::Open); the extra records (serialized
    // RuvadiInventoryItemProto, a scenario's) join it, each replacing a record of its kind and key.
    [[nodiscard]] static Core::Result<std::unique_ptr<FakeBackend>>
    Start(void* libraryHandle, const std::string& dataFolder = FakeGameData::DefaultFolder(),
          std::shared_ptr<FakeAccountStore> accounts = nullptr, std::vector<std::string> extraInventoryItems = {},
          FakeWorldPlace world = {});
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // Runs what the stand-in has ready on this thread.
    void DeliverPending();

    // The fake web side's address ("https://127.0.0.1:{port}/"), once it has started: the settings the game server
    // hands out name it as the portrait CDN, so the client's portrait downloads reach the fake; the social service
    // hands out photo addresses on it, over its photo storage.
    void UseWebSide(std::string baseUrl, std::shared_ptr<FakePhotoStore> photos = nullptr);

    [[nodiscard]] FakeGameServer& Game() { return m_game; }
    // The login answers; null when started without an account store.
    [[nodiscard]] FakeLoginServer* Login() { return m_login.get(); }
    // The login list of the session's account (action 600002); null when started without an account store.
    [[nodiscard]] FakeLoginListServer* LoginList() { return m_loginList.get(); }
    // The platform's login actions on the session's account (5008 add, 5009 remove, 5010 list); null when started
    // without an account store.
    [[nodiscard]] FakeLoginActionServer* LoginActions() { return m_loginActions.get(); }
    // The account service (action 600005) and the CRM service (action 680000) of the session's account; null when
    // started without an account store.
    [[nodiscard]] FakeAccountServiceServer* AccountService() { return m_accountService.get(); }
    [[nodiscard]] FakeCrmServer* Crm() { return m_crm.get(); }
    // The social service (action 5012); null when started without an account store.
    [[nodiscard]] FakeSocialServer* Social() { return m_social.get(); }
    [[nodiscard]] FakeTelemetryServer& Telemetry() { return m_telemetry; }
    // The step tracker's device registration and settings (actions 230000, 640002, 640003), per session account.
    [[nodiscard]] FakeStrideLinkServer& StrideLink() { return *m_strideLink; }
    // The reminders' reports and the social status.
    [[nodiscard]] FakeNotificationServer& Notifications() { return *m_notifications; }
    // The marketing newsfeed (actions 5049 and 5050); its read marks belong to the session's account.
    [[nodiscard]] FakeNewsfeedServer& Newsfeed() { return *m_newsfeed; }
    // The friend-cap check of an accept (1806).
    [[nodiscard]] FakeFriendsServer& Friends() { return *m_friends; }
    // The store service's catalogue and purchases (actions 310001 and 310000), booked on the game server's records.
    [[nodiscard]] FakeStoreServer& Store() { return m_store; }
    // The device's fix and the live map entities around it.
    [[nodiscard]] FakeMapWorld& Map() { return m_map; }
    // The POI subscription call, for the POIs of the map world.
    [[nodiscard]] FakePoiSubscriptionServer& PoiSubscriptions() { return m_poiSubscriptions; }
    // The supply drop and the construction contribution, and the faction-base pushes, on the same live POIs.
    [[nodiscard]] FakePoiInteractionServer& PoiInteractions() { return m_poiInteractions; }
    [[nodiscard]] const Corvane::Platform::Mirrin::Native::KestroFakeControl& Control() const { return m_control; }

private:
    FakeBackend(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeGameData data,
                std::shared_ptr<FakeWorld> world, std::string storeCatalogue);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeGameServer m_game;
    std::unique_ptr<FakeLoginServer> m_login;
    std::unique_ptr<FakeLoginListServer> m_loginList;           // after m_login, which it reads
    std::unique_ptr<FakeLoginActionServer> m_loginActions;      // after m_login, which it reads
    std::unique_ptr<FakeAccountServiceServer> m_accountService; // after m_login, which it reads
    std::unique_ptr<FakeCrmServer> m_crm;                       // after m_login, which it reads
    std::unique_ptr<FakeSocialServer> m_social;
    FakeTelemetryServer m_telemetry;
    FakeMapWorld m_map;
    FakePoiSubscriptionServer m_poiSubscriptions;   // after m_map, whose POIs it answers for
    FakePoiInteractionServer m_poiInteractions;     // after m_game and m_poiSubscriptions, which it changes
    FakeStoreServer m_store;                        // after m_game, whose records it books on
    std::unique_ptr<FakeNewsfeedServer> m_newsfeed; // after m_login, which it reads
    // After m_login, which it reads.
    std::unique_ptr<FakeStrideLinkServer> m_strideLink;
    std::unique_ptr<FakeNotificationServer> m_notifications; // after m_game, whose reminder answer it replaces
    std::unique_ptr<FakeFriendsServer> m_friends;
};

} // namespace Ruvadi::Plugin::FakeGame
