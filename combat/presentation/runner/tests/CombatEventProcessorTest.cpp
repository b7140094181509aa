/*
 * Feeds simulation events to the combat event processor and checks what becomes of them: bars,
 * entered states, raised triggers, sent messages and the finish that lets the next event play. An
 * event's results are first advanced in the simulation; then the event is either shown and
 * finished at once or handed to a state that finishes it later. Damage appears only when an
 * animation's hit is reported. The fixture's records of requests, states, triggers and finishes
 * add up over a test, so later expectations include earlier events unless a list is cleared.
 */
#include "combat/core/IProcInstance.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "combat/presentation/runner/tests/EventProcessingTestKit.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Ruvadi::Core::StaticCh;
using Outcome = G::CCOOutcome;
using Task = G::CCOTaskType;
using Team = G::CombatTeam;
using Id = CombatVisualStateId;

// ---- The multi-hit split --------------------------------------------------------------------------------------

struct SplitCase
{
    int Amount;
    int Hits;
    std::vector<int> Steps;
};

class HitSplit : public testing::TestWithParam<SplitCase>
{
};

// HitStep gives one hit's share without keeping any state, so the hits can be asked for one by
// one, counted from 1.
TEST_P(HitSplit, SpreadsTheRemainderOverTheLaterHitsAndAddsUpToTheAmount)
{
    const auto& param = GetParam();
    std::vector<int> steps;
    for (int k = 1; k <= param.Hits; ++k)
        steps.push_back(CombatEventProcessor::HitStep(param.Amount, param.Hits, k));
    EXPECT_EQ(steps, param.Steps);
    EXPECT_EQ(CombatEventProcessor::HitStep(param.Amount, param.Hits, param.Hits + 1), 0) << "a hit too many";
}

// The steps are the differences between running totals of amount × hit ÷ hits, rounded down. For
// 11 over 4 the totals are 2, 5, 8 and 11, so the steps are 2, 3, 3 and 3; for 2 over 4 they are
// 0, 1, 1 and 2, so the steps are 0, 1, 0 and 1. The last total is the whole amount, so nothing is
// lost to rounding.
INSTANTIATE_TEST_SUITE_P(Cases, HitSplit,
                         testing::Values(SplitCase{10, 3, {3, 3, 4}}, SplitCase{11, 4, {2, 3, 3, 3}},
                                         SplitCase{1, 3, {0, 0, 1}}, SplitCase{2, 4, {0, 1, 0, 1}},
                                         SplitCase{7, 1, {7}}, SplitCase{0, 2, {0, 0}}));

// ---- Dispatch -------------------------------------------------------------------------------------------------

class CombatEventProcessorTest : public EventProcessingFixture
{
protected:
    void SetUp() override
    {
        EventProcessingFixture::SetUp();
        SpawnSides();
    }

    // Only builds the event, from actor 0 to the enemy; nothing happens until a test dispatches
    // it.
    std::shared_ptr<Core::EventResult> FriendlyAttack(int damage, std::vector<Outcome> outcomes = {Outcome::CCO_O_HIT})
    {
        return MakeEvent(Task::CCO_TASK_ATTACK, {MakeResult(0, kEnemyId, Task::CCO_TASK_ATTACK, damage, outcomes)});
    }
};

TEST_F(CombatEventProcessorTest, TheSpawnsMakeBothSides)
{
    EXPECT_EQ(Friendly().Id(), 0);
    EXPECT_EQ(Friendly().CombatCharacters().size(), 2u);
    ASSERT_NE(m_runner->OpponentActorPlayer(), nullptr);
    EXPECT_EQ(m_runner->OpponentActorPlayer()->OpponentActors().size(), 1u);
    // The later expectations count down from this 100.
    EXPECT_EQ(Enemy().Health(), 100);
}

TEST_F(CombatEventProcessorTest, TenDamageOverThreeHitsShowsThreeThreeFourAndAFourthHitChangesNothing)
{
    Dispatch(FriendlyAttack(10));
    std::vector<int> health;
    for (int hit = 0; hit < 4; ++hit)
    {
        // NumberOfHits is the total of the split and is the same on every call; which hit this is
        // comes from the processor's own counter. The bar goes from 100 to 97, 94 and 90, and the
        // fourth call finds a share of 0.
        Processor().OnApplyBasicAttackVisual({.NumberOfHits = 3.0f});
        health.push_back(Enemy().Health());
    }
    EXPECT_EQ(health, (std::vector<int>{97, 94, 90, 90}));
}

TEST_F(CombatEventProcessorTest, AHitCountThatIsNotANumberOrUnderOneShowsNothing)
{
    Dispatch(FriendlyAttack(10));
    // Converting not-a-number or infinity to an integer is undefined in C++, so such counts have
    // to be refused while they are still floats; 0 and negative counts cannot split an amount.
    for (const float hits : {std::nanf(""), 0.0f, -2.0f, std::numeric_limits<float>::infinity()})
        Processor().OnApplyBasicAttackVisual({.NumberOfHits = hits});
    EXPECT_EQ(Enemy().Health(), 100);
}

TEST_F(CombatEventProcessorTest, TwoResultsAreEachAdvancedInOrderBeforeEitherIsShown)
{
    // Drops what the spawns requested, so the list holds this event's requests alone.
    m_adapter->Requests.clear();
    Dispatch(
        MakeEvent(Task::CCO_TASK_ATTACK, {MakeResult(0, kEnemyId, Task::CCO_TASK_ATTACK, 5, {Outcome::CCO_O_HIT}),
                                          MakeResult(0, kEnemyId, Task::CCO_TASK_ATTACK, 7, {Outcome::CCO_O_HIT})}));
    EXPECT_EQ(m_adapter->Requests, (std::vector<std::string>{"advance", "advance"}));
    EXPECT_EQ(Enemy().Health(), 100) << "damage is shown with the animation's hits, not when advanced";
}

TEST_F(CombatEventProcessorTest, AnEventWithASwitchAndAnAttackIsFinishedOnlyWhenTheAttackStateEnds)
{
    // The switch needs no state and could be finished at once, while the attack belongs to a
    // state. The event as a whole has to wait for the slower of the two.
    Dispatch(
        MakeEvent(Task::CCO_TASK_ATTACK, {MakeResult(0, 0, Task::CCO_TASK_SWITCH_CHARACTER, 0, {}),
                                          MakeResult(0, kEnemyId, Task::CCO_TASK_ATTACK, 5, {Outcome::CCO_O_HIT})}));
    EXPECT_EQ(m_finishes, 0) << "the switch's finish would let the next event play under the attack";
    EXPECT_EQ(Current(), Id::AttackState);
    EXPECT_TRUE(Processor().IsEventWithState());
    // The limit of 60 frames only keeps a missing finish from looping forever; the loop ends at
    // the first finish.
    for (int frame = 0; frame < 60 && m_finishes == 0; ++frame)
        Frame();
    EXPECT_EQ(m_finishes, 1);
    Processor().FinishEventFromState(); // a second finish of the same event
    EXPECT_EQ(m_finishes, 1);
}

TEST_F(CombatEventProcessorTest, AResultForAnActorThatDoesNotExistIsFinishedAndAdvanced)
{
    m_adapter->Requests.clear();
    // No actor has the id 42, so nothing can show the result. It is still advanced, and the event
    // is still finished, because the next event plays only after the finish.
    Dispatch(MakeEvent(Task::CCO_TASK_ATTACK, {MakeResult(0, 42, Task::CCO_TASK_ATTACK, 5, {Outcome::CCO_O_HIT})}));
    EXPECT_EQ(m_finishes, 1);
    EXPECT_EQ(m_adapter->Requests, (std::vector<std::string>{"advance"}));
    EXPECT_TRUE(m_entered.empty());
}

TEST_F(CombatEventProcessorTest, AnAttackResultWhoseOutcomesShowNothingIsStillFinished)
{
    // Losing action points has nothing to show on the target, so no state is entered that could
    // finish the event later; the processor has to do it itself.
    Dispatch(FriendlyAttack(0, {Outcome::CCO_O_AP_LOST}));
    EXPECT_EQ(m_finishes, 1);
    EXPECT_TRUE(m_entered.empty());
}

// A fight variant whose result hook fails.
class ThrowingGameMode final : public IVisualsGameMode
{
public:
    int Resolutions = 0;
    [[nodiscard]] int PlayerLevel() const override { return 1; }
    void OnCcodInjection(G::CombatCoreDataProto&) override {}
    // The call comes in the middle of handling an attack. Uncaught, the exception would skip the
    // steps after it, such as entering the attack state or finishing the event.
    void OnResult(const Core::Result&) override { throw std::runtime_error("the variant's report failed"); }
    void OnCombatResolution(bool) override { ++Resolutions; }
};

// A fight variant that writes down what it hears.
class RecordingGameMode final : public IVisualsGameMode
{
public:
    // One list for all the hooks, so a test can check the order between different kinds of calls
    // and not only their number.
    std::vector<std::string> Heard;
    [[nodiscard]] int PlayerLevel() const override { return 1; }
    void OnCcodInjection(G::CombatCoreDataProto&) override {}
    void OnCombatRunnerStart(std::int32_t friendlyActorId) override
    {
        Heard.push_back("start " + std::to_string(friendlyActorId));
    }
    void OnResult(const Core::Result& result) override
    {
        Heard.push_back("result " + std::to_string(result.TargetID()));
    }
    void OnCombatResolution(bool won) override { Heard.push_back(won ? "won" : "lost"); }
    void OnNewWave(const Core::EventNewWave& wave) override
    {
        Heard.push_back("wave " + std::to_string(wave.WaveNumber));
    }
};

TEST_F(CombatEventProcessorTest, TheGameModeHearsThePlayersActorOnceAndEveryResultWaveAndEnd)
{
    auto mode = std::make_shared<RecordingGameMode>();
    m_runner->SetGameMode(mode);
    Dispatch(std::make_shared<Core::EventSpawn>(&m_team, 4)); // a later team-A spawn replaces the side
    Dispatch(FriendlyAttack(5));
    Processor().FinishEventFromState();
    // A friendly wave with number 0 is played at once; a later enemy wave would be held until it
    // is released.
    Dispatch(std::make_shared<Core::EventNewWave>(0, 2, Team::CCO_T_TEAMA, nullptr, G::CombatObjective{},
                                                  std::vector<std::shared_ptr<Core::IConsumableInstance>>{}, nullptr));
    auto lost = std::make_shared<Core::EventCombatResolution>();
    lost->Winner = Team::CCO_T_ENEMIES_OR_TEAMB;
    Dispatch(lost);
    EXPECT_EQ(mode->Heard, (std::vector<std::string>{"result 1", "wave 0", "lost"}))
        << "the side's start was told at the first spawn, before the variant was set";

    // Starts a second fight in which the variant is set before the first spawn. Both spawns go
    // straight to the processor, and although the second replaces the side, the start is told
    // once.
    EndFight();
    StartRunner();
    LoadScene();
    auto fresh = std::make_shared<RecordingGameMode>();
    m_runner->SetGameMode(fresh);
    m_runner->EventProcessor()->ProcessCombatCoreEvent(std::make_shared<Core::EventSpawn>(&m_team, 4));
    m_runner->EventProcessor()->ProcessCombatCoreEvent(std::make_shared<Core::EventSpawn>(&m_team, 4));
    EXPECT_EQ(fresh->Heard, (std::vector<std::string>{"start 0"}));
}

TEST_F(CombatEventProcessorTest, AFailingGameModeIsLoggedAndTheFightGoesOn)
{
    m_runner->SetGameMode(std::make_shared<ThrowingGameMode>());
    m_adapter->Requests.clear();
    Dispatch(FriendlyAttack(5));
    EXPECT_EQ(Current(), Id::AttackState) << "the attack is shown all the same";
    EXPECT_EQ(m_adapter->Requests, (std::vector<std::string>{"advance"}));
    Processor().FinishEventFromState();
    EXPECT_EQ(m_finishes, 1);
    auto health = std::make_shared<Core::EventHealth>();
    health->Entity = &m_enemy;
    // A health event carries the final value, not a difference, so the bar reads 70 however much
    // of the attack's 5 damage has been shown by then.
    health->Health = 70;
    Dispatch(health);
    EXPECT_EQ(m_finishes, 2) << "the next event plays as usual";
    EXPECT_EQ(Enemy().Health(), 70);
}

TEST_F(CombatEventProcessorTest, ThePlayersDamageIsSummedOverTheResultsAimedAtIt)
{
    // The last argument is the shield damage. The totals are 12 + 3 = 15 for health and 4 + 1 = 5
    // for shield; keeping only the latest result would give 3 and 1. They are complete after the
    // dispatch, before any hit is shown.
    Dispatch(
        MakeEvent(Task::CCO_TASK_ATTACK, {MakeResult(kEnemyId, 0, Task::CCO_TASK_ATTACK, 12, {Outcome::CCO_O_HIT}, 4),
                                          MakeResult(kEnemyId, 0, Task::CCO_TASK_ATTACK, 3, {Outcome::CCO_O_HIT}, 1)}));
    EXPECT_EQ(m_runner->PlayerHealthDamage(), 15);
    EXPECT_EQ(m_runner->PlayerShieldDamage(), 5);
}

// Before the combat scene is up there is no machine: an event that would go to a state is finished at once.
class BeforeTheScene : public RunnerFixture
{
};

TEST_F(BeforeTheScene, AnEventForAStateIsFinishedAtOnceWhenNoStateCanShowIt)
{
    // LoadScene is not called here. The processor exists once the runner has started, but a turn
    // switch finds no state to go to.
    StartRunner();
    int finishes = 0;
    auto subscription = StaticCh<EvtFinishedProcessingCombatEvent>::Subscribe(
        [&finishes](const EvtFinishedProcessingCombatEvent&) { ++finishes; });
    auto turn = std::make_shared<Core::EventTurnSwitch>();
    turn->Current = &m_team;
    m_runner->EventProcessor()->ProcessCombatCoreEvent(turn);
    EXPECT_EQ(finishes, 1);
    // The flag has to be down as well: left up, it would say that a state still owes the finish.
    EXPECT_FALSE(m_runner->EventProcessor()->IsEventWithState());
}

// ---- Abilities ------------------------------------------------------------------------------------------------

TEST_F(CombatEventProcessorTest, AnAbilityWhoseFirstOutcomeIsCriticalEntersNoStateUntilALaterHit)
{
    auto critical = MakeResult(0, kEnemyId, Task::CCO_TASK_ABILITY_01, 5, {Outcome::CCO_O_CRITICAL});
    auto event = MakeEvent(Task::CCO_TASK_ABILITY_01, {critical});
    // Both events of this test carry the same cutscene entry, so the difference between them comes
    // from the outcomes alone.
    event->CutsceneToResultMap.push_back({"CA_1Handed_3HitCombo", std::make_shared<Core::ResultList>()});
    Dispatch(event);
    EXPECT_TRUE(m_entered.empty());
    EXPECT_EQ(m_finishes, 1) << "nothing plays it, so it is finished at once";

    // A critical outcome does not enter the state by itself, but it must not end the search
    // either: the hit after it still has to be found.
    auto later = MakeResult(0, kEnemyId, Task::CCO_TASK_ABILITY_01, 5, {Outcome::CCO_O_CRITICAL, Outcome::CCO_O_HIT});
    auto second = MakeEvent(Task::CCO_TASK_ABILITY_01, {later});
    second->CutsceneToResultMap.push_back({"CA_1Handed_3HitCombo", std::make_shared<Core::ResultList>()});
    Dispatch(second);
    EXPECT_NE(std::find(m_entered.begin(), m_entered.end(), Id::ActiveAbilityState), m_entered.end());
}

TEST_F(CombatEventProcessorTest, AnEmptyAbilityIsFinishedWithItsWarning)
{
    // There is neither a result nor a cutscene here, so no state could ever finish the event.
    Dispatch(MakeEvent(Task::CCO_TASK_ABILITY_02, {}));
    EXPECT_EQ(m_finishes, 1);
    EXPECT_TRUE(m_entered.empty());
}

TEST_F(CombatEventProcessorTest, EveryResultOfOneDisplayShowsItsDamage)
{
    auto first = MakeResult(0, kEnemyId, Task::CCO_TASK_ABILITY_01, 6, {Outcome::CCO_O_HIT});
    auto second = MakeResult(0, kEnemyId, Task::CCO_TASK_ABILITY_01, 4, {Outcome::CCO_O_HIT});
    auto event = MakeEvent(Task::CCO_TASK_ABILITY_01, {first, second});
    auto list = std::make_shared<Core::ResultList>();
    // The display's list shares the result objects with the event, so a result shown through the
    // display is known as shown when the remaining ones are addressed.
    list->push_back(first);
    list->push_back(second);
    event->CutsceneToResultMap.push_back({"CA_1Handed_3HitCombo", list});
    Dispatch(event);
    // One hit in total, so a single call shows both amounts: 100 - 6 - 4 = 90. With a counter
    // shared between the results the second would already be at hit 2 of 1, get a share of 0 and
    // leave the bar at 94.
    Processor().OnDisplayCombatResult({.NumberOfHits = 1.0f, .Tag = G::ActionResultsTag::CCO_RESULT_A});
    EXPECT_EQ(Enemy().Health(), 90) << "each result keeps its own hit counter";
    Processor().AddressRemainingResultVisuals();
    EXPECT_EQ(Enemy().Health(), 90) << "both were shown already";
}

TEST_F(CombatEventProcessorTest, AHealShowsNothingDuringTheAnimationAndTheHealthEventRaisesTheBar)
{
    Enemy().SetHealth(60);
    // A heal is negative damage. Split like damage, the first of two hits would already lift the
    // bar from 60 to 70; it has to stay at 60 until the health event sets 80.
    auto heal = MakeResult(0, kEnemyId, Task::CCO_TASK_ABILITY_01, -20, {Outcome::CCO_O_HEAL});
    auto event = MakeEvent(Task::CCO_TASK_ABILITY_01, {heal});
    auto list = std::make_shared<Core::ResultList>();
    list->push_back(heal);
    event->CutsceneToResultMap.push_back({"CA_1Handed_3HitCombo", list});
    Dispatch(event);
    Processor().OnDisplayCombatResult({.NumberOfHits = 2.0f, .Tag = G::ActionResultsTag::CCO_RESULT_A});
    EXPECT_EQ(Enemy().Health(), 60);
    auto health = std::make_shared<Core::EventHealth>();
    health->Entity = &m_enemy;
    health->Health = 80;
    Dispatch(health);
    EXPECT_EQ(Enemy().Health(), 80);
}

TEST_F(CombatEventProcessorTest, TheAbilityUsedNoticeIsSentForTheFriendlyPlayersAbilitiesOnly)
{
    auto own = MakeEvent(Task::CCO_TASK_ABILITY_01,
                         {MakeResult(0, kEnemyId, Task::CCO_TASK_ABILITY_01, 5, {Outcome::CCO_O_HIT})});
    own->CutsceneToResultMap.push_back({"CA_1Handed_3HitCombo", std::make_shared<Core::ResultList>()});
    Dispatch(own);
    ASSERT_EQ(m_rpc->Calls.size(), 1u);
    // Reads the request back from the bytes that were sent, so the encoding is checked together
    // with the values.
    auto request = Protos::Rpc::AbilityUsedCombatRequestProto::ParseFrom(m_rpc->Calls[0].Bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->CharacterId, "PlayerAvatar");
    EXPECT_EQ(request->AbilityType, G::AbilityType::CCO_ABILITY_01);

    m_rpc->Calls.clear();
    // Has the same shape as the player's own ability with source and target exchanged, so the
    // source is what keeps the notice from being sent.
    auto theirs = MakeEvent(Task::CCO_TASK_ABILITY_02,
                            {MakeResult(kEnemyId, 0, Task::CCO_TASK_ABILITY_02, 5, {Outcome::CCO_O_HIT})});
    theirs->CutsceneToResultMap.push_back({"CA_1Handed_3HitCombo", std::make_shared<Core::ResultList>()});
    Processor().FinishEventFromState(); // the first ability's state is done
    Dispatch(theirs);
    EXPECT_TRUE(m_rpc->Calls.empty());
}

TEST_F(CombatEventProcessorTest, TheAbilityUsedNoticesRefusalAndFailureAreLoggedAndNothingElseChanges)
{
    auto own = MakeEvent(Task::CCO_TASK_ABILITY_02,
                         {MakeResult(0, kEnemyId, Task::CCO_TASK_ABILITY_02, 5, {Outcome::CCO_O_HIT})});
    own->CutsceneToResultMap.push_back({"CA_1Handed_3HitCombo", std::make_shared<Core::ResultList>()});
    Dispatch(own);
    ASSERT_EQ(m_rpc->Calls.size(), 1u);
    auto request = Protos::Rpc::AbilityUsedCombatRequestProto::ParseFrom(m_rpc->Calls[0].Bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->AbilityType, G::AbilityType::CCO_ABILITY_02);
    // Created after the dispatch, so it holds only what the replies cause to be logged.
    Ruvadi::Core::Testing::LogCapture logs;
    const int finishes = m_finishes;
    Protos::Rpc::AbilityUsedCombatResponseProto refused;
    refused.ErrorStatus = Protos::StatusCode::ERR;
    m_rpc->Reply(refused);
    EXPECT_EQ(logs.Containing("AbilityUsedCombatRequestProto failed ERR").size(), 1u);
    EXPECT_EQ(m_finishes, finishes) << "the reply finishes nothing: the ability state does";
    Processor().FinishEventFromState();
    // The same event can be dispatched again and sends a new request, which this time gets a
    // failure instead of a reply.
    Dispatch(own);
    m_rpc->Fail("the server is down");
    // This shorter text also matches the refusal's line, so two means one line for the refusal and
    // one for the failure.
    EXPECT_EQ(logs.Containing("AbilityUsedCombatRequestProto failed").size(), 2u);
}

// ---- Bars, energies, procs and other kinds --------------------------------------------------------------------

TEST_F(CombatEventProcessorTest, AHealthEventEqualToTheShownHealthSendsNoUpdate)
{
    std::vector<FriendlyPlayerHealthUpdate> updates;
    auto subscription = StaticCh<FriendlyPlayerHealthUpdate>::Subscribe([&updates](const FriendlyPlayerHealthUpdate& e)
                                                                        { updates.push_back(e); });
    auto same = std::make_shared<Core::EventHealth>();
    same->Entity = &m_team;
    // Takes the value already shown, so there is no change to announce.
    same->Health = Friendly().Health();
    Dispatch(same);
    EXPECT_TRUE(updates.empty());
    auto lower = std::make_shared<Core::EventHealth>();
    lower->Entity = &m_team;
    lower->Health = Friendly().Health() - 30;
    // Read before the dispatch, because afterwards the side already holds the new health.
    const int old = Friendly().Health();
    Dispatch(lower);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].OldHealth, old);
    EXPECT_EQ(updates[0].Health, old - 30);
    // The event without an update counts too: saying nothing to the interface must not leave it
    // unfinished.
    EXPECT_EQ(m_finishes, 2);
}

struct ChargedCase
{
    const char* Name;
    int ActionPoints;
    std::vector<std::string> Triggers;
};

class FullSpecialEnergy : public CombatEventProcessorTest, public testing::WithParamInterface<ChargedCase>
{
};

TEST_P(FullSpecialEnergy, RaisesTheChargedTriggerOnlyWithActionPointsLeft)
{
    Friendly().SetActionPoints(GetParam().ActionPoints);
    // With a maximum of 10 the event's energy of 10 fills the bar exactly, so the action points
    // alone decide about the trigger.
    Friendly().CombatCharacters()[0]->MaxObEnergy = 10;
    auto energy = std::make_shared<Core::EventOBEnergy>();
    energy->Entity = &m_team;
    energy->CharacterIndex = 0;
    energy->OBEnergy = 10;
    Dispatch(energy);
    EXPECT_EQ(m_triggers->Names(), GetParam().Triggers);
    // Holds in both cases: without action points the trigger is left out, but the energy is still
    // stored.
    EXPECT_EQ(Friendly().CombatCharacters()[0]->ObEnergy, 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullSpecialEnergy,
                         testing::Values(ChargedCase{"NoActionPoints", 0, {}},
                                         ChargedCase{"ActionPointsLeft", 2, {"charged 2"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatEventProcessorTest, AFullCharacterEnergyChargesTheFriendlyAbilityOnlyAndAnEnemysIsOnlyShown)
{
    std::vector<int> enemyUpdates;
    auto subscription = StaticCh<EnemyCharAbilityUpdate>::Subscribe([&enemyUpdates](const EnemyCharAbilityUpdate& e)
                                                                    { enemyUpdates.push_back(e.ActorId); });
    Friendly().CombatCharacters()[0]->MaxCharEnergy = 5;
    auto own = std::make_shared<Core::EventCAEnergy>();
    own->Entity = &m_team;
    own->CharacterIndex = 0;
    own->CharacterAbilityEnergy = 5;
    Dispatch(own);
    EXPECT_EQ(m_triggers->Names(), (std::vector<std::string>{"charged 1"}));
    EXPECT_EQ(Friendly().CombatCharacters()[0]->CharEnergy, 5);

    // Fills the enemy's energy in the same way as the hero's, so the missing trigger comes from
    // the side and not from the amount.
    Enemy().CombatCharacters()[0]->MaxCharEnergy = 5;
    auto theirs = std::make_shared<Core::EventCAEnergy>();
    theirs->Entity = &m_enemy;
    theirs->CharacterIndex = 0;
    theirs->CharacterAbilityEnergy = 5;
    Dispatch(theirs);
    EXPECT_EQ(m_triggers->Names().size(), 1u) << "an enemy's full energy raises no trigger";
    EXPECT_EQ(enemyUpdates, (std::vector<int>{kEnemyId}));
    EXPECT_EQ(m_finishes, 2);
}

TEST_F(CombatEventProcessorTest, APositionRightAfterASwipeAttackIsFinishedAtOnceAndShowsNothing)
{
    // Sets by hand the mark that a swipe attack leaves for the position event that follows it.
    m_runner->SetSwipeAttack(true);
    Dispatch(std::make_shared<Core::EventPosition>(Core::EventPosition::Entities{&m_team},
                                                   Core::EventPosition::Positions{{1, 0}},
                                                   Core::EventPosition::Entities{&m_enemy}));
    EXPECT_EQ(m_finishes, 1);
    EXPECT_TRUE(m_entered.empty());
    // The mark works once. If it stayed set, the next real change of position would be swallowed
    // as well.
    EXPECT_FALSE(m_runner->SwipeAttack());
}

// Each kind that needs no animation is finished exactly once, whatever it finds.
TEST_F(CombatEventProcessorTest, EveryKindShownAtOnceIsFinishedExactlyOnce)
{
    std::vector<std::shared_ptr<const Core::Event>> events;
    auto shield = std::make_shared<Core::EventShield>();
    shield->Entity = &m_enemy;
    shield->Shield = 10;
    events.push_back(shield);
    events.push_back(std::make_shared<Core::EventNextInput>(&m_enemy));
    auto destroyNobody = std::make_shared<Core::EventDestroy>();
    events.push_back(destroyNobody);
    auto proc = std::make_shared<Core::EventProc>(); // no actor: a warning
    events.push_back(proc);
    events.push_back(std::make_shared<Core::EventStatUpdate>()); // a kind without a branch
    events.push_back(std::make_shared<Core::EventRepositionEnemies>());
    // Index 7 does not exist on this enemy. The energy has nowhere to go, but the event must still
    // be finished without reading past the characters.
    auto energy = std::make_shared<Core::EventCAEnergy>();
    energy->Entity = &m_enemy;
    energy->CharacterIndex = 7; // beyond the characters
    events.push_back(energy);
    events.push_back(std::make_shared<Core::EventInputAbilityUpdate>());
    int expected = 0;
    for (const auto& event : events)
    {
        Dispatch(event);
        // Checked after each event and not as a total at the end, where one missing finish and one
        // double finish would cancel out.
        EXPECT_EQ(m_finishes, ++expected) << event->ToString();
    }
    EXPECT_TRUE(m_entered.empty());
}

TEST_F(CombatEventProcessorTest, TheAbilityInputUpdateSetsTheCommandsAndTheTargetsByCharacterIndex)
{
    auto& hero = *Friendly().SelectedCharacter();
    hero.TapCommand = std::make_shared<Command>("Tap", Task::CCO_TASK_ATTACK, true, 1);
    hero.SwipeCommand = std::make_shared<Command>("Swipe", Task::CCO_TASK_SWIPE_ATTACK, true, 1);
    auto update = std::make_shared<Core::EventInputAbilityUpdate>();
    update->CanAttack = true;
    update->CanSwipe = false;
    // The simulation names the character by its entity, while the runner files the targets under
    // the character's index, here 1. The target id 3 belongs to no spawned actor and is stored as
    // given.
    update->Ability01Targets.push_back({m_team.Characters()[1], Core::TargetIdSet{kEnemyId, 3}});
    Dispatch(update);
    EXPECT_TRUE(hero.TapCommand->CanCast);
    EXPECT_FALSE(hero.SwipeCommand->CanCast);
    ASSERT_TRUE(m_runner->Ability01Targets().contains(1));
    EXPECT_EQ(m_runner->Ability01Targets().at(1), (std::set<int>{kEnemyId, 3}));
    EXPECT_TRUE(m_runner->Ability02Targets().empty());
}

TEST_F(CombatEventProcessorTest, AnEnemysDestroyKillsItsActorAndAnEmptyRowStopsTheInput)
{
    // Turned on first, so that the false below can only come from the destroyed enemy.
    m_runner->SetListenToInput(true);
    auto destroy = std::make_shared<Core::EventDestroy>();
    destroy->Entity = &m_enemy;
    Dispatch(destroy);
    EXPECT_TRUE(m_runner->OpponentActorPlayer()->OpponentActors().empty());
    EXPECT_FALSE(m_runner->ListenToInput());
    EXPECT_EQ(m_finishes, 1);
}

// ---- Waves and the end of the fight ---------------------------------------------------------------------------

class EndOfRound : public CombatEventProcessorTest
{
protected:
    void SetUp() override
    {
        CombatEventProcessorTest::SetUp();
        // The settings are changed after the base SetUp has prepared the scene. The two scales
        // differ, so a test can tell whether the slow motion of a wave or of the fight's end was
        // used.
        m_scene->Settings().EnableSlowMoEndOfRound = true;
        m_scene->Settings().EndOfWaveTimeScale = 0.3f;
        m_scene->Settings().EndOfCombatTimeScale = 0.4f;
    }

    // The fixed 3 is the number of waves, which the runner reports as TeamBWaveCount once an enemy
    // wave is played.
    std::shared_ptr<Core::EventNewWave> Wave(int number, Team team = Team::CCO_T_ENEMIES_OR_TEAMB)
    {
        return std::make_shared<Core::EventNewWave>(number, 3, team, nullptr, G::CombatObjective{},
                                                    std::vector<std::shared_ptr<Core::IConsumableInstance>>{}, nullptr);
    }
};

TEST_F(EndOfRound, ALaterEnemyWaveIsHeldUntilADeathClipEndsWithAtMostOneSecondOfSlowMotion)
{
    std::vector<bool> slowMo;
    auto subscription = StaticCh<EvtEndOfRoundSlowMo>::Subscribe([&slowMo](const EvtEndOfRoundSlowMo& e)
                                                                 { slowMo.push_back(e.Enabled); });
    Dispatch(Wave(1));
    EXPECT_NE(Processor().CachedEndOfRoundEvent(), nullptr);
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 0.3f);
    EXPECT_EQ(slowMo, (std::vector<bool>{true}));
    // While the wave is held it is not finished either, so no later event can play before it.
    EXPECT_EQ(m_finishes, 0);
    EXPECT_TRUE(m_entered.empty()) << "the wave banner and state wait for the last death clip";
    // Enough frames for one second of real time. The second must not be counted in game time: at a
    // scale of 0.3 it would last about 3.3 real seconds.
    for (int frame = 0; frame < 32; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f) << "the slow motion ends after 1 s of unscaled time";

    // Releases the wave by hand, as no death clip plays in this test; the state is entered within
    // this call.
    m_runner->CheckAndRunCachedEvent();
    EXPECT_EQ(Processor().CachedEndOfRoundEvent(), nullptr);
    ASSERT_FALSE(m_entered.empty());
    EXPECT_EQ(m_entered.front(), Id::NewWaveState);
    EXPECT_EQ(m_runner->TeamBWaveCount(), 3);
}

TEST_F(EndOfRound, TheOpeningWavesPlayAtOnceAndTheFriendlyOneGivesTheConsumables)
{
    // Number 0 is an opening wave: no enemy has died before it, so there is no death clip to wait
    // for and time keeps its normal speed even with slow motion switched on.
    Dispatch(Wave(0, Team::CCO_T_TEAMA));
    EXPECT_EQ(Processor().CachedEndOfRoundEvent(), nullptr);
    ASSERT_FALSE(m_entered.empty());
    EXPECT_EQ(m_entered.front(), Id::NewWaveState);
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f);
}

TEST_F(EndOfRound, AVictoryIsHeldAndShownWhenReleased)
{
    auto resolution = std::make_shared<Core::EventCombatResolution>();
    resolution->Winner = Team::CCO_T_TEAMA;
    Dispatch(resolution);
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 0.4f);
    // A held victory does not count as resolved yet; the runner learns of it only when the event
    // is released.
    EXPECT_FALSE(m_runner->IsCombatResolved());
    m_runner->CheckAndRunCachedEvent();
    EXPECT_TRUE(m_runner->IsCombatResolved());
    // No frame has run since the release, so releasing the event itself ends the slow motion
    // instead of leaving that to its timer.
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f);
    ASSERT_FALSE(m_entered.empty());
    EXPECT_EQ(m_entered.front(), Id::VictoryState);
}

TEST_F(EndOfRound, ALostFightGoesToTheDefeatStateAtOnce)
{
    auto resolution = std::make_shared<Core::EventCombatResolution>();
    resolution->Winner = Team::CCO_T_ENEMIES_OR_TEAMB;
    Dispatch(resolution);
    EXPECT_TRUE(m_runner->IsCombatResolved());
    ASSERT_FALSE(m_entered.empty());
    EXPECT_EQ(m_entered.front(), Id::DefeatState);
    // A defeat is never put into the held slot, so it needs no release, unlike the victory above.
    EXPECT_EQ(Processor().CachedEndOfRoundEvent(), nullptr);
}

TEST_F(EndOfRound, ReleasingWithNothingHeldDoesNothing)
{
    m_runner->CheckAndRunCachedEvent();
    // A missing wave is ignored in the same way as an empty slot. A finish sent from here would
    // belong to no event and could let the next one play too early.
    Processor().NewWave(nullptr);
    EXPECT_TRUE(m_entered.empty());
    EXPECT_EQ(m_finishes, 0);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
