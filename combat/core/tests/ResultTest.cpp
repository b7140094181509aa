/*
 * Checks how a recorded combat result reaches the actors it was built for, and how the helper
 * functions around it fill it in and group it. A result is built from hero to enemy, filled
 * through its setters, then either applied straight to the main state or queued in the runner,
 * which predicts it on the temp state first. A queued result reaches the main state only when it
 * is taken out and applied. The tests observe this through the actors' values, the drained event
 * log and a rules object that counts and records callbacks. Draining empties the log, so what a
 * test expects covers only the events since the last drain.
 */
#include "combat/core/Result.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/ICombatRules.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;

// Records what the state layer hands to the later rules.
class RecordingRules final : public ICombatRules
{
public:
    // Accepts any filter, so no test here depends on filter logic.
    bool IsValid(const Gmt::Filter&, const Actor*, const Actor*, const Character*) override { return true; }
    void OnProcAdded(const Gmt::ProcProto&, IActorState&, IActorState&, ProcInstance&) override { ++ProcsAdded; }
    void OnProcRemoved(IActorState&, ProcInstance&) override { ++ProcsRemoved; }
    void RefreshPassiveStats(Actor&, Actor*) override { ++Refreshes; }
    // The change is stored in the order of the fields of Raised. A missing attacker becomes -1,
    // which cannot be confused with the hero's id 0.
    void RaiseBelowHealth(Actor& target, Actor* attacker, const NumberChange& change) override
    {
        BelowHealth.push_back({target.Id(), attacker != nullptr ? attacker->Id() : -1, change.Old, change.New});
    }

    // An aggregate with defaulted equality, so a whole vector of calls can be compared with an
    // expected list such as {{1, 0, 40, 10}}: target 1, attacker 0, from 40 to 10.
    struct Raised
    {
        int Target;
        int Attacker;
        int Old;
        int New;
        bool operator==(const Raised&) const = default;
    };
    int ProcsAdded = 0;
    int ProcsRemoved = 0;
    int Refreshes = 0;
    std::vector<Raised> BelowHealth;
};

// Gives each test a hero with id 0 and an enemy with id 1 on opposite teams. Both have 100 maximum
// health, 20 shield and 3 action points, and the events from adding them are already drained.
class ResultFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the actors are added, so the recording rules are in place for whatever
        // adding them triggers.
        fight.Runner->SetRules(&rules);
        hero = &fight.Add({CharacterSetup{}.WithName("hero").WithStats({{Stat::CCO_CS_MAX_HP, 100},
                                                                       {Stat::CCO_CS_SHIELD, 20},
                                                                       {Stat::CCO_CS_CA_ENERGY_MAX, 100},
                                                                       {Stat::CCO_CS_OB_ENERGY_MAX, 100}})},
                          Gmt::CombatTeam::CCO_T_TEAMA, {}, 3);
        enemy = &fight.Add({CharacterSetup{}.WithName("grunt").WithStats({{Stat::CCO_CS_MAX_HP, 100},
                                                                         {Stat::CCO_CS_SHIELD, 20},
                                                                         {Stat::CCO_CS_CA_ENERGY_MAX, 100},
                                                                         {Stat::CCO_CS_OB_ENERGY_MAX, 100}})},
                           Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, {}, 3);
        (void)fight.Drain();
    }

    // Builds a result from hero to enemy without applying or queueing it. Negative amounts raise
    // the value: Hit(-30, -10) heals 30 and adds 10 shield. The closing 2 and 1 appear as "l:2
    // c:1" in the log text.
    std::shared_ptr<Result> Hit(int damage, int shieldDamage = 0)
    {
        auto r = ResultHelper::NewResult(*hero, *enemy, Gmt::CCOTaskType::CCO_TASK_ATTACK, 2, 1);
        r->SetDamage(damage);
        r->SetShieldDamage(shieldDamage);
        return r;
    }

    // Declared before the fight because the runner keeps a pointer to it: members are destroyed in
    // reverse order, so the rules outlive the runner.
    RecordingRules rules;
    Fight fight;
    // Borrowed from the fight, which owns the actors; never delete them here.
    Actor* hero = nullptr;
    Actor* enemy = nullptr;
};

// The log fixes the order health, shield, then the two energies. The action point change leaves no
// event, so it is checked on the actor: 3 - 1 = 2.
TEST_F(ResultFixture, AppliesThroughTheActorsInStepOrderWithTheirEvents)
{
    auto r = Hit(10, 5);
    r->ActionPoints = -1;
    r->AddOBAbilityEnergy(3);
    r->AddCharacterAbilityEnergy(4);
    r->Apply(*fight.Runner, ResultStates::Main);
    EXPECT_EQ(fight.Drain(),
              (std::vector<std::string>{"health(1_grunt 100->90)", "shield(1_grunt 20->15)",
                                        "OBEnergy(1_grunt CharId:0 Energy:3)", "CAEnergy(1_grunt CharId:0 Energy:4)"}));
    EXPECT_EQ(enemy->ActionPoints(), 2);
    EXPECT_GE(rules.Refreshes, 1) << "selecting the source character refreshes the passive stats";
}

TEST_F(ResultFixture, PendingResultIsPredictedAtOnceAndAppliedWhenAdvanced)
{
    // Lowered first so that the heal has room below the maximum of 100: 50 + 30 = 80. The shield
    // may rise above its starting 20, to 30.
    enemy->UpdateHealthValueForPartialMission(50);
    auto heal = Hit(-30, -10);
    fight.Runner->AddResult(heal, false);
    EXPECT_TRUE(heal->InSession);
    EXPECT_EQ(enemy->TempState().Health(), 80);
    EXPECT_EQ(enemy->TempState().Shield(), 30);
    EXPECT_EQ(enemy->Health(), 50) << "the main state waits for the advance";
    EXPECT_TRUE(fight.Drain().empty()) << "the prediction is silent";

    // Advancing by hand: take the result out of the queue, drop the prediction, then apply to the
    // main state. The queue is empty afterwards, and taking from it then gives null.
    auto taken = fight.Runner->TakeOldestResult();
    ASSERT_EQ(taken, heal);
    enemy->ClearTempState();
    taken->Apply(*fight.Runner, ResultStates::Main);
    EXPECT_EQ(enemy->Health(), 80);
    EXPECT_EQ(enemy->Shield(), 30);
    EXPECT_EQ(fight.Runner->TakeOldestResult(), nullptr);
}

TEST_F(ResultFixture, ZeroDamageSetsNothing)
{
    Hit(0, 0)->Apply(*fight.Runner, ResultStates::Main);
    EXPECT_TRUE(fight.Drain().empty());
}

// Predictions add up: 100 - 10 - 15 = 75.
TEST_F(ResultFixture, ResimulationRebuildsTheTempStatesFromEveryPendingResult)
{
    fight.Runner->AddResult(Hit(10), false);
    fight.Runner->AddResult(Hit(15), false);
    EXPECT_EQ(enemy->TempState().Health(), 75);
    // Spoils the temp state on purpose. Getting 75 back shows that the re-simulation starts again
    // from the main state; continuing from 1 could not give it.
    enemy->TempState().SetHealth(1);
    fight.Runner->ResimulateResults();
    EXPECT_EQ(enemy->TempState().Health(), 75);
    EXPECT_EQ(fight.Runner->ResultCount(), 2);
    EXPECT_EQ(fight.Runner->GetLastResultIndex([](const Result& r) { return r.Damage() == 10; }, -1, -1), 0);
    fight.Runner->ClearTempStates();
    EXPECT_FALSE(enemy->HasTempState());
}

TEST_F(ResultFixture, DamageCannotChangeOnceInTheRunner)
{
    auto r = Hit(10);
    fight.Runner->AddResult(r, false);
    // Ignored, because the result is already in the runner and its prediction was made with 10. A
    // changed amount would make the later main state disagree with the temp state.
    r->SetDamage(99);
    EXPECT_EQ(r->Damage(), 10);
    EXPECT_EQ(enemy->TempState().Health(), 90);
}

TEST_F(ResultFixture, ProcIsNotRecordedOnADeadTarget)
{
    // The target must be dead before AddProc runs, since that is when the check is made. Neither
    // the proc nor an outcome is recorded.
    enemy->UpdateHealthValueForPartialMission(0);
    auto r = Hit(0);
    auto proc = std::make_shared<ProcInstance>(fight.Runner->GetProcData(Gmt::CCOProcType::CCO_PT_DODGE_ONCE), 1, 2);
    r->AddProc(*hero, *enemy, proc);
    EXPECT_EQ(r->ProcAdd(), nullptr);
    EXPECT_TRUE(r->Outcome.empty());
}

TEST_F(ResultFixture, ProcWithoutTemplateIsNotRecorded)
{
    auto r = Hit(0);
    // The instance itself exists; only its template pointer is null, and that alone keeps it from
    // being recorded.
    r->AddProc(*hero, *enemy, std::make_shared<ProcInstance>(nullptr, 1, 2));
    EXPECT_EQ(r->ProcAdd(), nullptr);
}

TEST_F(ResultFixture, ProcRecordedInSessionIsAddedAtOnceAndAgainOnlyThroughTheActor)
{
    auto r = Hit(0);
    fight.Runner->AddResult(r, false);
    auto proc = std::make_shared<ProcInstance>(fight.Runner->GetProcData(Gmt::CCOProcType::CCO_PT_DODGE_ONCE), 1, 2);
    // The result is already in the runner, so AddProc also adds the proc to the state passed in.
    // Passing the temp state leaves the main state untouched, and no proc event is logged for it.
    r->AddProc(*hero, enemy->TempState(), proc);
    EXPECT_TRUE(enemy->TempState().HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE));
    EXPECT_FALSE(enemy->MainState().HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE));
    EXPECT_EQ(rules.ProcsAdded, 1);
    // Rebuilding discards the directly added proc and does not call the rules again. ProcsAdded
    // therefore stays at 1 until the apply on the main state raises it to 2 and logs the one
    // event.
    fight.Runner->ResimulateResults();
    EXPECT_FALSE(enemy->TempState().HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE)) << "not replayed on temp states";

    (void)fight.Runner->TakeOldestResult();
    fight.Runner->ClearTempStates();
    r->Apply(*fight.Runner, ResultStates::Main);
    EXPECT_TRUE(enemy->HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE));
    EXPECT_EQ(rules.ProcsAdded, 2);
    EXPECT_EQ(fight.Drain(), (std::vector<std::string>{"proc(1 + CCO_PT_DODGE_ONCE:2/2)"}));
}

// The text comes from the recorded values alone, as nothing is applied. The amounts differ from
// one another, so two swapped fields would change the string.
TEST_F(ResultFixture, LogTextListsEveryPart)
{
    auto r = Hit(12, 3);
    r->ActionPoints = -1;
    r->Outcome = {Gmt::CCOOutcome::CCO_O_HIT, Gmt::CCOOutcome::CCO_O_CRITICAL};
    r->AddOBAbilityEnergy(5);
    r->AddCharacterAbilityEnergy(6);
    auto added = std::make_shared<EventAddStatusEffect>();
    added->StatusEffectToAdd.SetEffectStun({});
    r->AddStatusEffect(added);
    auto removed = std::make_shared<EventRemoveStatusEffect>();
    removed->StatusEffectToRemove.SetEffectBound({});
    r->RemoveStatusEffect(removed);
    EXPECT_EQ(r->ToString(),
              "CCO_TASK_ATTACK 0->1 char:0->{0} l:2 c:1 dam:12 sh:3 ap:-1 "
              "outcomes:{CCO_O_HIT|CCO_O_CRITICAL} obe:5 che:6 statuseffectadd: statuseffect(EffectStun) "
              "statuseffectremoved: statuseffect(EffectBound)");
}

// A null list matches nothing, while a real list matches if one of its entries is among the
// outcomes: here DODGED matches although KILLED does not.
TEST_F(ResultFixture, IsOutcomeOfNoListIsFalse)
{
    auto r = Hit(1);
    r->Outcome = {Gmt::CCOOutcome::CCO_O_DODGED};
    EXPECT_TRUE(r->IsDodged());
    EXPECT_FALSE(r->IsOutcome(nullptr));
    const std::vector<Gmt::CCOOutcome> some = {Gmt::CCOOutcome::CCO_O_KILLED, Gmt::CCOOutcome::CCO_O_DODGED};
    EXPECT_TRUE(r->IsOutcome(&some));
}

// One hit on an enemy that starts at Health. Its maximum is 100, so points and percentages are the
// same numbers.
struct BelowHealthCase
{
    const char* Name;
    int Health;
    int Damage;
    std::vector<RecordingRules::Raised> Expected;
};

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class ResultBelowHealth : public ResultFixture, public testing::WithParamInterface<BelowHealthCase>
{
};

TEST_P(ResultBelowHealth, RaisesTheOldAndNewPercentages)
{
    enemy->UpdateHealthValueForPartialMission(GetParam().Health);
    auto r = Hit(GetParam().Damage);
    // Must come before AddResult, since the callback fires while the result is being added.
    ResultHelper::SetOnAddHandler(*r, *hero, *enemy, Gmt::CCOTaskType::CCO_TASK_ATTACK);
    fight.Runner->AddResult(r, false);
    EXPECT_EQ(rules.BelowHealth, GetParam().Expected);
    EXPECT_FALSE(r->OnAdded) << "the callback runs once and is dropped";
}

// The new value stops at zero: 40 - 50 is reported as 0, not -10. No call is made when health was
// already 0 or when the damage is 0, as nothing dropped.
INSTANTIATE_TEST_SUITE_P(Cases, ResultBelowHealth,
                         testing::Values(BelowHealthCase{"ThirtyOnForty", 40, 30, {{1, 0, 40, 10}}},
                                         BelowHealthCase{"FiftyOnForty", 40, 50, {{1, 0, 40, 0}}},
                                         BelowHealthCase{"AlreadyAtZero", 0, 5, {}},
                                         BelowHealthCase{"NoDamage", 40, 0, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ResultFixture, CheckSideOutcomeDrawsOnceAgainstTheEffectiveStat)
{
    // The draw of 10 succeeds against the stat after the change of 11 and fails after the further
    // change of -1.
    CombatRNG rng(25); // first draw 10
    enemy->Change(Stat::CCO_CS_DODGE_CHANCE_PCT, 11, false, -1);
    EXPECT_TRUE(ResultHelper::CheckSideOutcome(*enemy, Stat::CCO_CS_DODGE_CHANCE_PCT, rng));
    EXPECT_EQ(rng.DrawCount(), 1u);
    // A new generator with the same seed repeats the first draw, so only the stat differs between
    // the two checks.
    CombatRNG again(25);
    enemy->Change(Stat::CCO_CS_DODGE_CHANCE_PCT, -1, false, -1);
    EXPECT_FALSE(ResultHelper::CheckSideOutcome(*enemy, Stat::CCO_CS_DODGE_CHANCE_PCT, again));
}

// With one cut-scene per action, the action index picks the name: 1 gives "blast", and 5 is past
// the end, so it falls back to the last, also "blast". The second list is merged into the first
// under that key. With all results in one, index 1 is ignored and the first name, "intro", is the
// key.
TEST_F(ResultFixture, CutsceneGroupingFilesResultsByKey)
{
    EventResult event(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    const std::vector<std::string> cutscenes = {"intro", "blast"};
    auto first = std::make_shared<ResultList>(ResultList{Hit(1)});
    auto second = std::make_shared<ResultList>(ResultList{Hit(2)});
    auto third = std::make_shared<ResultList>(ResultList{Hit(3)});
    ResultHelper::UpdateEventResultCutsceneData(event, event.TaskType, Gmt::CutsceneType::CUTSCENE_EACH_ACTION,
                                                cutscenes, 1, first);
    ResultHelper::UpdateEventResultCutsceneData(event, event.TaskType, Gmt::CutsceneType::CUTSCENE_EACH_ACTION,
                                                cutscenes, 5, second);
    ResultHelper::UpdateEventResultCutsceneData(event, event.TaskType, Gmt::CutsceneType::CUTSCENE_ALL_RESULT_IN_ONE,
                                                cutscenes, 1, third);
    ASSERT_FALSE(event.CutsceneToResultMap.empty());
    ASSERT_EQ(event.CutsceneToResultMap.size(), 2u);
    EXPECT_EQ(event.CutsceneToResultMap[0].first, "blast");
    EXPECT_EQ(event.CutsceneToResultMap[0].second, first) << "the first list itself is stored";
    EXPECT_EQ(first->size(), 2u) << "a later action past the list's end reuses the last cut-scene";
    EXPECT_EQ(event.CutsceneToResultMap[1].first, "intro");

    EventResult attack(Gmt::CCOTaskType::CCO_TASK_ATTACK);
    ResultHelper::UpdateEventResultCutsceneData(attack, attack.TaskType, Gmt::CutsceneType::CUTSCENE_EACH_ACTION,
                                                cutscenes, 0, first);
    EXPECT_TRUE(attack.CutsceneToResultMap.empty()) << "only abilities are grouped";

    // An empty cut-scene list has neither an entry at the index nor a last one to fall back on,
    // yet the results must not be lost.
    EventResult none(Gmt::CCOTaskType::CCO_TASK_ABILITY_02);
    ResultHelper::UpdateEventResultCutsceneData(none, none.TaskType, Gmt::CutsceneType::CUTSCENE_EACH_ACTION, {}, 0,
                                                third);
    ASSERT_FALSE(none.CutsceneToResultMap.empty());
    EXPECT_EQ(none.CutsceneToResultMap[0].first, "") << "no cut-scene at all: kept under the empty key";
}

// The null event is skipped without disturbing the order of the others. The second
// ExecResultEvents queues nothing, because the first has used up the attached events.
TEST_F(ResultFixture, AttachedEventsAreQueuedInOrderOnce)
{
    auto r = Hit(0);
    r->AddResultEvents(std::make_shared<EventRepositionEnemies>());
    r->AddResultEvents(nullptr);
    r->AddResultEvents(std::make_shared<EventNextInput>(hero));
    r->ExecResultEvents(*fight.Runner);
    r->ExecResultEvents(*fight.Runner);
    EXPECT_EQ(fight.Drain(), (std::vector<std::string>{"reposition enemies", "event next input"}));
}

} // namespace
} // namespace Ruvadi::Combat::Core
