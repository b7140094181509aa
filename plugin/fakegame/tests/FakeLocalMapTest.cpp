// The device-side map entities' poll through the whole client stack down to the fake's answer, and the templates
// the fixture gives those records.

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeLocalMapHandlers.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/MapRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/MapEntities.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::LocalMapEntity;
using Inventory::RuvadiInventoryItemProto;

constexpr std::int64_t kStartMillis = 1'800'000'000'000;

class FakeLocalMapTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
        Game->LocalMap().SetClock([] { return kStartMillis; });
    }

    std::optional<Rpc::GetLocalMapObjectsResponseProto> Poll()
    {
        std::optional<Rpc::GetLocalMapObjectsResponseProto> reply;
        const auto id = Client.Send<Rpc::GetLocalMapObjectsResponseProto>(
            Rpc::GetLocalMapObjectsRequestProto{},
            [&](const Rpc::GetLocalMapObjectsResponseProto& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        EXPECT_TRUE(id);
        Frame();
        return reply;
    }

    // The local map records of the last delta, by id.
    std::map<std::string, LocalMapEntity> LastRecords() const
    {
        std::map<std::string, LocalMapEntity> records;
        if (Deltas.empty())
            return records;
        for (const auto& entry : Deltas.back().InventoryItem)
        {
            auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
            if (record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::LocalMapEntity)
                records.emplace(record->LocalMapEntity().Id, record->LocalMapEntity());
        }
        return records;
    }

    int Failures = 0;
};

TEST_F(FakeLocalMapTest, PollAnswersTheThreeRecordsInItsDelta)
{
    const auto reply = Poll();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS);
    const auto records = LastRecords();
    ASSERT_EQ(records.size(), 3u);

    const auto& poi = records.at("local-poi");
    EXPECT_EQ(poi.RefLmeEntity, "LocalPoi");
    ASSERT_TRUE(poi.LocationOverride);
    EXPECT_NEAR(FakeMapWorld::DistanceM(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg,
                                        poi.LocationOverride->LatDegrees, poi.LocationOverride->LonDegrees),
                70.0, 0.5);
    EXPECT_GT(poi.LocationOverride->LatDegrees, FakeMapWorld::kStartLatitudeDeg);  // north
    EXPECT_GT(poi.LocationOverride->LonDegrees, FakeMapWorld::kStartLongitudeDeg); // and east

    EXPECT_EQ(records.at("local-spawn").RefLmeEntity, "LocalSpawn");
    EXPECT_FALSE(records.at("local-spawn").LocationOverride) << "a following entity needs no place";

    const auto& upgrades = records.at("local-upgrades");
    ASSERT_EQ(upgrades.MetadataCase(), LocalMapEntity::MetadataOneofCase::UpgradesSpawnMetadata);
    EXPECT_EQ(upgrades.UpgradesSpawnMetadata().Expiry, static_cast<std::uint64_t>(kStartMillis + 60'000));
    EXPECT_EQ(upgrades.UpgradesSpawnMetadata().ClaimedAt, 0u);
    EXPECT_EQ(Game->LocalMap().Answered(), 1);
}

TEST_F(FakeLocalMapTest, ThePollsRecordsGoOutButStayOutOfThePlayersWorld)
{
    // A client that holds nothing yet gets the whole inventory: the player's records, then the poll's.
    InventoryTime = 0;
    ASSERT_TRUE(Poll().has_value());
    EXPECT_EQ(LastRecords().size(), 3u);
    const auto& world = *Game->World();
    EXPECT_EQ(Deltas.back().InventoryItem.size(), world.Records().size() + 3);
    // A later session's whole inventory shows no entity of where the device was.
    EXPECT_TRUE(world.All(FakeWorld::Kind::LocalMapEntity).empty());
    InventoryTime = 1000;
    ASSERT_TRUE(Poll().has_value());
    EXPECT_EQ(Deltas.back().InventoryItem.size(), 3u) << "against a time, the delta is the poll's records alone";
}

TEST_F(FakeLocalMapTest, ScriptedStatusAnswersOnceWithoutRecords)
{
    Game->LocalMap().ScriptStatus(StatusCode::ERR);
    const auto refused = Poll();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Status, StatusCode::ERR);
    EXPECT_TRUE(LastRecords().empty());

    const auto next = Poll();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Status, StatusCode::SUCCESS);
    EXPECT_EQ(LastRecords().size(), 3u);
}

TEST_F(FakeLocalMapTest, UnansweredPollEndsInTheErrorCallback)
{
    Game->LocalMap().SetUnanswered(true);
    EXPECT_FALSE(Poll().has_value());
    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Game->LocalMap().Answered(), 0);
    Game->LocalMap().SetUnanswered(false);
    EXPECT_TRUE(Poll().has_value());
}

// The templates the records name, as the fixture holds them.
TEST_F(FakeLocalMapTest, FixtureHoldsTheTemplatesTheRecordsName)
{
    auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    std::map<std::string, Protos::Gmt::LocalMapEntityTemplate> templates;
    for (const auto& entry : data->Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        ASSERT_TRUE(envelope);
        if (envelope->MessageTypeCase() == Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase::LocalMapEntityTemplate)
            templates.emplace(envelope->TemplateId, envelope->LocalMapEntityTemplate());
    }
    using Entity = Protos::Gmt::LocalMapEntityTemplate::EntityOneofCase;
    using Behavior = Protos::Gmt::LocalMapEntityTemplate::MapBehaviorOneofCase;
    ASSERT_TRUE(templates.contains("LME_LocalPoi"));
    EXPECT_EQ(templates.at("LME_LocalPoi").EntityCase(), Entity::Poi);
    EXPECT_EQ(templates.at("LME_LocalPoi").MapBehaviorCase(), Behavior::StaticMapBehavior);

    ASSERT_TRUE(templates.contains("LME_LocalSpawn"));
    const auto& spawn = templates.at("LME_LocalSpawn");
    ASSERT_EQ(spawn.EntityCase(), Entity::EncounterSpawn);
    ASSERT_EQ(spawn.MapBehaviorCase(), Behavior::FollowMapBehavior);
    EXPECT_EQ(spawn.FollowMapBehavior().MinRespawnRadius, 110.0f);
    EXPECT_EQ(spawn.FollowMapBehavior().MaxRespawnRadius, 120.0f);
    // Beyond the farthest respawn, so the spawn is not placed anew on every fix.
    EXPECT_GT(spawn.FollowMapBehavior().MaxDistanceFromPlayer, 120.0f);
    EXPECT_EQ(spawn.EncounterSpawn().Id, "local-spawn");

    ASSERT_TRUE(templates.contains("LME_LocalUpgrades"));
    EXPECT_EQ(templates.at("LME_LocalUpgrades").EntityCase(), Entity::MaterialSpawn);
    EXPECT_EQ(templates.at("LME_LocalUpgrades").MapBehaviorCase(), Behavior::StaticMapBehavior);
}

// The streamed spawns' encounters: combats that ask for the map screen (so a tap frames them) but for spawn-120.
TEST(FakeMapTemplates, HoldTheEncountersOfTheStreamedSpawns)
{
    auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    std::map<std::string, Protos::Gmt::RuvadiGMTProto> templates;
    for (const auto& entry : data->Templates)
    {
        auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        ASSERT_TRUE(envelope);
        templates.emplace(envelope->TemplateId, *envelope);
    }
    using Kind = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;
    for (const auto& [spawn, skips] : {std::pair{"spawn-30", false}, {"spawn-120", true}, {"spawn-300", false}})
    {
        const std::string id(spawn);
        const std::string encounterId = std::string("ENC_") + id;
        const std::string combatId = std::string("ENCO_") + id;
        ASSERT_TRUE(templates.contains(encounterId)) << id;
        const auto& encounter = templates.at(encounterId);
        ASSERT_EQ(encounter.MessageTypeCase(), Kind::Encounter) << id;
        EXPECT_EQ(encounter.Encounter().RefEncoCombat(), id);
        ASSERT_TRUE(templates.contains(combatId)) << id;
        const auto& combat = templates.at(combatId);
        ASSERT_EQ(combat.MessageTypeCase(), Kind::EncounterCombat) << id;
        EXPECT_EQ(combat.EncounterCombat().SkipMapScreen, skips) << id;
    }
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
