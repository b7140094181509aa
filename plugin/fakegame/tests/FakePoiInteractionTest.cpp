// The supply drop and the construction contribution through the whole client stack down to the fake's answers on
// the live POI objects, the scripted failures, and the faction-base pushes as a push listener receives them.

#include "core/ISystemManager.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/network/SasUpdateListener.h"
#include "plugin/fakegame/FakeBackend.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/FakePoiInteractionServer.h"
#include "plugin/fakegame/FakePoiSubscriptionServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;
using Rpc::PoiBasicInteractionRequestProto;
using Rpc::PoiBasicInteractionResponseProto;
using Websocket::EnemyPOIAttackResponse;
using Websocket::EnemyPOIAttackResponseProto;
using Websocket::POIConstructionMessageProto;
using DataCase = PoiObjectProto::Types::PoiData::TypeOneofCase;

// The moment at which the servers and the test clock start. Expected times are written as this
// value plus an offset, so no result depends on the real clock.
constexpr std::uint64_t kStartMs = 1'800'000'000'000;

// Runs supply drops and contributions against three servers built on each other: the map world,
// the POI subscriptions over it, and the interactions over the subscriptions and the game. Drop
// and Contribute send through Call, and the tests then compare the reply, the deltas and the state
// the servers hold.
class FakePoiInteractionTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        Start();
    }
    void TearDown() override
    {
        // The reverse of the order in Start: the interactions were built on the POIs and the POIs
        // on the world, so each goes before what it was given. The base fixture is taken down
        // last.
        Interactions.reset();
        Pois.reset();
        World.reset();
        FakeGameFixture::TearDown();
    }

    // (Re)makes the servers; extra records join the new player's (a later record of an item replaces the first).
    void Start(std::vector<std::string> extraRecords = {})
    {
        // Cleared first because the interaction server was built on *Game, which the block below
        // may replace. On the first call, from SetUp, both pointers are still empty and the resets
        // do nothing.
        Interactions.reset();
        Pois.reset();
        // Without extra records the game server of the base fixture stays in use. With them, a new
        // one is made from the default data and the records added at its end.
        if (!extraRecords.empty())
        {
            auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
            ASSERT_TRUE(data);
            for (auto& record : extraRecords)
                data->InventoryItems.push_back(std::move(record));
            Game = std::make_unique<FakeGameServer>(Fake, std::move(*data));
            Game->Install();
        }
        World = std::make_unique<FakeMapWorld>(Fake);
        Pois = std::make_unique<FakePoiSubscriptionServer>(Fake, *World, kStartMs);
        Pois->Install();
        // The clock is a function that reads Now whenever it is called, so a test moves time by
        // assigning Now and needs no new server.
        Interactions = std::make_unique<FakePoiInteractionServer>(*Game, *Pois, [this] { return Now; });
        Interactions->Install();
        // The client holds the whole inventory: deltas bring only what changed.
        InventoryTime = Game->InventoryTime();
    }

    template <typename TResponse, typename TRequest> std::optional<TResponse> Call(const TRequest& request)
    {
        // Filled by the reply handler and left empty when the call fails, in which case the status
        // goes to Failures. Both handlers refer to locals or the fixture, so the frame must run
        // before the return.
        std::optional<TResponse> reply;
        // Cleared before sending, so whatever Deltas holds afterwards came with this call. The
        // tests rely on this when they read an empty list as "no record changed".
        Deltas.clear();
        const auto id = Client.Send<TResponse>(
            request, [&](const TResponse& response) { reply = response; },
            [this](const Platform::Network::RpcException& error) { Failures.push_back(error.Status); });
        EXPECT_TRUE(id);
        Frame();
        return reply;
    }

    // Sends the id as it is, so tests can also pass an empty one or one that is no POI and look at
    // the refusal.
    std::optional<PoiBasicInteractionResponseProto> Drop(const std::string& poiId)
    {
        PoiBasicInteractionRequestProto request;
        request.PoiId = poiId;
        return Call<PoiBasicInteractionResponseProto>(request);
    }

    std::optional<EnemyPOIAttackResponseProto> Contribute(const std::string& poiId, const std::string& faction,
                                                          std::int32_t amount, const std::string& item)
    {
        // No argument is checked here; zero and negative amounts reach the server, which has to
        // refuse them itself.
        POIConstructionMessageProto request;
        request.Id = poiId;
        request.Faction = faction;
        request.Amount = amount;
        request.VaultItemId = item;
        return Call<EnemyPOIAttackResponseProto>(request);
    }

    // The records of the last delta.
    [[nodiscard]] std::vector<RuvadiInventoryItemProto> DeltaRecords() const
    {
        // Goes through all the deltas in the list, which are those received since the last Call
        // began. Entries that do not parse are left out, so tests also check the number of records
        // or look for the ones they expect.
        std::vector<RuvadiInventoryItemProto> records;
        for (const auto& delta : Deltas)
            for (const auto& entry : delta.InventoryItem)
                if (auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item()))
                    records.push_back(std::move(*record));
        return records;
    }

    [[nodiscard]] std::vector<std::uint32_t> SiteContributions() const
    {
        // The amounts keep the order of the site's own list: Wardens first, then Umbra, starting
        // at 120 and 30. A missing site gives an empty list, but a site that exists must have data
        // for kRealityId.
        const auto site = Pois->PoiObject("site-450");
        std::vector<std::uint32_t> amounts;
        if (!site)
            return amounts;
        for (const auto& contribution : site->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId)
                                            ->ConstructionSite()
                                            .FactionContribution)
            amounts.push_back(contribution.Contribution);
        return amounts;
    }

    [[nodiscard]] std::int32_t SiteLevel() const
    {
        // Needs site-450 to exist with data for kRealityId, as neither lookup is checked. The
        // level is returned by value, so it outlives the object it is read from.
        return Pois->PoiObject("site-450")->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId)->Level;
    }

    static std::string VaultRecord(const std::string& item, std::int32_t quantity)
    {
        // The quantity is the whole stack and not an addition to it. Passed to Start with 500, it
        // replaces the new player's 20, and the player then has 500, not 520.
        RuvadiInventoryItemProto record;
        record.MutablePlayerVaultItem().RefViId = item;
        record.MutablePlayerVaultItem().Quantity = quantity;
        return record.ToByteArray();
    }

    // Read by the interaction server through the clock given in Start. Start does not set it back,
    // so a time moved by a test also holds for servers made later in that test.
    std::uint64_t Now = kStartMs;
    std::unique_ptr<FakeMapWorld> World;
    std::unique_ptr<FakePoiSubscriptionServer> Pois;
    std::unique_ptr<FakePoiInteractionServer> Interactions;
    // One status for each call that ended in the error handler, kept for the whole test. A refusal
    // is a normal reply and adds nothing here.
    std::vector<Corvane::Platform::Mirrin::Rpc::RpcStatus> Failures;
};

TEST_F(FakePoiInteractionTest, ASupplyDropGivesTheBoxAndStartsTheCooldownInItsDelta)
{
    const auto reply = Drop("base-50");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->StatusCode, StatusCode::SUCCESS);
    ASSERT_EQ(reply->Rewards.size(), 1u);
    EXPECT_EQ(reply->Rewards[0].SuccessLevel, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    ASSERT_EQ(reply->Rewards[0].Reward.size(), 1u);
    ASSERT_TRUE(reply->Rewards[0].Reward[0].Item);
    EXPECT_EQ(reply->Rewards[0].Reward[0].Item->PlayerVaultItem().RefViId, "Credits");
    EXPECT_EQ(reply->Rewards[0].Reward[0].Item->PlayerVaultItem().Quantity, 15) << "the award is what was gained";

    bool credits = false;
    bool cooldown = false;
    // The order of the two records in the delta is left open, so each is recognised by its type
    // and noted in a flag. The flags are checked after the loop, as a missing record would
    // otherwise go unnoticed.
    for (const auto& record : DeltaRecords())
    {
        if (record.TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
        {
            EXPECT_EQ(record.PlayerVaultItem().RefViId, "Credits");
            EXPECT_EQ(record.PlayerVaultItem().Quantity, 120 + 15) << "the record holds the new total";
            credits = true;
        }
        else if (record.TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PoiInteractionStatus)
        {
            // The record's id is longer than the POI's own, while CooldownEndMs further down takes
            // the plain "base-50".
            EXPECT_EQ(record.PoiInteractionStatus().Id, "base-50Prime");
            EXPECT_EQ(record.PoiInteractionStatus().LastCooldownEndTimestampMs, kStartMs + 120'000);
            cooldown = true;
        }
    }
    EXPECT_TRUE(credits);
    EXPECT_TRUE(cooldown);
    EXPECT_EQ(Interactions->SupplyDrops(), 1);
    EXPECT_EQ(Interactions->CooldownEndMs("base-50"), kStartMs + 120'000);
    EXPECT_TRUE(Failures.empty());
}

TEST_F(FakePoiInteractionTest, APoiCoolingDownRefusesTheSupplyDropUntilItsCooldownEnds)
{
    // This first drop starts the cooldown that the cases below run into; it ends at kStartMs +
    // 120'000.
    ASSERT_EQ(Drop("base-50")->StatusCode, StatusCode::SUCCESS);
    struct Case
    {
        std::uint64_t AfterMs;
        StatusCode Status;
    };
    // The two later times sit on either side of the end: at 119'999 ms the drop is still refused,
    // and at 120'000 ms, the end itself, it is allowed.
    for (const auto& [afterMs, status] :
         {Case{0, StatusCode::ERR_POI_ON_COOLDOWN}, Case{119'999, StatusCode::ERR_POI_ON_COOLDOWN},
          Case{120'000, StatusCode::SUCCESS}})
    {
        SCOPED_TRACE(afterMs);
        Now = kStartMs + afterMs;
        const auto reply = Drop("base-50");
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->StatusCode, status);
        EXPECT_EQ(Deltas.empty(), status != StatusCode::SUCCESS) << "a refusal changes no record";
    }
    EXPECT_EQ(Interactions->SupplyDrops(), 2);
    // Counted from the second successful drop: 120'000 + 120'000. The refused calls in between did
    // not push the end back, or the third case would have been refused as well.
    EXPECT_EQ(Interactions->CooldownEndMs("base-50"), kStartMs + 240'000);
    EXPECT_EQ(Drop("site-450")->StatusCode, StatusCode::SUCCESS) << "each POI cools down on its own";
}

TEST_F(FakePoiInteractionTest, ARefusedSupplyDropAnswersItsStatusAndChangesNothing)
{
    struct Case
    {
        const char* Name;
        const char* PoiId;
        // When empty, nothing is scripted and the server's own checks decide the status. The last
        // two cases therefore also depend on the status of the first one being used up.
        std::optional<StatusCode> Scripted;
        StatusCode Status;
    };
    for (const auto& [name, poiId, scripted, status] :
         {Case{"Scripted", "base-50", StatusCode::ERR_FEATURE_DISABLED, StatusCode::ERR_FEATURE_DISABLED},
          Case{"NotAPoi", "spawn-30", std::nullopt, StatusCode::ERR_POI_DATA_NOT_FOUND},
          Case{"NoId", "", std::nullopt, StatusCode::ERR_ID_FIELD_EMPTY}})
    {
        SCOPED_TRACE(name);
        if (scripted)
            Interactions->ScriptSupplyDropStatus(*scripted);
        const auto reply = Drop(poiId);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->StatusCode, status);
        EXPECT_TRUE(reply->Rewards.empty());
        EXPECT_TRUE(Deltas.empty());
    }
    // The refusals must leave no trace in any of the three places a drop changes: the count, the
    // cooldown and the credits. The closing drop succeeds at the same time, which a cooldown
    // started by a refusal would prevent.
    EXPECT_EQ(Interactions->SupplyDrops(), 0);
    EXPECT_FALSE(Interactions->CooldownEndMs("base-50").has_value());
    EXPECT_EQ(Interactions->VaultQuantity("Credits"), 120);
    EXPECT_EQ(Drop("base-50")->StatusCode, StatusCode::SUCCESS) << "a scripted status holds for one call";
}

TEST_F(FakePoiInteractionTest, ASupplyDropThatFailsInTransportEndsInTheErrorHandlerAndChangesNothing)
{
    // A failure in transport gives no reply at all, unlike a refusal, which is a reply with a
    // status. So Drop returns nothing and the error handler records the status.
    Interactions->FailNextSupplyDrop();
    EXPECT_FALSE(Drop("base-50").has_value());
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_TRUE(Deltas.empty());
    EXPECT_FALSE(Interactions->CooldownEndMs("base-50").has_value());
    EXPECT_EQ(Interactions->VaultQuantity("Credits"), 120);
    const auto again = Drop("base-50");
    ASSERT_TRUE(again.has_value()) << "one call only";
    EXPECT_EQ(again->StatusCode, StatusCode::SUCCESS);
    EXPECT_EQ(Failures.size(), 1u);
}

TEST_F(FakePoiInteractionTest, AContributionIsAddedToItsFactionLowersTheStackAndPushesTheSitesNewObject)
{
    auto systems = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::Testing::RecordingSystems>());
    Platform::Network::SasUpdateListener listener;
    ASSERT_EQ(listener.Startup(0), Core::RepeatCall::Done);
    std::vector<PoiObjectProto> pushed;
    auto subscription = Core::StaticCh<Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Subscribe(
        [&](const Rpc::SubscribedPoiObjectSASUpdateMessageProto& message)
        {
            EXPECT_EQ(message.Id, "site-450");
            // Inside the lambda this returns from the handler and not from the test. A push
            // without an object would leave pushed empty, and the size check below would then stop
            // the test.
            ASSERT_TRUE(message.PoiObject);
            pushed.push_back(*message.PoiObject);
            // Written to the same list in which the fixture notes its deltas, which is what lets
            // the test compare the order of push and delta.
            Events.push_back("107");
        });

    const auto reply = Contribute("site-450", "Wardens", 5, "BuildingSupplies");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Response, EnemyPOIAttackResponse::POI_ATTACK_SUCCESS);
    const auto records = DeltaRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PlayerVaultItem().RefViId, "BuildingSupplies");
    EXPECT_EQ(records[0].PlayerVaultItem().Quantity, 15);
    // The Wardens go from 120 to 125 and Umbra's 30 stays, which makes 155 in all.
    EXPECT_EQ(SiteContributions(), (std::vector<std::uint32_t>{125, 30}));
    EXPECT_EQ(SiteLevel(), 2) << "155 stays below the next row's 300";
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0], *Pois->PoiObject("site-450"));
    // Sent while the call is answered, the push arrives just before the reply and its delta.
    EXPECT_EQ(Events, (std::vector<std::string>{"107", "delta " + std::to_string(InventoryTime + 1)}));
    EXPECT_EQ(Interactions->Contributions(), 1);
    EXPECT_EQ(Interactions->VaultQuantity("BuildingSupplies"), 15);

    // A later subscription answers the changed site.
    Websocket::PoiSubscribeRequestProto subscribe;
    subscribe.PoiId = "site-450";
    const auto answer = Call<Websocket::PoiSubscribeResponseProto>(subscribe);
    ASSERT_TRUE(answer.has_value() && answer->PoiObject);
    EXPECT_EQ(*answer->PoiObject, pushed[0]);
}

TEST_F(FakePoiInteractionTest, TheSiteLevelFollowsTheContributionCurve)
{
    // The cases below spend 149 + 1 + 299 + 1 = 450 supplies, far more than the 20 a new player
    // has, so the servers are made again with a stack of 500.
    Start({VaultRecord("BuildingSupplies", 500)});
    struct Case
    {
        std::int32_t Amount;
        // The level expected after this amount is added to all those before it. The cases build on
        // each other, so their order cannot be changed.
        std::int32_t Level;
    };
    // From 150 in all: 299 is one short of level 3's row, 300 reaches it, 600 reaches the last row.
    for (const auto& [amount, level] : {Case{149, 2}, Case{1, 3}, Case{299, 3}, Case{1, 4}})
    {
        SCOPED_TRACE(amount);
        ASSERT_EQ(Contribute("site-450", "Umbra", amount, "BuildingSupplies")->Response,
                  EnemyPOIAttackResponse::POI_ATTACK_SUCCESS);
        EXPECT_EQ(SiteLevel(), level);
    }
    // All 450 went to Umbra: 30 + 450 = 480. The level follows the sum of both factions, 120 + 480
    // = 600, and not either one alone.
    EXPECT_EQ(SiteContributions(), (std::vector<std::uint32_t>{120, 480}));
    EXPECT_EQ(Interactions->VaultQuantity("BuildingSupplies"), 50);
}

TEST_F(FakePoiInteractionTest, ARefusedContributionAnswersAnErrorStatusAndChangesNothing)
{
    struct Case
    {
        const char* Name;
        const char* PoiId;
        const char* Faction;
        std::int32_t Amount;
        const char* Item;
        StatusCode Status;
    };
    // Taken before the loop to compare the whole object at the end, so a change to any part of the
    // site by a refused call is noticed and not just one to the amounts.
    const auto before = Pois->PoiObject("site-450");
    // Most cases spoil one argument of a call that would otherwise succeed; 21 is one more than
    // the stock of 20. The two item cases differ on purpose: ScrapMetal is on Umbra's list but not
    // in the vault, while Medkit is not on the Wardens' list, and each has its own status.
    for (const auto& [name, poiId, faction, amount, item, status] : {
             Case{"AboveTheStock", "site-450", "Wardens", 21, "BuildingSupplies",
                  StatusCode::ERR_COULD_NOT_DECREMENT_INVENTORY},
             Case{"NoAmount", "site-450", "Wardens", 0, "BuildingSupplies", StatusCode::ERR_INVALID_QUANTITY},
             Case{"NegativeAmount", "site-450", "Wardens", -5, "BuildingSupplies", StatusCode::ERR_INVALID_QUANTITY},
             Case{"AnItemThePlayerLacks", "site-450", "Umbra", 1, "ScrapMetal",
                  StatusCode::ERR_COULD_NOT_DECREMENT_INVENTORY},
             Case{"AnItemNotOnTheFactionsList", "site-450", "Wardens", 1, "Medkit",
                  StatusCode::ERR_INVENTORY_ITEM_NOT_FOUND},
             Case{"NoItem", "site-450", "Wardens", 1, "", StatusCode::ERR_INVENTORY_ITEM_NOT_FOUND},
             Case{"AFactionWithoutItems", "site-450", "Ghost", 1, "BuildingSupplies",
                  StatusCode::ERR_INVENTORY_ITEM_NOT_FOUND},
             Case{"NotAConstructionSite", "base-50", "Wardens", 1, "BuildingSupplies", StatusCode::ERR_UNSUPPORTED_POI},
             Case{"NotAPoi", "nowhere", "Wardens", 1, "BuildingSupplies", StatusCode::ERR_POI_DATA_NOT_FOUND},
             Case{"NoPoi", "", "Wardens", 1, "BuildingSupplies", StatusCode::ERR_ID_FIELD_EMPTY},
         })
    {
        SCOPED_TRACE(name);
        const auto reply = Contribute(poiId, faction, amount, item);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->Response, EnemyPOIAttackResponse::POI_ATTACK_ERROR);
        EXPECT_EQ(reply->ErrorStatus, status);
        EXPECT_TRUE(Deltas.empty());
    }
    EXPECT_EQ(Pois->PoiObject("site-450"), before);
    EXPECT_EQ(Interactions->Contributions(), 0);
    EXPECT_EQ(Interactions->VaultQuantity("BuildingSupplies"), 20);
    // Each refusal came as a reply with POI_ATTACK_ERROR and a status, so the error handler never
    // ran.
    EXPECT_TRUE(Failures.empty());
}

TEST_F(FakePoiInteractionTest, AContributionThatFailsInTransportEndsInTheErrorHandlerAndChangesNothing)
{
    // Set for the next contribution alone. The same contribution is sent again below and succeeds,
    // which shows that the failed one took nothing from the stock or the site.
    Interactions->FailNextContribution();
    EXPECT_FALSE(Contribute("site-450", "Wardens", 5, "BuildingSupplies").has_value());
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_EQ(SiteContributions(), (std::vector<std::uint32_t>{120, 30}));
    EXPECT_EQ(Interactions->VaultQuantity("BuildingSupplies"), 20);
    const auto again = Contribute("site-450", "Wardens", 5, "BuildingSupplies");
    ASSERT_TRUE(again.has_value()) << "one call only";
    EXPECT_EQ(again->Response, EnemyPOIAttackResponse::POI_ATTACK_SUCCESS);
}

TEST_F(FakePoiInteractionTest, TheBackendAnswersBothCallsOnTheLivePoisItsSubscriptionsAnswer)
{
    // Installed last, the backend's servers answer in place of the fixture's.
    auto backend = FakeBackend::Start(Corvane::Platform::Mirrin::KestroEntryPoints::LibraryHandle());
    ASSERT_TRUE(backend) << backend.Error().Message;
    // From here the backend's game answers, so the client's inventory time has to be taken from
    // that game and no longer from the fixture's own.
    InventoryTime = (*backend)->Game().InventoryTime();
    ASSERT_EQ(Drop("base-50")->StatusCode, StatusCode::SUCCESS);
    ASSERT_EQ(Contribute("site-450", "Wardens", 5, "BuildingSupplies")->Response,
              EnemyPOIAttackResponse::POI_ATTACK_SUCCESS);
    auto& interactions = (*backend)->PoiInteractions();
    EXPECT_EQ(interactions.SupplyDrops(), 1);
    EXPECT_EQ(interactions.Contributions(), 1);
    // The fixture's server is still alive but saw none of these calls. Without this check the test
    // could not tell which of the two servers had answered.
    EXPECT_EQ(Interactions->SupplyDrops(), 0);
    const auto site = (*backend)->PoiSubscriptions().PoiObject("site-450");
    ASSERT_TRUE(site.has_value());
    // Index 0 is the Wardens' entry: 120 + 5 = 125. Reading it from the backend's subscription
    // server shows that both of its servers work on the same site.
    EXPECT_EQ(site->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId)
                  ->ConstructionSite()
                  .FactionContribution[0]
                  .Contribution,
              125u);
}

// Adds a running push listener to the interaction tests. A push sent by the server reaches the
// listener in the next frame, goes out on the channel of its type, and is written as a line of
// text to Events, where the fixture's deltas also appear. One comparison of Events thus checks
// content and order together.
class FakePoiPushTest : public FakePoiInteractionTest
{
protected:
    void SetUp() override
    {
        FakePoiInteractionTest::SetUp();
        m_systems = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::Testing::RecordingSystems>());
        m_listener = std::make_unique<Platform::Network::SasUpdateListener>();
        ASSERT_EQ(m_listener->Startup(0), Core::RepeatCall::Done);
        // The list keeps the subscription alive after SetUp returns; it ends when TearDown
        // disposes the list.
        m_channels.Move(Core::StaticCh<Websocket::POIUpdateMessageProto>::Subscribe(
            [this](const Websocket::POIUpdateMessageProto& message)
            {
                Events.push_back("43 " + message.Id + " " + std::string(Protocol::EnumName(message.Operation)) +
                                 " hp " + std::to_string(message.Hp) + " room " + std::to_string(message.RoomId));
            }));
        m_channels.Move(Core::StaticCh<Websocket::EnemyPOIRoomDefeatUpdateMessage>::Subscribe(
            [this](const Websocket::EnemyPOIRoomDefeatUpdateMessage& message)
            {
                std::string items;
                // Each item adds a leading space, its name and its quantity, so 25 credits give
                // "521 success Credits 25" and a message without items ends after the result.
                for (const auto& award : message.Items)
                    items += " " + award.Item->PlayerVaultItem().RefViId + " " +
                             std::to_string(award.Item->PlayerVaultItem().Quantity);
                Events.push_back(std::string("521 ") + (message.Success ? "success" : "failure") + items);
            }));
        m_channels.Move(Core::StaticCh<Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Subscribe(
            [this](const Rpc::SubscribedPoiObjectSASUpdateMessageProto& message)
            {
                // The line is written even when the message has no object. Objects grows only when
                // there is one, so the tests check its size as well.
                Events.push_back("107 " + message.Id);
                if (message.PoiObject)
                    Objects.push_back(*message.PoiObject);
            }));
    }
    void TearDown() override
    {
        // The handlers use this fixture's Events and Objects, so they are unsubscribed first. The
        // listener goes next, then the system manager it ran under, and the servers last.
        m_channels.Dispose();
        m_listener.reset();
        m_systems.Dispose();
        FakePoiInteractionTest::TearDown();
    }

    [[nodiscard]] static const FactionBase& BaseOf(const PoiObjectProto& object)
    {
        // Returns a reference into the object passed in. A temporary will do within one
        // expression, but a test that keeps the result has to hold the object in a local first, as
        // the room defeat test does with base.
        return object.PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId)->FactionBase();
    }

    std::vector<PoiObjectProto> Objects;

private:
    Core::Singleton<Core::ISystemManager>::Restore m_systems;
    std::unique_ptr<Platform::Network::SasUpdateListener> m_listener;
    Core::ChList m_channels;
};

TEST_F(FakePoiPushTest, ARoomDefeatPushesThePoiUpdateThenTheRewardsAndTheRoomStartsOver)
{
    // The room must have enemies before the push, or finding it empty afterwards would prove
    // nothing.
    ASSERT_FALSE(BaseOf(*Pois->PoiObject("base-50")).FbDefendingFloor->Rooms[0].Enemies.empty());
    // The flag picks the floor, true for the defending one and false for the attacking one; the
    // number is the room on that floor.
    Interactions->PushRoomDefeated("base-50", true, 0);
    Frame();
    EXPECT_EQ(Events,
              (std::vector<std::string>{"43 base-50 POI_ROOM_DEFEATED hp 1000 room 0",
                                        "delta " + std::to_string(InventoryTime + 1), "521 success Credits 25"}));
    // The reward of 25 is added to the 120 a new player has. It reaches the client twice: as a new
    // total in the delta and as the gain in the reward message.
    EXPECT_EQ(Interactions->VaultQuantity("Credits"), 145);
    const auto base = Pois->PoiObject("base-50");
    ASSERT_TRUE(base.has_value());
    const auto& room = BaseOf(*base).FbDefendingFloor->Rooms[0];
    EXPECT_TRUE(room.Enemies.empty());
    EXPECT_EQ(room.CurrentWave, 0);

    Events.clear();
    Interactions->PushRoomDefeated("base-50", false, 1);
    Frame();
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.front(), "43 base-50 POI_ROOM_DEFEATED hp 1000 room 1") << "the room of the attacking floor";
}

TEST_F(FakePoiPushTest, APushForARoomOrPoiTheServerDoesNotHoldSendsNothing)
{
    // Each call misses in its own way: a room past the end of either floor, a negative room, a POI
    // that is no faction base, and an id that is unknown. The room counts differ by floor, so room
    // 2 exists on the defending floor but not on the attacking one.
    Interactions->PushRoomDefeated("base-50", true, 3);  // three rooms: 0 to 2
    Interactions->PushRoomDefeated("base-50", false, 2); // two rooms
    Interactions->PushRoomDefeated("base-50", true, -1);
    Interactions->PushRoomDefeated("site-450", true, 0);
    Interactions->PushHealth("site-450", 10, kStartMs);
    Interactions->PushHealth("nowhere", 10, kStartMs);
    Interactions->PushObjectUpdate("nowhere");
    Frame();
    // Deltas are noted in Events too, so an empty list also shows that no reward was given.
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Interactions->VaultQuantity("Credits"), 120);
}

TEST_F(FakePoiPushTest, AHealthPushSetsTheLiveHealthThenSendsThePoiUpdateAndTheNewObject)
{
    const auto ahead = kStartMs + 120'000; // a server clock ahead of the device's
    // Zero health and a time two minutes ahead of the test clock are both kept exactly as given,
    // as the pushed object shows below.
    Interactions->PushHealth("base-50", 0, ahead);
    Frame();
    EXPECT_EQ(Events, (std::vector<std::string>{"43 base-50 POI_ATTACK_UPDATE hp 0 room 0", "107 base-50"}));
    ASSERT_EQ(Objects.size(), 1u);
    EXPECT_EQ(BaseOf(Objects[0]).Health, 0);
    EXPECT_EQ(BaseOf(Objects[0]).HealthUpdateTime, ahead);
    // The pushed object equals the one the server holds, so the health was stored before the
    // object was sent.
    EXPECT_EQ(Objects[0], *Pois->PoiObject("base-50"));

    Websocket::PoiSubscribeRequestProto subscribe;
    subscribe.PoiId = "base-50";
    const auto answer = Call<Websocket::PoiSubscribeResponseProto>(subscribe);
    ASSERT_TRUE(answer.has_value() && answer->PoiObject);
    EXPECT_EQ(BaseOf(*answer->PoiObject).Health, 0) << "the subscription answers the current state";
}

TEST_F(FakePoiPushTest, AnObjectUpdatePushesThePoisCurrentObject)
{
    // Both pushes are sent before a single frame, and they arrive in the order in which they were
    // sent.
    for (const char* id : {"base-50", "site-450"})
        Interactions->PushObjectUpdate(id);
    Frame();
    EXPECT_EQ(Events, (std::vector<std::string>{"107 base-50", "107 site-450"}));
    ASSERT_EQ(Objects.size(), 2u);
    EXPECT_EQ(Objects[1], *Pois->PoiObject("site-450"));
}

using Protos::Gmt::RuvadiGMTProto;
using GmtCase = RuvadiGMTProto::MessageTypeOneofCase;

// The fixture's templates by id and the new player's vault stacks.
struct Fixtures
{
    // Keyed by the full id including its prefix, such as "VI_" for a vault item.
    std::map<std::string, RuvadiGMTProto> Templates;
    // Holds just the items the player has; a missing key means none of that item, not an error in
    // the data.
    std::map<std::string, std::int32_t> Vault;

    [[nodiscard]] const RuvadiGMTProto* Find(const std::string& id, GmtCase kind) const
    {
        // Gives null both for an unknown id and for a template of another kind, so a caller that
        // gets a pointer can read that kind's message directly. The pointer leads into the map and
        // is valid as long as this Fixtures object.
        const auto found = Templates.find(id);
        return found != Templates.end() && found->second.MessageTypeCase() == kind ? &found->second : nullptr;
    }
};

Fixtures LoadFixtures()
{
    Fixtures fixtures;
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    // EXPECT is used because the ASSERT macros need a function that returns void. After a failed
    // load the result is empty, so the lookups in the tests give null and fail there.
    EXPECT_TRUE(data);
    if (!data)
        return fixtures;
    for (const auto& entry : data->Templates)
        if (auto decoded = RuvadiGMTProto::ParseFrom(entry.Data))
            fixtures.Templates.emplace(entry.TemplateId, std::move(*decoded));
    for (const auto& bytes : data->InventoryItems)
    {
        const auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        // Assignment lets a later record of an item replace an earlier one, the same rule that the
        // extra records in Start depend on.
        if (item && item->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            fixtures.Vault[item->PlayerVaultItem().RefViId] = item->PlayerVaultItem().Quantity;
    }
    return fixtures;
}

TEST_F(FakePoiInteractionTest, TheFixturesHoldWhatTheScreensReadOfTheLiveFactionBase)
{
    const auto fixtures = LoadFixtures();
    const auto object = Pois->PoiObject("base-50");
    ASSERT_TRUE(object.has_value());
    // Points into object, which therefore stays a local for the whole test.
    const auto* data = object->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->TypeCase(), DataCase::FactionBase);
    const auto& base = data->FactionBase();
    EXPECT_EQ(base.HealthUpdateTime, kStartMs) << "the health is as of the server's start";

    // Both sides' base templates name their factions; the defenders are allies, so the base is friendly.
    for (const auto& [faction, role] :
         {std::pair{base.DefendingFaction, Ruvadi::Gmt::FactionProto_FactionRole::PFR_ALLY},
          std::pair{base.AttackingFaction, Ruvadi::Gmt::FactionProto_FactionRole::PFR_ENEMY}})
    {
        SCOPED_TRACE(faction);
        // The faction on the base is not the id of a faction template. It names a POIF_ template,
        // whose RefFacFaction leads to the FAC_ template that holds the role.
        const auto* baseTemplate = fixtures.Find("POIF_" + faction, GmtCase::FactionBaseGmt);
        ASSERT_NE(baseTemplate, nullptr);
        const auto* factionTemplate =
            fixtures.Find("FAC_" + baseTemplate->FactionBaseGmt().RefFacFaction, GmtCase::Faction);
        ASSERT_NE(factionTemplate, nullptr);
        EXPECT_EQ(factionTemplate->Faction().FactionRole, role);
    }
    // The id joins faction and level: a faction X at level 2 would read "POIFBL_X_Level_2".
    // Changing the live base's level or defender therefore needs a matching template.
    const auto* level = fixtures.Find("POIFBL_" + base.DefendingFaction + "_Level_" + std::to_string(data->Level),
                                      GmtCase::FactionBaseLevel);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->FactionBaseLevel().TotalHealth, base.Health) << "the base starts at full health";
    EXPECT_GT(level->FactionBaseLevel().Dot, 0);
    const auto* settings = fixtures.Find("PGS_DefaultPoiSettings", GmtCase::PoiGlobalSetting);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->PoiGlobalSetting().FactionBaseDotIntervalSeconds, 10);

    // Every room of both floors fights an encounter whose combat template names a fight set-up, and names a cost
    // and a reward box the fixtures hold.
    ASSERT_TRUE(base.FbDefendingFloor && base.FbAttackingFloor);
    EXPECT_EQ(base.FbDefendingFloor->Rooms.size(), 3u);
    EXPECT_EQ(base.FbAttackingFloor->Rooms.size(), 2u);
    // The pointers avoid copying the floors into the loop. They may be taken because the check
    // above has made sure that both floors are there.
    for (const auto* floor : {&*base.FbDefendingFloor, &*base.FbAttackingFloor})
        for (const auto& room : floor->Rooms)
        {
            SCOPED_TRACE(room.EncounterId + " " + std::to_string(room.Id));
            // One encounter id is used under two prefixes: ENC_ for the encounter and ENCO_ for
            // its combat part, which in turn names the fight set-up and the pools.
            const auto* encounter = fixtures.Find("ENC_" + room.EncounterId, GmtCase::Encounter);
            ASSERT_NE(encounter, nullptr);
            EXPECT_EQ(encounter->Encounter().RefEncoCombat(), room.EncounterId);
            const auto* combat = fixtures.Find("ENCO_" + room.EncounterId, GmtCase::EncounterCombat);
            ASSERT_NE(combat, nullptr);
            ASSERT_TRUE(combat->EncounterCombat().EncounterDetails);
            EXPECT_NE(fixtures.Find("CCOD_" + combat->EncounterCombat().EncounterDetails->RefCcodCombatCoreData,
                                    GmtCase::CombatCoreData),
                      nullptr);
            // The room's enemies are drawn from pools the fixtures hold, as each room's seed picks them.
            EXPECT_FALSE(combat->EncounterCombat().EncounterDetails->EnemyDetailsWaves.empty());
            EXPECT_NE(fixtures.Find("CCOEP_" + combat->EncounterCombat().EncounterDetails->RefCcoepEnvironmentPool,
                                    GmtCase::EnvironmentPool),
                      nullptr);
            EXPECT_NE(fixtures.Find("CBP_" + room.CostBoxEntryId, GmtCase::CostBox), nullptr);
            EXPECT_NE(fixtures.Find("RB_" + room.RewardId, GmtCase::RewardBox), nullptr);
            EXPECT_NE(room.RngSeedHash, 0);
        }
}

TEST_F(FakePoiInteractionTest, MovingTheClockKeepsTheLiveTimesAgesAndTheCooldownCountsOnTheNewClock)
{
    // The client's clock may be years from the system's: the live objects' times move with it, keeping their ages.
    constexpr std::uint64_t kClientNowMs = 1'700'000'000'000;
    // The clock goes back here, from 1'800'000'000'000 to 1'700'000'000'000. Times left where they
    // were would lie in the client's future.
    Pois->MoveClockTo(kClientNowMs);
    const auto baseObject = Pois->PoiObject("base-50");
    ASSERT_TRUE(baseObject.has_value());
    const auto* base = baseObject->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
    ASSERT_NE(base, nullptr);
    // The health was as of the server's start, an age of zero, so after the move its time is
    // exactly the new present. The site, which had already been running, keeps its distance from
    // it.
    EXPECT_EQ(base->FactionBase().HealthUpdateTime, kClientNowMs);
    const auto siteObject = Pois->PoiObject("site-450");
    ASSERT_TRUE(siteObject.has_value());
    const auto* site = siteObject->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->ConstructionSite().StartTime, kClientNowMs - FakePoiSubscriptionServer::kSiteStartedAgoMs);

    // The interaction server has its own clock, which this test sets apart from that of the POIs.
    // The extra 5'000 ms show that the cooldown counts from the moment of the drop and not from
    // the time the clock was moved to.
    Interactions->SetClock([] { return kClientNowMs + 5'000; });
    const auto reply = Drop("base-50");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->StatusCode, StatusCode::SUCCESS);
    EXPECT_EQ(Interactions->CooldownEndMs("base-50"),
              kClientNowMs + 5'000 + FakePoiInteractionServer::kDefaultCooldownMs);
}

TEST_F(FakePoiInteractionTest, TheFixturesHoldWhatTheConstructionPanelReadsOfTheLiveSite)
{
    const auto fixtures = LoadFixtures();
    const auto object = Pois->PoiObject("site-450");
    ASSERT_TRUE(object.has_value());
    const auto* data = object->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->TypeCase(), DataCase::ConstructionSite);
    const auto& site = data->ConstructionSite();
    // Ten minutes before the start: 10 * 60 * 1000 = 600'000 ms.
    EXPECT_EQ(site.StartTime, kStartMs - 10 * 60 * 1000);
    // Fits the curve checked below: the site starts with 120 + 30 = 150, which is past the row at
    // 100 and short of the one at 300.
    EXPECT_EQ(data->Level, 2);

    const auto* settings = fixtures.Find("POICON_DefaultConstructionSiteConfig", GmtCase::ConstructionSiteConfig);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ConstructionSiteConfig().BonusContributionTime, 60u);
    const auto* curve =
        fixtures.Find("VC_" + settings->ConstructionSiteConfig().RefVcContributionToLvl, GmtCase::ValueCurve);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->ValueCurve().DataTypeCase(), Protos::Gmt::ValueCurveProto::DataTypeOneofCase::Table);
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    for (const auto& row : curve->ValueCurve().Table().Rows)
        rows.emplace_back(row.In, row.Out);
    // Each pair is a total contribution and the level reached with it. The test of the level curve
    // uses these same thresholds, so a change to the rows has to be made there too.
    EXPECT_EQ(rows, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {100, 2}, {300, 3}, {600, 4}}));

    // Both factions list items; each faction's list holds one the player has, Umbra's first one the player lacks.
    ASSERT_EQ(site.FactionContribution.size(), 2u);
    for (const auto& contribution : site.FactionContribution)
    {
        SCOPED_TRACE(contribution.Faction);
        const auto* items = fixtures.Find("POICSF_" + contribution.Faction, GmtCase::ConstructionSiteFactionGmt);
        ASSERT_NE(items, nullptr);
        ASSERT_FALSE(items->ConstructionSiteFactionGmt().Items.empty());
        // Adds up what the player has of all the items on this faction's list. A sum above zero
        // means at least one can be contributed, even if others are lacking.
        std::int32_t held = 0;
        for (const auto& item : items->ConstructionSiteFactionGmt().Items)
        {
            const auto* vaultItem = fixtures.Find("VI_" + item.RefViItem, GmtCase::VaultItem);
            ASSERT_NE(vaultItem, nullptr) << item.RefViItem;
            EXPECT_FALSE(vaultItem->VaultItem().ItemName.empty());
            const auto stack = fixtures.Vault.find(item.RefViItem);
            held += stack != fixtures.Vault.end() ? stack->second : 0;
        }
        EXPECT_GT(held, 0);
    }
    // The refused contributions depend on both stocks: ScrapMetal has to be absent for the item
    // the player lacks, and BuildingSupplies has to be 20 for an amount of 21 to be too much.
    EXPECT_EQ(fixtures.Vault.count("ScrapMetal"), 0u);
    EXPECT_EQ(fixtures.Vault.at("BuildingSupplies"), 20);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
