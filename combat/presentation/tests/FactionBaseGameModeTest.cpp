// The faction-base room fight: what it reports to the server as the fight runs, for an attacker and a defender,
// with and without a POI to report for, and the enemies it draws from the encounter's pools with the room's seed.

#include "combat/presentation/FactionBaseGameMode.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/presentation/tests/PresentationTestKit.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Combat = Protos::Gmt::Combat;
using Protos::Websocket::EnemyPOIAttackResponse;
using Protos::Websocket::EnemyPOIAttackResponseProto;
using Protos::Websocket::POIFactionBaseAttackMessageProto;
using Op = Protos::Websocket::POIFactionBaseAttackOperation;
using State::Testing::Envelope;

constexpr std::int32_t kFriendlyActor = 0;

Protos::FactionBaseRoom Room(std::int32_t value = 250, std::int32_t seed = 77)
{
    Protos::FactionBaseRoom room;
    room.Id = 3;
    room.Value = value;
    room.RngSeedHash = seed;
    room.EncounterId = "FB_Room";
    return room;
}

Core::Result Hit(int target, int damage, int shieldDamage)
{
    Core::Result result(5, target, Combat::CCOTaskType{}, 1, 0, 0, {});
    result.SetDamage(damage);
    result.SetShieldDamage(shieldDamage);
    return result;
}

Core::EventNewWave Wave(int number, Combat::CombatTeam team)
{
    return Core::EventNewWave(number, 3, team, nullptr, {}, {}, nullptr);
}

class FactionBaseGameModeTest : public testing::Test
{
protected:
    std::shared_ptr<FactionBaseGameMode> Mode(std::optional<FactionBasePOIData> poi, bool attacking,
                                              Protos::FactionBaseRoom room = Room())
    {
        return std::make_shared<FactionBaseGameMode>(Stage.Gmt, room.EncounterId, room.RngSeedHash, 9, Curves,
                                                     std::move(poi), room, attacking);
    }

    std::vector<POIFactionBaseAttackMessageProto> Sent() const
    {
        std::vector<POIFactionBaseAttackMessageProto> sent;
        for (const auto& request : Stage.Rpc.Requests)
        {
            EXPECT_EQ(request.Type, "ruvadi.protos.websocket.POIFactionBaseAttackMessageProto");
            auto parsed = POIFactionBaseAttackMessageProto::ParseFrom(request.Bytes);
            EXPECT_TRUE(parsed.HasValue());
            if (parsed)
                sent.push_back(*parsed);
        }
        return sent;
    }

    // The whole of one room fight as the runner calls it: two enemies appear, the player's side and the enemies are
    // hit, a second enemy wave and a player-side wave come in, and the fight ends.
    static void PlayOneFight(IVisualsGameMode& mode, bool won)
    {
        mode.OnCombatRunnerStart(kFriendlyActor);
        mode.OnVisualEnemyInit(1);
        mode.OnVisualEnemyInit(2);
        mode.OnNewWave(Wave(0, Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB));
        mode.OnResult(Hit(kFriendlyActor, 40, 10)); // the enemies hit the player: not reported
        mode.OnResult(Hit(1, 30, 5));
        mode.OnResult(Hit(2, 0, 0)); // a miss on an enemy is still reported
        mode.OnNewWave(Wave(1, Combat::CombatTeam::CCO_T_TEAMA));
        mode.OnNewWave(Wave(1, Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB));
        mode.OnCombatResolution(won);
    }

    Testing::PresentationStage Stage;
    std::shared_ptr<State::Rules::ValueCurveManager> Curves = std::make_shared<State::Rules::ValueCurveManager>();
};

struct Expected
{
    Op Operation;
    std::int32_t EnemyId = 0;
    std::int32_t HealthDamage = 0;
    std::int32_t ShieldDamage = 0;
};

void ExpectMessages(const std::vector<POIFactionBaseAttackMessageProto>& sent, const std::vector<Expected>& expected,
                    bool attacking)
{
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        SCOPED_TRACE(std::string("message ") + std::to_string(i));
        EXPECT_EQ(sent[i].Id, "base-50");
        EXPECT_EQ(sent[i].Operation, expected[i].Operation);
        ASSERT_TRUE(sent[i].AttackData.HasValue()) << "the attack data goes out also when all of it is 0";
        EXPECT_EQ(sent[i].AttackData->RoomId, 1) << "the room's index in its floor, not its id";
        EXPECT_EQ(sent[i].AttackData->EnemyId, expected[i].EnemyId);
        EXPECT_EQ(sent[i].AttackData->HealthDamage, expected[i].HealthDamage);
        EXPECT_EQ(sent[i].AttackData->ShieldDamage, expected[i].ShieldDamage);
        EXPECT_EQ(sent[i].AttackData->Attacking, attacking);
    }
}

TEST_F(FactionBaseGameModeTest, OneRoomFightIsReportedInTheOrderItRuns)
{
    struct Case
    {
        bool Attacking;
        bool Won;
        Expected Last;
    };
    const Case cases[] = {
        {true, true, {Op::POI_FB_ROOM_DEFEATED, 0, 250, 0}},
        {true, false, {Op::POI_FB_DISCONNECT}},
        {false, true, {Op::POI_FB_ROOM_DEFEATED, 0, 250, 0}},
        {false, false, {Op::POI_FB_DISCONNECT}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Attacking ? "attacking" : "defending") + (c.Won ? ", won" : ", lost"));
        Stage.Rpc.Requests.clear();
        auto mode = Mode(FactionBasePOIData{1, "base-50"}, c.Attacking);
        EXPECT_EQ(mode->IsAttacking, c.Attacking);
        PlayOneFight(*mode, c.Won);
        ExpectMessages(Sent(),
                       {{Op::POI_FB_JOIN},
                        {Op::POI_FB_ATTACK, 1, 0, 0},
                        {Op::POI_FB_ATTACK, 2, 0, 0},
                        {Op::POI_FB_ATTACK, 1, 30, 5},
                        {Op::POI_FB_ATTACK, 2, 0, 0},
                        {Op::POI_FB_ROOM_WAVE_DEFEATED},
                        c.Last},
                       c.Attacking);
    }
}

TEST_F(FactionBaseGameModeTest, AFightEndsOnceUntilTheNextRunnerStarts)
{
    auto mode = Mode(FactionBasePOIData{1, "base-50"}, true);
    mode->OnCombatRunnerStart(kFriendlyActor);
    mode->OnCombatResolution(false); // the enemies won
    mode->OnCombatResolution(false); // and the runner is disposed
    mode->OnCombatResolution(true);
    mode->OnCombatRunnerStart(kFriendlyActor); // the room fought again
    mode->OnCombatResolution(true);
    ExpectMessages(
        Sent(), {{Op::POI_FB_JOIN}, {Op::POI_FB_DISCONNECT}, {Op::POI_FB_JOIN}, {Op::POI_FB_ROOM_DEFEATED, 0, 250, 0}},
        true);
}

TEST_F(FactionBaseGameModeTest, WithoutPoiDataNothingIsSent)
{
    auto mode = Mode(std::nullopt, true);
    PlayOneFight(*mode, true);
    mode->OnCombatResolution(false);
    EXPECT_TRUE(Stage.Rpc.Requests.empty());
}

TEST_F(FactionBaseGameModeTest, AResultBeforeTheRunnerStartedIsNotReported)
{
    auto mode = Mode(FactionBasePOIData{1, "base-50"}, true);
    mode->OnResult(Hit(kFriendlyActor, 40, 10));
    EXPECT_TRUE(Stage.Rpc.Requests.empty())
        << "without the runner's sides a hit on the player could pass as the enemy's";
    mode->OnCombatRunnerStart(7);
    EXPECT_EQ(mode->FriendlyActorId(), 7);
    mode->OnResult(Hit(kFriendlyActor, 40, 10));
    ExpectMessages(Sent(), {{Op::POI_FB_JOIN}, {Op::POI_FB_ATTACK, kFriendlyActor, 40, 10}}, true);
}

TEST_F(FactionBaseGameModeTest, RepliesAndFailuresOnlyReachTheLog)
{
    auto mode = Mode(FactionBasePOIData{1, "base-50"}, true);
    EnemyPOIAttackResponseProto refusal;
    refusal.Response = EnemyPOIAttackResponse::POI_ATTACK_ERROR;
    Stage.Rpc.NextReply = refusal.ToByteArray();
    mode->OnCombatRunnerStart(kFriendlyActor);
    Stage.Rpc.NextReply.reset();
    Stage.Rpc.NextFails = true;
    mode->OnVisualEnemyInit(1);
    Stage.Rpc.NextFails = false;
    Stage.Rpc.RefuseToSend = true;
    mode->OnCombatResolution(true);
    EXPECT_EQ(Sent().size(), 2u) << "a refused send is logged and not retried";
    Stage.Rpc.RefuseToSend = false;
    {
        auto noRpc = Ruvadi::Core::Singleton<Network::IGameRpc>::Temp(std::shared_ptr<Network::IGameRpc>());
        EXPECT_NO_THROW(mode->OnVisualEnemyInit(2));
    }
    EXPECT_EQ(Sent().size(), 2u);
}

// A faction-base fight of one row: two character slots and the avatar, each slot drawn from the pool "Grunts".
class PooledRoomTest : public FactionBaseGameModeTest
{
protected:
    void SetUp() override
    {
        std::vector<Gmt::RuvadiGMTProto> templates;
        for (const char* name : {"Ace", "Bolt", "Cleo", "Dash"})
            templates.push_back(Envelope(std::string("CI_") + name,
                                         [&](Gmt::RuvadiGMTProto& e) { e.MutableCharacterInfo().Name = name; }));
        templates.push_back(Envelope("CP_Grunts",
                                     [](Gmt::RuvadiGMTProto& e)
                                     {
                                         auto& pool = e.MutableCharacterPool();
                                         for (const char* name : {"Ace", "Bolt", "Cleo", "Dash"})
                                         {
                                             auto& entry = pool.Pool.emplace_back();
                                             entry.RefCiCharacter = name;
                                             entry.Weight = 1;
                                             entry.VersionTag = Combat::CharacterVersionTags::CCO_NPC;
                                         }
                                     }));
        templates.push_back(Envelope("CCOEP_Streets",
                                     [](Gmt::RuvadiGMTProto& e)
                                     {
                                         auto& entry = e.MutableEnvironmentPool().Pool.emplace_back();
                                         entry.RefEnvEnvironmentName = "Alley";
                                         entry.Weight = 1;
                                     }));
        templates.push_back(Envelope("ENV_Alley", [](Gmt::RuvadiGMTProto& e) { e.MutableEnvironmentProto(); }));
        templates.push_back(
            Envelope("ENCO_FB_Room", [](Gmt::RuvadiGMTProto& e) { e.MutableEncounterCombat() = Encounter("Grunts"); }));
        templates.push_back(
            Envelope("ENC_FB_Named", [](Gmt::RuvadiGMTProto& e) { e.MutableEncounter().SetRefEncoCombat("FB_Room"); }));
        templates.push_back(Envelope("ENC_FB_Rescue", [](Gmt::RuvadiGMTProto& e)
                                     { e.MutableEncounter().SetRefRrRiftRescue("FB_Room"); }));
        templates.push_back(Envelope("ENCO_FB_Broken", [](Gmt::RuvadiGMTProto& e)
                                     { e.MutableEncounterCombat() = Encounter("NoSuchPool"); }));
        Stage.SetTemplates(std::move(templates));
    }

    static Gmt::EncounterCombatProto Encounter(const std::string& pool)
    {
        Gmt::EncounterCombatProto encounter;
        auto& details = encounter.EncounterDetails.Mutable();
        details.EncounterCombatType = Gmt::EncounterCombatType::CCO_ECT_FACTION_BASE;
        details.RefCcoepEnvironmentPool = "Streets";
        auto& row = details.EnemyDetailsWaves.emplace_back().Rows.emplace_back();
        for (int i = 0; i < 3; ++i)
        {
            auto& actor = row.Actors.emplace_back();
            actor.RefCpCharacterPool = pool;
            actor.LevelDifficulty.Mutable().MutableRandomFromRange().MinLevel = 2;
            actor.LevelDifficulty.Mutable().MutableRandomFromRange().MaxLevel = 8;
        }
        return encounter;
    }

    static Combat::CombatCoreDataProto Fight()
    {
        Combat::CombatCoreDataProto fight;
        auto& row = fight.TeamB.emplace_back().Rows.emplace_back();
        for (int i = 0; i < 3; ++i)
        {
            auto& wrapper = row.Actor.emplace_back().CharacterData.emplace_back();
            wrapper.MutableCharacter().RefCcocCharacterId = "Template";
            wrapper.CharacterLevel.Mutable().SetCharacterLevel(1);
        }
        return fight;
    }

    static std::vector<std::string> Enemies(const Combat::CombatCoreDataProto& fight)
    {
        std::vector<std::string> enemies;
        for (const auto& actor : fight.TeamB.at(0).Rows.at(0).Actor)
            enemies.push_back(actor.CharacterData.at(0).Character().RefCcocCharacterId + "@" +
                              std::to_string(actor.CharacterData.at(0).CharacterLevel->CharacterLevel()));
        return enemies;
    }

    std::vector<std::string> Drawn(std::int32_t seed, std::string encounterId = "FB_Room")
    {
        auto room = Room(250, seed);
        room.EncounterId = std::move(encounterId);
        auto fight = Fight();
        Mode(FactionBasePOIData{0, "base-50"}, true, room)->OnCcodInjection(fight);
        return Enemies(fight);
    }
};

TEST_F(PooledRoomTest, TheSameSeedGivesTheSameEnemies)
{
    const auto first = Drawn(77);
    EXPECT_EQ(Drawn(77), first) << "every player of the room meets the same enemies";
    for (const auto& enemy : first)
        EXPECT_NE(enemy.rfind("Template", 0), 0u) << enemy << ": every slot is drawn from the pool";
    bool another = false;
    for (std::int32_t seed = 1; seed < 20 && !another; ++seed)
        another = Drawn(seed) != first;
    EXPECT_TRUE(another) << "the seed chooses the enemies";
    EXPECT_TRUE(Stage.Rpc.Requests.empty()) << "drawing sends nothing";
}

TEST_F(PooledRoomTest, ARoomNamingItsEncounterDrawsFromThatEncountersCombat)
{
    EXPECT_EQ(Drawn(77, "FB_Named"), Drawn(77)) << "the encounter's combat template supplies the pools";
    EXPECT_EQ(Drawn(77, "FB_Rescue"), Enemies(Fight())) << "an encounter of another kind has no pools";
}

TEST_F(PooledRoomTest, AMissingEncounterOrBrokenPoolsLeaveTheFightAsItWas)
{
    const auto untouched = Enemies(Fight());
    EXPECT_EQ(Drawn(77, "NoSuchEncounter"), untouched);
    EXPECT_EQ(Drawn(77, "FB_Broken"), untouched)
        << "a pool template that is missing throws inside; the fight stays whole";

    auto fight = Fight();
    FactionBaseGameMode noTemplates(nullptr, "FB_Room", 77, 9, Curves, std::nullopt, Room(), true);
    noTemplates.OnCcodInjection(fight);
    EXPECT_EQ(Enemies(fight), untouched);
    EXPECT_EQ(noTemplates.GmtManager(), nullptr);
    EXPECT_EQ(noTemplates.PlayerLevel(), 9);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
