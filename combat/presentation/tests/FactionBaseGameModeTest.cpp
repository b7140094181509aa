// The faction-base room fight: what it reports to the server as the fight runs, for an attacker and a defender,
// with and without a POI to report for, and the enemies it draws from the encounter's pools with the room's seed.

#include "combat/presentation/FactionBaseGameMode.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/presentation/tests/PresentationTestKit.h"
#include "core/tests/LogCapture.h"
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

// The actor id handed over as the player's side when the runner starts. Hits on this id are not
// reported, while hits on other ids are.
constexpr std::int32_t kFriendlyActor = 0;

// The id 3 differs from the room index 1 used in the POI data, so a message carrying the id by
// mistake fails the comparison. The value 250 comes back as the health damage of the room-defeated
// message.
Protos::FactionBaseRoom Room(std::int32_t value = 250, std::int32_t seed = 77)
{
    Protos::FactionBaseRoom room;
    room.Id = 3;
    room.Value = value;
    room.RngSeedHash = seed;
    room.EncounterId = "FB_Room";
    return room;
}

// A result aimed at the given actor. The tests vary just the target and the two damage amounts;
// the other arguments stay fixed.
Core::Result Hit(int target, int damage, int shieldDamage)
{
    Core::Result result(5, target, Combat::CCOTaskType{}, 1, 0, 0, {});
    result.SetDamage(damage);
    result.SetShieldDamage(shieldDamage);
    return result;
}

// Number and team are what the tests vary, because a report depends on whose wave comes in and
// whether an enemy wave came before it.
Core::EventNewWave Wave(int number, Combat::CombatTeam team)
{
    return Core::EventNewWave(number, 3, team, nullptr, {}, {}, nullptr);
}

// The stage's Rpc records the requests a game mode sends, and the tests judge the mode mainly by
// that record. It lives as long as the fixture, so a test that loops over cases has to clear it
// for each one.
class FactionBaseGameModeTest : public testing::Test
{
protected:
    std::shared_ptr<FactionBaseGameMode> Mode(std::optional<FactionBasePOIData> poi, bool attacking,
                                              Protos::FactionBaseRoom room = Room())
    {
        // The encounter id and the seed are taken from the room, so the mode and its room cannot
        // disagree here. The 9 is the player level that PlayerLevel() returns. An empty poi gives
        // a mode that reports nothing.
        return std::make_shared<FactionBaseGameMode>(Stage.Gmt, room.EncounterId, room.RngSeedHash, 9, Curves,
                                                     std::move(poi), room, attacking);
    }

    std::vector<POIFactionBaseAttackMessageProto> Sent() const
    {
        std::vector<POIFactionBaseAttackMessageProto> sent;
        // These are EXPECT checks because the fatal ASSERT forms need a function returning void. A
        // request that fails to parse is left out, so the count checked by the callers comes up
        // short as well.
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
        // Starting the runner sends the join, and each enemy whose visuals are set up then adds an
        // attack message with zero damage.
        mode.OnCombatRunnerStart(kFriendlyActor);
        mode.OnVisualEnemyInit(1);
        mode.OnVisualEnemyInit(2);
        // The first enemy wave sends nothing, as no wave has been beaten yet. The enemy wave
        // numbered 1 further down is the one that reports a defeated wave.
        mode.OnNewWave(Wave(0, Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB));
        mode.OnResult(Hit(kFriendlyActor, 40, 10)); // the enemies hit the player: not reported
        mode.OnResult(Hit(1, 30, 5));
        mode.OnResult(Hit(2, 0, 0)); // a miss on an enemy is still reported
        // Carries the same number 1 as the enemy wave after it. The expected list holds a single
        // wave-defeated message, so a mode that looked at the number and ignored the team would
        // send one too many.
        mode.OnNewWave(Wave(1, Combat::CombatTeam::CCO_T_TEAMA));
        mode.OnNewWave(Wave(1, Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB));
        mode.OnCombatResolution(won);
    }

    Testing::PresentationStage Stage;
    std::shared_ptr<State::Rules::ValueCurveManager> Curves = std::make_shared<State::Rules::ValueCurveManager>();
};

// The figures default to 0, so an entry such as {Op::POI_FB_JOIN} stands for a message whose enemy
// and damage fields are all 0.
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
    // Must be fatal, since the loop indexes expected by the position in sent. It leaves this
    // helper only; the calling test carries on.
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        SCOPED_TRACE(std::string("message ") + std::to_string(i));
        EXPECT_EQ(sent[i].Id, "base-50");
        EXPECT_EQ(sent[i].Operation, expected[i].Operation);
        // Also fatal, because the lines below read through AttackData.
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
    // Attacking or defending changes no operation, just the flag in the messages. The outcome
    // decides the last one: a win reports the room defeated with its value of 250, a loss reports
    // a disconnect with zeros.
    const Case cases[] = {
        {true, true, {Op::POI_FB_ROOM_DEFEATED, 0, 250, 0}},
        {true, false, {Op::POI_FB_DISCONNECT}},
        {false, true, {Op::POI_FB_ROOM_DEFEATED, 0, 250, 0}},
        {false, false, {Op::POI_FB_DISCONNECT}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Attacking ? "attacking" : "defending") + (c.Won ? ", won" : ", lost"));
        // The record is shared by the four cases; without this the second case would also see the
        // seven messages of the first.
        Stage.Rpc.Requests.clear();
        // The 1 is the room's index that the messages carry as RoomId, and "base-50" is the id
        // they are sent for.
        auto mode = Mode(FactionBasePOIData{1, "base-50"}, c.Attacking);
        EXPECT_EQ(mode->IsAttacking, c.Attacking);
        PlayOneFight(*mode, c.Won);
        // Seven messages come from ten hook calls. The opening enemy wave, the hit on the player
        // and the player-side wave leave no trace.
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
    // Both repeats are swallowed, even the one that claims a win after the loss. Starting the
    // runner again is what allows another ending, so six calls give four messages.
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
    // A loss after the win is tried as well, so neither kind of ending slips through without POI
    // data.
    mode->OnCombatResolution(false);
    EXPECT_TRUE(Stage.Rpc.Requests.empty());
}

TEST_F(FactionBaseGameModeTest, AResultBeforeTheRunnerStartedIsNotReported)
{
    auto mode = Mode(FactionBasePOIData{1, "base-50"}, true);
    mode->OnResult(Hit(kFriendlyActor, 40, 10));
    EXPECT_TRUE(Stage.Rpc.Requests.empty())
        << "without the runner's sides a hit on the player could pass as the enemy's";
    // With 7 as the player's side, actor 0 counts as an enemy. The same hit that was dropped
    // before the start is now reported with its 40 and 10, so the side comes from the runner and
    // not from a fixed id.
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
    // Cleared so that the following request meets the failure alone and not the refusal reply as
    // well.
    Stage.Rpc.NextReply.reset();
    Stage.Rpc.NextFails = true;
    mode->OnVisualEnemyInit(1);
    Stage.Rpc.NextFails = false;
    // A refused send is not recorded. The two entries counted below are the join, answered with an
    // error, and the first enemy's message, whose call failed.
    Stage.Rpc.RefuseToSend = true;
    mode->OnCombatResolution(true);
    EXPECT_EQ(Sent().size(), 2u) << "a refused send is logged and not retried";
    Stage.Rpc.RefuseToSend = false;
    {
        // Installs an empty pointer as the service for this block only; the previous one returns
        // when noRpc goes out of scope. The mode must cope with having no service at all.
        auto noRpc =
            Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Temp(std::shared_ptr<Platform::Network::IGameRpc>());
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
        // Template ids are a type prefix plus a name, and references use the bare name: a room
        // naming FB_Named goes through ENC_FB_Named to ENCO_FB_Room, then to CP_Grunts and the
        // four CI_ characters. A reference without its matching envelope is what makes an
        // encounter broken here.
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
                                         // A single entry, so the environment has one possible
                                         // outcome and the enemies are what varies between seeds.
                                         auto& entry = e.MutableEnvironmentPool().Pool.emplace_back();
                                         entry.RefEnvEnvironmentName = "Alley";
                                         entry.Weight = 1;
                                     }));
        templates.push_back(Envelope("ENV_Alley", [](Gmt::RuvadiGMTProto& e) { e.MutableEnvironmentProto(); }));
        templates.push_back(
            Envelope("ENCO_FB_Room", [](Gmt::RuvadiGMTProto& e) { e.MutableEncounterCombat() = Encounter("Grunts"); }));
        templates.push_back(
            Envelope("ENC_FB_Named", [](Gmt::RuvadiGMTProto& e) { e.MutableEncounter().SetRefEncoCombat("FB_Room"); }));
        // Refers to the same name FB_Room, but through the rift-rescue field instead of the combat
        // one, so the combat encounter must not be picked up from it.
        templates.push_back(Envelope("ENC_FB_Rescue", [](Gmt::RuvadiGMTProto& e)
                                     { e.MutableEncounter().SetRefRrRiftRescue("FB_Room"); }));
        // The encounter itself exists, but there is no CP_NoSuchPool, so the failure comes at the
        // pool and not at the lookup of the encounter.
        templates.push_back(Envelope("ENCO_FB_Broken", [](Gmt::RuvadiGMTProto& e)
                                     { e.MutableEncounterCombat() = Encounter("NoSuchPool"); }));
        Stage.SetTemplates(std::move(templates));
    }

    static Gmt::EncounterCombatProto Encounter(const std::string& pool)
    {
        // One wave with one row of three actors, the same shape as Fight below, so each pool slot
        // has an actor to fill. Change both together.
        Gmt::EncounterCombatProto encounter;
        auto& details = encounter.EncounterDetails.Mutable();
        details.EncounterCombatType = Gmt::EncounterCombatType::CCO_ECT_FACTION_BASE;
        details.RefCcoepEnvironmentPool = "Streets";
        auto& row = details.EnemyDetailsWaves.emplace_back().Rows.emplace_back();
        for (int i = 0; i < 3; ++i)
        {
            auto& actor = row.Actors.emplace_back();
            actor.RefCpCharacterPool = pool;
            // The range starts at 2, above the level 1 that Fight gives its actors, so a drawn
            // enemy differs from the untouched one in level as well as in name.
            actor.LevelDifficulty.Mutable().MutableRandomFromRange().MinLevel = 2;
            actor.LevelDifficulty.Mutable().MutableRandomFromRange().MaxLevel = 8;
        }
        return encounter;
    }

    static Combat::CombatCoreDataProto Fight()
    {
        // The fight before any drawing: three actors that read "Template@1" through Enemies.
        // Finding that text afterwards means the slot was left alone.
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
        // Writes each actor as name and level, so an Ace of level 5 becomes "Ace@5" and two
        // line-ups compare as plain lists. It reads the first row of the first wave, and at()
        // throws if that is absent.
        std::vector<std::string> enemies;
        for (const auto& actor : fight.TeamB.at(0).Rows.at(0).Actor)
            enemies.push_back(actor.CharacterData.at(0).Character().RefCcocCharacterId + "@" +
                              std::to_string(actor.CharacterData.at(0).CharacterLevel->CharacterLevel()));
        return enemies;
    }

    std::vector<std::string> Drawn(std::int32_t seed, std::string encounterId = "FB_Room")
    {
        // Each call builds a new room, fight and game mode, so equal results for equal seeds
        // cannot come from state kept between draws. If nothing can be drawn, the three
        // "Template@1" entries come back.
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
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the name does not begin with "Template".
    for (const auto& enemy : first)
        EXPECT_NE(enemy.rfind("Template", 0), 0u) << enemy << ": every slot is drawn from the pool";
    // One other seed might happen to draw the same three enemies, so seeds 1 to 19 are tried and
    // the loop stops at the first that differs.
    bool another = false;
    for (std::int32_t seed = 1; seed < 20 && !another; ++seed)
        another = Drawn(seed) != first;
    EXPECT_TRUE(another) << "the seed chooses the enemies";
    EXPECT_TRUE(Stage.Rpc.Requests.empty()) << "drawing sends nothing";
}

TEST_F(PooledRoomTest, ARoomNamingItsEncounterDrawsFromThatEncountersCombat)
{
    EXPECT_EQ(Drawn(77, "FB_Named"), Drawn(77)) << "the encounter's combat template supplies the pools";
    // The actors come back as they went in, which is the expected outcome for this kind of
    // encounter.
    EXPECT_EQ(Drawn(77, "FB_Rescue"), Enemies(Fight())) << "an encounter of another kind has no pools";
}

TEST_F(PooledRoomTest, ARoomWhoseEnemiesCannotBeDrawnIsNotFoughtAndNothingIsReported)
{
    struct Case
    {
        const char* Name;
        std::string EncounterId;
        bool WithTemplates;
        const char* Reason; // in the failure and the error line
    };
    // Each reason has to turn up both in InjectionFailure and in a log line. The cases stop at
    // different points: no such encounter, an encounter whose pool is missing, and no template
    // store to look in.
    const Case cases[] = {
        {"missing combat encounter", "NoSuchEncounter", true, "No combat encounter NoSuchEncounter"},
        {"missing pool template", "FB_Broken", true, "The pools of FB_Broken cannot be drawn from"},
        {"no template store", "FB_Room", false, "the enemies of FB_Room cannot be drawn"},
    };
    const auto untouched = Enemies(Fight());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Created anew for each case, so a line logged by an earlier one cannot satisfy the check.
        Ruvadi::Core::Testing::LogCapture log;
        auto room = Room(250, 77);
        room.EncounterId = c.EncounterId;
        // POI data is given on purpose: without it nothing would be sent anyway, and the empty
        // record at the end would prove nothing about the failed draw.
        FactionBaseGameMode mode(c.WithTemplates ? Stage.Gmt : nullptr, c.EncounterId, 77, 9, Curves,
                                 FactionBasePOIData{0, "base-50"}, room, true);
        auto fight = Fight();
        EXPECT_NO_THROW(mode.OnCcodInjection(fight)) << "nothing escapes the fight's build";
        EXPECT_EQ(Enemies(fight), untouched) << "the fight is left whole";
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(mode.InjectionFailure().has_value());
        EXPECT_NE(mode.InjectionFailure()->find(c.Reason), std::string::npos) << *mode.InjectionFailure();
        bool logged = false;
        for (const auto& line : log.Texts())
            logged = logged || line.find(c.Reason) != std::string::npos;
        EXPECT_TRUE(logged) << "the error names the encounter";

        // A caller that plays it anyway reports nothing for the room: its enemies are not the room's.
        PlayOneFight(mode, true);
        EXPECT_TRUE(Stage.Rpc.Requests.empty());
    }
}

TEST_F(PooledRoomTest, ADrawnRoomHasNoFailureAndABrokenOneHasItsOwn)
{
    auto room = Room(250, 77);
    FactionBaseGameMode mode(Stage.Gmt, "FB_Room", 77, 9, Curves, FactionBasePOIData{0, "base-50"}, room, true);
    auto fight = Fight();
    mode.OnCcodInjection(fight);
    EXPECT_FALSE(mode.InjectionFailure().has_value());
    EXPECT_NE(Enemies(fight), Enemies(Fight()));
    // The room still names FB_Room while the constructor is given FB_Broken, so the failure shows
    // that the separate argument decides which encounter is drawn. The failure belongs to this
    // object; the mode drawn above keeps none.
    FactionBaseGameMode broken(Stage.Gmt, "FB_Broken", 77, 9, Curves, std::nullopt, room, true);
    auto other = Fight();
    broken.OnCcodInjection(other);
    ASSERT_TRUE(broken.InjectionFailure().has_value());
    // A mode can be built and asked for its level without a template store; the store matters once
    // enemies are to be drawn.
    EXPECT_EQ(FactionBaseGameMode(nullptr, "FB_Room", 77, 9, Curves, std::nullopt, Room(), true).PlayerLevel(), 9);
}

// Plays a room fight through a game mode the way the combat runner drives its hooks: the data prepared (a fight
// the game mode cannot make is never started), the runner started, each wave's enemies' visuals set up as the wave
// comes in, the simulation's results, and the end: a loss at once when the enemies win, a win when the victory
// sequence ends, and a loss when the runner goes before the fight was resolved.
class ScriptedRoomRunner
{
public:
    // One entry of a script. What decides which of the other fields are read, and the rest keep
    // their defaults. The helpers below fill it by position, so reordering the fields would
    // silently change their meaning where the types still fit.
    struct Step
    {
        enum class Kind
        {
            Wave,   // a wave of Team comes in; an enemy wave brings the visuals of Enemies
            Result, // a simulation result
            EnemiesWin,
            VictoryShown,
            Dispose,
        };
        Kind What;
        Combat::CombatTeam Team = Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB;
        std::int32_t WaveNumber = 0;
        std::vector<std::int32_t> Enemies = {};
        std::int32_t Target = 0;
        std::int32_t Damage = 0;
        std::int32_t ShieldDamage = 0;
    };

    // False when the fight was not started: the game mode could not make its data.
    static bool Play(IVisualsGameMode& mode, Combat::CombatCoreDataProto data, const std::vector<Step>& script)
    {
        // The data was taken by value, so the draw changes this copy and not the caller's fight.
        mode.OnCcodInjection(data);
        // Has to come before the runner is started, because that start sends the join. Returning
        // here keeps the server from hearing of a fight that will not take place.
        if (mode.InjectionFailure())
            return false;
        mode.OnCharacterSelect(data);
        mode.OnCombatRunnerStart(kFriendlyActor);
        // Remembers that an ending was already given, so disposing of the runner after a win or a
        // loss does not add a loss on top.
        bool resolved = false;
        for (const auto& step : script)
            switch (step.What)
            {
            case Step::Kind::Wave:
                // The wave is announced before its enemies are set up, so the defeat of the
                // previous wave is reported ahead of the first message about a new enemy.
                mode.OnNewWave(Wave(step.WaveNumber, step.Team));
                for (const auto enemy : step.Enemies)
                    mode.OnVisualEnemyInit(enemy);
                break;
            case Step::Kind::Result:
                mode.OnResult(Hit(step.Target, step.Damage, step.ShieldDamage));
                break;
            case Step::Kind::EnemiesWin:
                resolved = true;
                mode.OnCombatResolution(false);
                break;
            case Step::Kind::VictoryShown:
                resolved = true;
                mode.OnCombatResolution(true);
                break;
            case Step::Kind::Dispose:
                // A script that reaches this without an ending is a player quitting, which the
                // mode is told as a loss.
                if (!resolved)
                    mode.OnCombatResolution(false);
                // Disposal ends the play, and steps after it are not run. A script without this
                // step simply runs out, and an unfinished fight then gets no ending.
                return true;
            }
        return true;
    }
};

using Kind = ScriptedRoomRunner::Step::Kind;
using ScriptStep = ScriptedRoomRunner::Step;

// The enemy ids are moved into the step and become one OnVisualEnemyInit call each, after the wave
// itself.
ScriptStep EnemyWave(std::int32_t number, std::vector<std::int32_t> enemies)
{
    return {Kind::Wave, Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, number, std::move(enemies)};
}

ScriptStep PlayerWave(std::int32_t number)
{
    return {Kind::Wave, Combat::CombatTeam::CCO_T_TEAMA, number, {}};
}

ScriptStep HitOn(std::int32_t target, std::int32_t damage, std::int32_t shieldDamage)
{
    // The team, wave number and enemy list are just placeholders to reach the last three fields by
    // position; a result step does not read them.
    return {Kind::Result, {}, 0, {}, target, damage, shieldDamage};
}

TEST_F(PooledRoomTest, ARoomFightDrivenByTheRunnerIsReportedInTheOrderItRuns)
{
    // Two enemy waves: enemies 1 and 2, then 3; the player's side is hit once and misses once.
    const std::vector<ScriptStep> fight = {
        PlayerWave(0),  EnemyWave(0, {1, 2}), HitOn(1, 30, 5), HitOn(kFriendlyActor, 12, 3),
        HitOn(2, 0, 0), EnemyWave(1, {3}),    HitOn(3, 50, 0), PlayerWave(1),
    };
    // The join comes from the start of the runner. The two player-side waves and the hit on the
    // player add nothing, and the wave of enemy 3 gives two messages: the first wave defeated,
    // then the new enemy with zeros.
    const std::vector<Expected> opening = {{Op::POI_FB_JOIN},
                                           {Op::POI_FB_ATTACK, 1, 0, 0},
                                           {Op::POI_FB_ATTACK, 2, 0, 0},
                                           {Op::POI_FB_ATTACK, 1, 30, 5},
                                           {Op::POI_FB_ATTACK, 2, 0, 0},
                                           {Op::POI_FB_ROOM_WAVE_DEFEATED},
                                           {Op::POI_FB_ATTACK, 3, 0, 0},
                                           {Op::POI_FB_ATTACK, 3, 50, 0}};
    struct Case
    {
        const char* Name;
        bool Attacking;
        std::vector<ScriptStep> End;
        Expected Last;
    };
    // Quitting and losing end in the same disconnect by different routes: the loss comes from the
    // enemies winning and the later disposal stays silent, while on quitting the disposal itself
    // gives the loss.
    const Case cases[] = {
        {"attacking, won", true, {{Kind::VictoryShown}, {Kind::Dispose}}, {Op::POI_FB_ROOM_DEFEATED, 0, 250, 0}},
        {"attacking, lost", true, {{Kind::EnemiesWin}, {Kind::Dispose}}, {Op::POI_FB_DISCONNECT}},
        {"attacking, quit", true, {{Kind::Dispose}}, {Op::POI_FB_DISCONNECT}},
        {"defending, won", false, {{Kind::VictoryShown}, {Kind::Dispose}}, {Op::POI_FB_ROOM_DEFEATED, 0, 250, 0}},
        {"defending, lost", false, {{Kind::EnemiesWin}, {Kind::Dispose}}, {Op::POI_FB_DISCONNECT}},
        {"defending, quit", false, {{Kind::Dispose}}, {Op::POI_FB_DISCONNECT}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Stage.Rpc.Requests.clear();
        FactionBaseGameMode mode(Stage.Gmt, "FB_Room", 77, 9, Curves, FactionBasePOIData{1, "base-50"}, Room(),
                                 c.Attacking);
        // A copy for each case, since the ending is appended to it and the shared steps must stay
        // as they are for the next one.
        auto script = fight;
        script.insert(script.end(), c.End.begin(), c.End.end());
        ASSERT_TRUE(ScriptedRoomRunner::Play(mode, Fight(), script));
        auto expected = opening;
        expected.push_back(c.Last);
        ExpectMessages(Sent(), expected, c.Attacking);
    }
}

TEST_F(PooledRoomTest, ARoomWithoutItsCombatEncounterIsNeverStarted)
{
    auto room = Room();
    room.EncounterId = "NoSuchEncounter";
    FactionBaseGameMode mode(Stage.Gmt, room.EncounterId, 77, 9, Curves, FactionBasePOIData{1, "base-50"}, room, true);
    // The script holds a wave and a victory that would both lead to reports, and POI data is
    // present. Play gives up after the failed draw, before the first step, so the empty record
    // below is due to that alone.
    EXPECT_FALSE(ScriptedRoomRunner::Play(mode, Fight(), {EnemyWave(0, {1}), {Kind::VictoryShown}}));
    EXPECT_TRUE(Stage.Rpc.Requests.empty()) << "not even the join";
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
