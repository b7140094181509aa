// Consumables used in a fight: each effect kind on the using actor, the cost of one action point, the one event
// result emitted once per recorded effect, the ignored items and effects, and the session's use of owned units.
// Then the objective checks (kill all, kill all bosses, use an ability, and/or), which the session also runs
// outside the action tasks.

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/ConsumableActionHelper.h"
#include "combat/core/CoreConsumableInstance.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/ObjectiveHelper.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"
#include "combat/core/tests/ProcTestSupport.h"
#include "protocol/core/EffectData.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/rules/PlayerConsumablesData.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
namespace Fx = Ruvadi::Protos::Common::Effects;
using Ruvadi::Protos::Common::EffectDataProto;
using Ruvadi::Protos::Gmt::VaultItemProto;
using Team = Gmt::CombatTeam;
using O = Gmt::CCOOutcome;

// Stands for broken content data: the tests expect a NaN percent to change nothing, neither health
// nor the attack stat.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

EffectDataProto Heal(float percent)
{
    EffectDataProto e;
    Fx::CharacterHealthIncreaseEffectProto p;
    p.IncreasePercent = percent;
    e.SetCharacterHealthIncrease(p);
    return e;
}

EffectDataProto ShieldUp(float percent)
{
    EffectDataProto e;
    Fx::CharacterShieldIncreaseEffectProto p;
    p.IncreasePercent = percent;
    e.SetCharacterShieldIncrease(p);
    return e;
}

EffectDataProto DamagePct(float percent)
{
    EffectDataProto e;
    Fx::CharacterDamagePercentIncreaseEffectProto p;
    p.IncreasePercent = percent;
    e.SetCharacterDamagePctIncrease(p);
    return e;
}

// The two percents are separate amounts, one for the characters' ability energy and one for the OB
// energy. The flag widens the effect from the chosen character to the whole actor.
EffectDataProto Energy(float charAbility, float obAbility, bool allCharacters)
{
    EffectDataProto e;
    Fx::CharacterEnergyIncreaseEffectProto p;
    p.IncreasePercentCharAbility = charAbility;
    p.IncreasePercentObAbility = obAbility;
    p.DoAllCharacters = allCharacters;
    e.SetCharacterEnergyIncrease(p);
    return e;
}

EffectDataProto RestoreActionPoints()
{
    EffectDataProto e;
    e.SetCharacterActionPointsRestore(Fx::CharacterRestoreActionPointsEffectProto{});
    return e;
}

// withAction false: the effect names no proc action.
EffectDataProto Buffs(bool withAction)
{
    EffectDataProto e;
    Fx::CharacterApplyBuffEffectProto p;
    if (withAction)
        p.BuffsAdd = Gmt::ActionProcAdd{};
    e.SetCharacterApplyBuffs(p);
    return e;
}

EffectDataProto Cleanse(bool withAction)
{
    EffectDataProto e;
    Fx::CharacterRemoveNerfEffectProto p;
    if (withAction)
        p.NerfsRemoved = Gmt::ActionProcRemove{};
    e.SetCharacterRemoveNerfs(p);
    return e;
}

// Effects keep the order given here, and the tests rely on it: results are recorded in that order
// after the cost, and an emission shows what has been recorded up to then.
VaultItemProto Item(std::vector<EffectDataProto> effects)
{
    VaultItemProto item;
    item.ItemName = "potion";
    Ruvadi::Protos::Gmt::ConsumeEffectListProto list;
    list.Effects = std::move(effects);
    item.SetConsumeEffects(list);
    return item;
}

// Round maxima make a percent easy to follow: 20 percent of full health is 200 and 25 percent of
// the default ability energy is 25. The ability maximum can be varied to tell two characters
// apart.
CharacterSetup Hero(int caEnergyMax = 100)
{
    return CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 1000},
                                       {Stat::CCO_CS_SHIELD, 100},
                                       {Stat::CCO_CS_CA_ENERGY_MAX, caEnergyMax},
                                       {Stat::CCO_CS_OB_ENERGY_MAX, 100}});
}

// One team-A actor on a runner of its own; every emission of an event result is kept, with the actor's main-state
// action points at that moment.
struct Use
{
    // The actor is a reference into the fight, so the fight has to be declared first: members are
    // initialised in the order of their declaration.
    explicit Use(std::vector<CharacterSetup> characters = {Hero()}, int actionPoints = 1)
        : actor(fight.Add(std::move(characters), Team::CCO_T_TEAMA, {}, actionPoints))
    {
        // The listener is set after the drain, so nothing emitted during the setup is counted. It
        // captures this object's address, so a Use has to stay where it was built.
        fight.Drain();
        fight.Runner->OnEventAdded = [this](const Event& e)
        {
            if (e.Kind() != EventKind::Result)
                return;
            // The plain pointer does not keep the event alive, but it lets a test see whether two
            // emissions were of the same object. It must be read before the runner's events are
            // released.
            emitted.push_back(&static_cast<const EventResult&>(e));
            // Sampled here because a later look at the actor could not show whether the points
            // changed before or after the emission.
            pointsAtEmission.push_back(actor.ActionPoints());
        };
    }
    void Run(const VaultItemProto& item, int charIndex = 0)
    {
        // Calls the helper directly, without a session, so ownership of the item plays no part in
        // these tests.
        ConsumableActionHelper::DoAction(item, charIndex, actor, *fight.Runner);
    }
    // Index 0 is the cost of the use; the results of the effects follow from index 1.
    [[nodiscard]] std::shared_ptr<Result> Pending(int index) const { return fight.Runner->ParseResult(index); }

    Fight fight;
    Actor& actor;
    std::vector<const EventResult*> emitted;
    std::vector<int> pointsAtEmission;
};

// Checks the result that each accepted use records first, even when its effects are skipped. The
// cost falls on the actor as a whole, so it lists all character indexes, while the source
// character stays the one the item was used on.
void ExpectCost(const Result& r, const Actor& actor, int charIndex)
{
    // The field holds a change and not a balance. A restore carries the same outcome as the cost,
    // so the sign is what tells them apart: -1 here, 3 in the restore test.
    EXPECT_EQ(r.ActionPoints, -1);
    EXPECT_EQ(r.Outcome, std::vector<O>{O::CCO_O_AP_LOST});
    EXPECT_EQ(r.Ability(), Gmt::CCOTaskType::CCO_TASK_CONSUMABLE);
    EXPECT_EQ(r.SourceID(), actor.Id());
    EXPECT_EQ(r.TargetID(), actor.Id());
    EXPECT_EQ(r.Level(), 1);
    EXPECT_EQ(r.Combo(), 1);
    EXPECT_EQ(r.SourceChar(), charIndex);
    EXPECT_EQ(r.AffectedCharacterIndexes(), actor.GetCharacterIndexes());
}

TEST(Consumables, HealthAndShieldGainsAreOfTheCurrentHealthAndCutAtTheMaximum)
{
    // Gains are recorded as negative damage. The percent is taken of the current health, for the
    // shield too: 20 percent of 950 is 190, cut to the missing 50, and 10 percent of health 400 is
    // a shield gain of 40, cut to 10 when the shield stands at 90 of 100.
    const struct
    {
        const char* name;
        EffectDataProto effect;
        int health;
        int shield;
        int damage;
        int shieldDamage;
        O outcome;
        int healthAfter;
        int shieldAfter;
    } rows[] = {
        {"heal 20 on 500 of 1000", Heal(20), 500, 0, -100, 0, O::CCO_O_HEAL, 600, 0},
        {"heal 20 on 950 is cut to the missing 50", Heal(20), 950, 0, -50, 0, O::CCO_O_HEAL, 1000, 0},
        {"heal at full health records 0", Heal(20), 1000, 0, 0, 0, O::CCO_O_HEAL, 1000, 0},
        {"a percent past the 32-bit range saturates and is cut", Heal(1e30f), 500, 0, -500, 0, O::CCO_O_HEAL, 1000, 0},
        {"a NaN percent heals 0", Heal(kNaN), 500, 0, 0, 0, O::CCO_O_HEAL, 500, 0},
        {"shield 10 of health 400 with shield 0 of 100", ShieldUp(10), 400, 0, 0, -40, O::CCO_O_SHIELD_HEAL, 400, 40},
        {"shield is cut to the missing 10", ShieldUp(10), 400, 90, 0, -10, O::CCO_O_SHIELD_HEAL, 400, 100},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh fight for each row, so that the result indexes start at 0 and no earlier gain
        // has moved the working state.
        Use use;
        use.actor.UpdateHealthValueForPartialMission(row.health);
        use.actor.UpdateShieldValueForPartialMission(row.shield);
        use.Run(Item({row.effect}));

        // A fatal check, since the indexes below would be out of range otherwise. It ends the
        // whole test, so later rows are not run after a failure here.
        ASSERT_EQ(use.fight.Runner->ResultCount(), 2);
        ExpectCost(*use.Pending(0), use.actor, 0);
        const auto gain = use.Pending(1);
        EXPECT_EQ(gain->Damage(), row.damage);
        EXPECT_EQ(gain->ShieldDamage(), row.shieldDamage);
        EXPECT_EQ(gain->Outcome, std::vector<O>{row.outcome});
        EXPECT_EQ(gain->AffectedCharacterIndexes(), std::vector<int>{0});
        // Emitted once, after the gain, holding the cost and the gain.
        ASSERT_EQ(use.emitted.size(), 1u);
        EXPECT_EQ(use.emitted[0]->TaskType, Gmt::CCOTaskType::CCO_TASK_CONSUMABLE);
        // The comparison is of shared pointers: the event holds the very results the runner has
        // recorded, not equal copies.
        EXPECT_EQ(use.emitted[0]->Result, (std::vector<std::shared_ptr<Result>>{use.Pending(0), gain}));
        // Predicted at once; the main state waits for the presentation.
        EXPECT_EQ(use.actor.TempState().Health(), row.healthAfter);
        EXPECT_EQ(use.actor.TempState().Shield(), row.shieldAfter);
        // The single action point of the setup is already spent in the working state.
        EXPECT_EQ(use.actor.TempState().ActionPoints(), 0);
        EXPECT_EQ(use.actor.Health(), row.health);
    }
}

TEST(Consumables, AHealthRaisedAboveTheStartMaximumIsNotLoweredByAHeal)
{
    Use use;
    // A maximum-health modifier raises health and its stat by 200; the maximum of the start stays 1000.
    use.actor.Change(Gmt::CCOCharacterStats::CCO_CS_MAX_HP, 200, false, 0);
    // Without this gap between current health and start maximum the test would prove nothing, so
    // both numbers are checked first.
    ASSERT_EQ(use.actor.Health(), 1200);
    ASSERT_EQ(use.actor.MaxHealth(), 1000);
    use.Run(Item({Heal(20)}));
    ASSERT_EQ(use.fight.Runner->ResultCount(), 2);
    // 20 percent of 1200 is 240, but the room left is 1000 - 1200 = -200. The cut has to stop at
    // 0, or the negative room would turn the heal into a loss.
    EXPECT_EQ(use.Pending(1)->Damage(), 0) << "cut to no heal, not to 200 damage";
    EXPECT_EQ(use.actor.TempState().Health(), 1200);
}

TEST(Consumables, TwoHealsEmitTheSameEventResultTwiceBothOfTheMainHealth)
{
    Use use;
    use.actor.UpdateHealthValueForPartialMission(500);
    use.Run(Item({Heal(10), Heal(10)}));
    ASSERT_EQ(use.fight.Runner->ResultCount(), 3);
    ASSERT_EQ(use.emitted.size(), 2u);
    // There is one event for the whole use, and it grows. Each heal emits it again, so by the end
    // both pointers show the cost and both heals; a listener must not take a second emission for a
    // second use.
    EXPECT_EQ(use.emitted[0], use.emitted[1]);
    EXPECT_EQ(use.emitted[1]->Result.size(), 3u);
    // The second heal reads the main health too, which the first has not changed yet.
    EXPECT_EQ(use.Pending(1)->Damage(), -50);
    EXPECT_EQ(use.Pending(2)->Damage(), -50);
    // Both heals are 10 percent of 500, so the sum is 500 + 50 + 50. Had the second started from
    // the predicted 550, it would have healed 55 and ended at 605.
    EXPECT_EQ(use.actor.TempState().Health(), 600);
}

TEST(Consumables, RestoringActionPointsSetsTheActorToItsMaximumBeforeTheResultIsRecorded)
{
    // The setup's action points are also the maximum to which the restore returns.
    Use use({Hero()}, 3);
    use.actor.SetActionPoints(1);
    use.Run(Item({RestoreActionPoints()}));
    ASSERT_EQ(use.fight.Runner->ResultCount(), 2);
    const auto restore = use.Pending(1);
    EXPECT_EQ(restore->ActionPoints, 3);
    EXPECT_EQ(restore->Outcome, std::vector<O>{O::CCO_O_AP_LOST});
    ASSERT_EQ(use.pointsAtEmission.size(), 1u);
    // Unlike a heal, which leaves the main state waiting, the restore writes the main action
    // points at once. A listener already finds 3 when the event arrives.
    EXPECT_EQ(use.pointsAtEmission[0], 3);
    EXPECT_EQ(use.actor.ActionPoints(), 3);
    EXPECT_EQ(use.actor.TempState().ActionPoints(), 3);
}

TEST(Consumables, EnergyGoesToTheChosenCharacterOrToAll)
{
    // The percents are of the energy maxima: 25 percent of 100 is 25 and 50 percent of the OB
    // maximum of 100 is 50. Each kind with a nonzero change adds one outcome, a gain or a loss by
    // its sign. The last column is the predicted ability energy of both characters.
    const struct
    {
        const char* name;
        EffectDataProto effect;
        std::vector<int> affected;
        int caDelta;
        int obDelta;
        std::vector<O> outcomes;
        std::vector<int> caAfter;
    } rows[] = {
        // The maximum read is the selected character's (100), not the chosen one's (200).
        {"25 of 100 to the chosen character only", Energy(25, 0, false), {1}, 25, 0, {O::CCO_O_ENERGY_GAINED}, {0, 25}},
        {"25 of 100 to every character", Energy(25, 0, true), {0, 1}, 25, 0, {O::CCO_O_ENERGY_GAINED}, {25, 25}},
        {"ability and OB energy",
         Energy(25, 50, false),
         {1},
         25,
         50,
         {O::CCO_O_ENERGY_GAINED, O::CCO_O_ENERGY_GAINED},
         {0, 25}},
        {"OB energy only", Energy(0, 50, false), {1}, 0, 50, {O::CCO_O_ENERGY_GAINED}, {0, 0}},
        {"a negative percent is a loss", Energy(-10, 0, false), {1}, -10, 0, {O::CCO_O_ENERGY_LOST}, {0, 0}},
        {"nothing gives no outcome", Energy(0, 0, false), {1}, 0, 0, {}, {0, 0}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The maxima differ on purpose. If the chosen character's own maximum were read, 25
        // percent would give 50 and not 25.
        Use use({Hero(100), Hero(200).WithName("second")});
        use.Run(Item({row.effect}), 1);
        ASSERT_EQ(use.fight.Runner->ResultCount(), 2);
        ExpectCost(*use.Pending(0), use.actor, 1);
        const auto r = use.Pending(1);
        EXPECT_EQ(r->AffectedCharacterIndexes(), row.affected);
        EXPECT_EQ(r->SourceChar(), 1);
        // The result keeps the change as computed, while the state is bounded: a loss of 10 is
        // recorded as -10, yet an energy of 0 stays at 0. With two characters affected the change
        // is stated once and applies to both.
        EXPECT_EQ(r->CharacterEnergyDelta(), row.caDelta);
        EXPECT_EQ(r->ObEnergyDelta(), row.obDelta);
        EXPECT_EQ(r->Outcome, row.outcomes);
        // The event is emitted even in the row where nothing changes, so an emission does not
        // prove that energy moved.
        EXPECT_EQ(use.emitted.size(), 1u);
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(use.actor.TempState().GetCharAbilityEnergy(k), row.caAfter[static_cast<std::size_t>(k)])
                << "character " << k;
    }
}

// The fraction is cut toward zero, so -3.7 takes 3 and not 4.
TEST(Consumables, AnAttackBonusChangesTheStatTruncatedWithoutResultOrEvent)
{
    const struct
    {
        const char* name;
        float percent;
        int change;
    } rows[] = {
        {"12.9 adds 12", 12.9f, 12},
        {"-3.7 takes 3", -3.7f, -3},
        {"NaN adds 0", kNaN, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The bonus is a percent of the attack percent in force: of 100, a change by the truncated percent itself.
        Use use({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 1000}, {Stat::CCO_CS_ATTACK_PCT, 100}})});
        const int before = use.actor.Get(Stat::CCO_CS_ATTACK_PCT, false, 0);
        ASSERT_EQ(before, 100);
        use.Run(Item({DamagePct(row.percent)}));
        // The main state and the working state change together, because no result is recorded that
        // could carry the change over later.
        EXPECT_EQ(use.actor.Get(Stat::CCO_CS_ATTACK_PCT, false, 0), before + row.change);
        EXPECT_EQ(use.actor.TempState().Get(Stat::CCO_CS_ATTACK_PCT, false, 0), before + row.change);
        EXPECT_EQ(use.fight.Runner->ResultCount(), 1) << "the cost only";
        EXPECT_TRUE(use.emitted.empty());
    }
}

// These three kinds do their work without emitting, whereas heals, shields, energy and restores
// each emit. A use made up of them alone therefore sends no event result at all.
TEST(Consumables, OnlyAttackBonusBuffsAndCleansesNeverEmitTheEventResult)
{
    Use use;
    use.Run(Item({DamagePct(5), Buffs(true), Cleanse(true)}));
    EXPECT_TRUE(use.emitted.empty());
    // Just a lower bound: this test fixes the cost at index 0 and leaves open how many results the
    // empty proc actions add.
    ASSERT_GE(use.fight.Runner->ResultCount(), 1);
    ExpectCost(*use.Pending(0), use.actor, 0);
}

TEST(Consumables, EffectsOfOtherKindsAreSkipped)
{
    EffectDataProto charge;
    charge.SetCharacterCharge(Fx::CharacterChargeEffectProto{});
    EffectDataProto playerHealth;
    playerHealth.SetPlayerHealthIncrease(Fx::PlayerHealthIncreaseEffectProto{});
    // An effect with no case set, which has to be passed over like a kind that means nothing in a
    // fight.
    const EffectDataProto none;
    Use use;
    use.actor.UpdateHealthValueForPartialMission(500);
    use.Run(Item({charge, playerHealth, none}));
    // The point is charged before the effects are looked at, so an item whose effects are all
    // skipped still costs one.
    EXPECT_EQ(use.fight.Runner->ResultCount(), 1) << "the cost only";
    EXPECT_TRUE(use.emitted.empty());
    EXPECT_EQ(use.actor.TempState().Health(), 500);
}

// The kind of the item is settled before anything is charged. This differs from a consumable with
// unusable effects, which does cost a point: here there is no result, no event and no lost point.
TEST(Consumables, AnItemThatIsNotAConsumableIsIgnored)
{
    VaultItemProto material;
    material.SetUpgradeMaterial(Ruvadi::Protos::Gmt::UpgradeMaterialProto{});
    VaultItemProto none;
    for (const VaultItemProto* item : {&material, &none})
    {
        Use use;
        use.Run(*item);
        EXPECT_EQ(use.fight.Runner->ResultCount(), 0);
        EXPECT_EQ(use.fight.Runner->EventCount(), 0u);
        EXPECT_EQ(use.actor.ActionPoints(), 1);
    }
}

TEST(Consumables, ABuffOrCleanseWithoutItsActionIsIgnoredAndTheOtherEffectsAct)
{
    Use use;
    use.actor.UpdateHealthValueForPartialMission(500);
    // The heal comes last on purpose: it shows that the incomplete effects do not end the loop.
    // Finding it at index 1 shows that they left no result behind either.
    use.Run(Item({Buffs(false), Cleanse(false), Heal(20)}));
    ASSERT_EQ(use.fight.Runner->ResultCount(), 2);
    EXPECT_EQ(use.Pending(1)->Damage(), -100);
    EXPECT_EQ(use.emitted.size(), 1u);
}

// Buffs and cleanses go through the proc actions on the actor's working state; their results join the one event
// result, tagged A (the content carries no tags).

struct ProcUse
{
    // The board has to be declared before the hero, which refers into it. The proc is registered
    // with the board up front, so that later actions can look it up by its type.
    explicit ProcUse(const ProcSetup& proc) : board({proc}), hero(board.Add({{Stat::CCO_CS_MAX_HP, 1000}}))
    {
        // Same purpose as the listener in Use, but the events come through the board's session.
        board.session->OnEventAdded = [this](const Event& e)
        {
            if (e.Kind() == EventKind::Result)
                emitted.push_back(&static_cast<const EventResult&>(e));
        };
    }
    [[nodiscard]] std::shared_ptr<Result> Pending(int index) { return board.Runner().ParseResult(index); }

    ProcBoard board;
    Actor& hero;
    std::vector<const EventResult*> emitted;
};

void ExpectConsumableProcResult(const Result& r, const Actor& hero)
{
    EXPECT_EQ(r.Ability(), Gmt::CCOTaskType::CCO_TASK_CONSUMABLE);
    EXPECT_EQ(r.SourceID(), hero.Id());
    EXPECT_EQ(r.TargetID(), hero.Id());
    EXPECT_EQ(r.Tag(), Gmt::ActionResultsTag::CCO_RESULT_A);
}

TEST(Consumables, ABuffAddsItsProcInTheSameEventResult)
{
    ProcUse use(
        ProcSetup("rage", Gmt::CCOProcType::CCO_PT_OFFENSE_UP).WithCategory(Gmt::CCOProcCategory::CCO_PC_POSITIVE));
    use.hero.UpdateHealthValueForPartialMission(500);
    Gmt::ActionProcAdd add;
    Gmt::ActionProcAdd::Types::Entry entry;
    entry.Type = Gmt::CCOProcType::CCO_PT_OFFENSE_UP;
    // One entry at 100 percent, applied once, so the test can expect a single proc. The use count
    // of 2 comes back below as the turns left.
    entry.SelectPct = LevelValue(100);
    entry.UseCount = LevelValue(2);
    add.Entry.push_back(entry);
    add.ApplyCount = LevelValue(1);
    EffectDataProto buff;
    Fx::CharacterApplyBuffEffectProto p;
    p.BuffsAdd = add;
    buff.SetCharacterApplyBuffs(p);

    // The buff stands before the heal because it does not emit by itself: its result becomes
    // visible when the heal emits the shared event. In the reverse order the emission would come
    // before the buff was recorded.
    ConsumableActionHelper::DoAction(Item({buff, Heal(20)}), 0, use.hero, use.board.Runner());
    ASSERT_EQ(use.board.Runner().ResultCount(), 3);
    const auto added = use.Pending(1);
    ExpectConsumableProcResult(*added, use.hero);
    ASSERT_NE(added->ProcAdd(), nullptr);
    ASSERT_EQ(added->ProcAdd()->size(), 1u);
    EXPECT_EQ((*added->ProcAdd())[0]->TurnsLeft(), 2);
    // Emitted by the heal only, holding the cost, the buff and the heal.
    ASSERT_EQ(use.emitted.size(), 1u);
    EXPECT_EQ(use.emitted[0]->Result, (std::vector<std::shared_ptr<Result>>{use.Pending(0), added, use.Pending(2)}));
    // The buff is looked for on the hero after its pending results have been worked off.
    use.board.Settle();
    EXPECT_TRUE(use.hero.HasProc(Gmt::CCOProcType::CCO_PT_OFFENSE_UP));
}

TEST(Consumables, ACleanseRemovesANerfWithoutEmitting)
{
    ProcUse use(
        ProcSetup("weak", Gmt::CCOProcType::CCO_PT_OFFENSE_DOWN).WithCategory(Gmt::CCOProcCategory::CCO_PC_NEGATIVE));
    // The nerf is put on the hero directly and its pointer kept, so that the removal can be
    // checked for this very instance.
    const auto nerf = use.board.Proc(Gmt::CCOProcType::CCO_PT_OFFENSE_DOWN, 3);
    (void)use.hero.AddProc(use.hero, nerf);
    ASSERT_TRUE(use.hero.HasProc(Gmt::CCOProcType::CCO_PT_OFFENSE_DOWN));
    Gmt::ActionProcRemove remove;
    // Picks by category and not by type: one negative proc is to go, and the hero has been given
    // one.
    remove.Category = Gmt::CCOProcCategory::CCO_PC_NEGATIVE;
    remove.NumOfProcs = LevelValue(1);
    EffectDataProto cleanse;
    Fx::CharacterRemoveNerfEffectProto p;
    p.NerfsRemoved = remove;
    cleanse.SetCharacterRemoveNerfs(p);

    ConsumableActionHelper::DoAction(Item({cleanse}), 0, use.hero, use.board.Runner());
    ASSERT_EQ(use.board.Runner().ResultCount(), 2);
    const auto removal = use.Pending(1);
    ExpectConsumableProcResult(*removal, use.hero);
    ASSERT_NE(removal->ProcRemove(), nullptr);
    // Compares pointers, so another proc of the same type would not pass.
    EXPECT_EQ(*removal->ProcRemove(), std::vector<std::shared_ptr<ProcInstance>>{nerf});
    EXPECT_TRUE(use.emitted.empty());
    // The nerf goes although no event was emitted, so applying the recorded removal does not
    // depend on an emission.
    use.board.Settle();
    EXPECT_FALSE(use.hero.HasProc(Gmt::CCOProcType::CCO_PT_OFFENSE_DOWN));
}

// The session side: owned units, their use and the event that announces it.

Ruvadi::State::Rules::PlayerConsumablesData Owned()
{
    // Two units of one item and one of another, so an id that merely counted within an item would
    // repeat. The ids must run 0 and 1 for the potions and 2 for the shield.
    Ruvadi::State::Rules::PlayerConsumablesData data;
    data.ConsumablesOwned.Set("potion", {Item({Heal(20)}), Item({Heal(20)})});
    data.ConsumablesOwned.Set("shield", {Item({ShieldUp(10)})});
    return data;
}

// Ids in the order of the list. A removed unit leaves a gap, since the remaining units keep their
// ids: using unit 1 gives 0 and 2.
std::vector<int> LivingIds(const Session& s)
{
    std::vector<int> ids;
    for (const auto& c : s.PlayerOwnedConsumables())
        ids.push_back(c->LivingID());
    return ids;
}

TEST(SessionConsumables, OwnedUnitsCountAcrossItemsAndTeamAsWaveAnnouncesCopiesOfThem)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    const auto data = Owned();
    Session s(f.Record, f.Constants, {}, &data, false);
    EXPECT_EQ(LivingIds(s), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.PlayerOwnedConsumables()[1]->ToString(), "potion");
    EXPECT_EQ(s.PlayerOwnedConsumables()[2]->ToString(), "shield");
    const EventNewWave* wave = nullptr;
    // The events are held in a named vector because the wave found below is a plain pointer into
    // them.
    const auto events = TakeEvents(s);
    for (const auto& e : events)
        if (e->Kind() == EventKind::NewWave && static_cast<const EventNewWave&>(*e).WhichTeam == Team::CCO_T_TEAMA)
            wave = static_cast<const EventNewWave*>(e.get());
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->ConsumablesAvailable.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(wave->ConsumablesAvailable[i]->LivingID(), static_cast<int>(i));
        // Same id but another object: what a listener receives is not the session's own unit, so
        // units have to be recognised by more than their address.
        EXPECT_NE(wave->ConsumablesAvailable[i].get(), s.PlayerOwnedConsumables()[i].get());
    }
    // Consumables belong to the player alone, so a wave of the other team has to offer none.
    for (const auto& e : events)
    {
        if (e->Kind() == EventKind::NewWave && static_cast<const EventNewWave&>(*e).WhichTeam != Team::CCO_T_TEAMA)
        {
            EXPECT_TRUE(static_cast<const EventNewWave&>(*e).ConsumablesAvailable.empty());
        }
    }
}

TEST(SessionConsumables, AUsedUnitIsGoneOutsideTestModeAndAnnouncedWithTheGivenInstance)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    const auto data = Owned();
    Session s(f.Record, f.Constants, {}, &data, false);
    std::shared_ptr<IConsumableInstance> announced;
    // The events taken here are gone after the loop. The shared pointer keeps the announced unit
    // alive beyond them.
    for (const auto& e : TakeEvents(s))
        if (e->Kind() == EventKind::NewWave && static_cast<const EventNewWave&>(*e).WhichTeam == Team::CCO_T_TEAMA)
            announced = static_cast<const EventNewWave&>(*e).ConsumablesAvailable[1];
    ASSERT_TRUE(announced);
    Actor& player = *s.PlayerActors().front();
    player.UpdateHealthValueForPartialMission(50);
    // Later counts are relative to this, because the start of the fight may have recorded results
    // of its own.
    const int results = s.ResultCount();

    s.ApplyConsumable(announced, 0);
    // The session finds its own unit 1 from the announced copy and removes that one. The other
    // potion stays, although its content is the same.
    EXPECT_EQ(LivingIds(s), (std::vector<int>{0, 2}));
    ASSERT_EQ(s.ResultCount(), results + 2);
    // The cost comes first, the heal one later: 20 percent of 50 is 10.
    EXPECT_EQ(s.ParseResult(results + 1)->Damage(), -10);
    const auto events = TakeEvents(s);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Kind(), EventKind::Result);
    ASSERT_EQ(events[1]->Kind(), EventKind::Consumable);
    // The event passes on the instance the caller gave, not the session's own unit, so the caller
    // can match it to what it showed the player.
    EXPECT_EQ(static_cast<const EventConsumable&>(*events[1]).ConsumableUsed, announced);

    // Used up: a second use of the same unit changes nothing.
    s.ApplyConsumable(announced, 0);
    // Ownership is checked before the cost, so a spent unit does not even take an action point.
    EXPECT_EQ(s.ResultCount(), results + 2);
    EXPECT_TRUE(TakeEvents(s).empty());
    EXPECT_EQ(LivingIds(s), (std::vector<int>{0, 2}));
}

TEST(SessionConsumables, AnInstanceThePlayerDoesNotOwnChangesNothing)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    const auto data = Owned();
    Session s(f.Record, f.Constants, {}, &data, false);
    (void)TakeEvents(s);
    Actor& player = *s.PlayerActors().front();
    player.UpdateHealthValueForPartialMission(50);
    const int results = s.ResultCount();
    const int points = player.ActionPoints();
    // The first instance has the name and content of an owned potion but id 3, one past the last
    // unit, so a matching name must not be enough. The second is null and has to be ignored as
    // quietly.
    for (const auto& instance : {std::make_shared<CoreConsumableInstance>("potion", 3, Item({Heal(20)})),
                                 std::shared_ptr<CoreConsumableInstance>{}})
    {
        s.ApplyConsumable(instance, 0);
        EXPECT_EQ(s.ResultCount(), results);
        EXPECT_TRUE(TakeEvents(s).empty());
        EXPECT_EQ(LivingIds(s), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(player.Health(), 50);
        EXPECT_EQ(player.ActionPoints(), points);
    }
}

TEST(SessionConsumables, TestModeKeepsTheUnitAndAFightWithoutPlayerActorIgnoresTheUse)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    const auto data = Owned();
    // The last argument turns on test mode. Units are then kept after use, and the waves wait for
    // the test to start them, which makes the moment before the first wave reachable.
    Session s(f.Record, f.Constants, {}, &data, true);
    const auto unit = s.PlayerOwnedConsumables()[0];

    // Before the first wave there is nobody to use it on.
    s.ApplyConsumable(unit, 0);
    EXPECT_EQ(s.ResultCount(), 0);
    EXPECT_EQ(s.Runner().EventCount(), 0u);

    s.GetWaveHandler(Team::CCO_T_TEAMA).StartNextWave();
    (void)TakeEvents(s);
    s.ApplyConsumable(unit, 0);
    s.ApplyConsumable(unit, 0);
    // Each use records its cost and its heal, so two uses give 4.
    EXPECT_EQ(s.ResultCount(), 4) << "two uses of one kept unit";
    EXPECT_EQ(LivingIds(s), (std::vector<int>{0, 1, 2}));
    std::size_t announcements = 0;
    for (const auto& e : TakeEvents(s))
        announcements += e->Kind() == EventKind::Consumable ? 1 : 0;
    EXPECT_EQ(announcements, 2u);
}

TEST(SessionConsumables, AConsumableUsedDuringTheEnemysTurnActsOnThePlayersActor)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    // Has to be set before the session is built, so that the fight opens with the enemy's turn.
    f.Record.CurrentPlayer = Team::CCO_T_ENEMIES_OR_TEAMB;
    const auto data = Owned();
    Session s(f.Record, f.Constants, {}, &data, false);
    ASSERT_NE(s.Current(), nullptr);
    ASSERT_EQ(s.Current()->Team(), Team::CCO_T_ENEMIES_OR_TEAMB);
    const Actor* enemy = s.Current();
    const Actor& player = *s.PlayerActors().front();
    const int results = s.ResultCount();

    // Unit 2 is the shield. The current actor is the enemy, so a session that applied the item to
    // whoever is on turn would fail the id checks below.
    s.ApplyConsumable(s.PlayerOwnedConsumables()[2], 0);
    ASSERT_EQ(s.ResultCount(), results + 2);
    // Covers both results: the cost must be charged to the player as well, not just the gain given
    // to the player.
    for (int i = results; i < s.ResultCount(); ++i)
    {
        EXPECT_EQ(s.ParseResult(i)->SourceID(), player.Id());
        EXPECT_EQ(s.ParseResult(i)->TargetID(), player.Id());
    }
    // Using an item out of turn must not pass the turn on.
    EXPECT_EQ(s.Current(), enemy);
    EXPECT_EQ(LivingIds(s), (std::vector<int>{0, 1}));
}

// Objectives.

using Obj = Gmt::CombatObjective;

// The first fight with a boss beside team B's first enemy, both waves laid out, the boss dead and removed.
struct BossDown
{
    BossDown()
    {
        auto f = FightDriver::LoadFixture("first-fight", RUVADI_COMBAT_FIXTURE_DIR);
        // A fatal assertion cannot be used in a constructor, so a failed load is reported and
        // leaves the session null. Each test using this board checks the session before touching
        // it.
        EXPECT_TRUE(f.HasValue()) << (f ? "" : f.Error().Message);
        if (!f)
            return;
        auto& row = f->Record.TeamB[0].Rows[0];
        // A copy of the first enemy, so both are alike except for the boss mark. Being a copy, it
        // stays valid while the row it is added to grows.
        auto boss = row.Actor[0];
        boss.SetRefBossActorDetails("boss");
        row.Actor.push_back(boss);
        // In test mode the waves are laid out by the calls below, so both sides stand on the board
        // before the boss is killed.
        session = std::make_unique<Session>(f->Record, f->Constants, SessionRunner::OnLog{}, true);
        session->GetWaveHandler(Team::CCO_T_TEAMA).StartNextWave();
        WaveHandler& enemies = session->GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB);
        enemies.StartNextWave();
        EXPECT_EQ(enemies.ActorsInPlay().size(), 2u);
        // Noted before the kill. Otherwise a board on which the boss was never recognised would
        // also report its bosses dead, and the tests would pass for the wrong reason.
        bossesAliveAtStart = !enemies.AreAllBossesDead();
        // The boss is the row's second actor, created last.
        enemies.ActorsInPlay().back()->UpdateHealthValueForPartialMission(0);
        // Setting the health to 0 leaves the boss in the wave; this call takes it out, after which
        // one enemy is in play.
        session->RemoveDeadCharacters(false, true);
    }
    [[nodiscard]] bool Met(const Obj& o, Team team = Team::CCO_T_TEAMA) const
    {
        return ObjectiveHelper::IsCompleted(o, session->Runner(), team);
    }
    std::unique_ptr<Session> session;
    bool bossesAliveAtStart = false;
};

TEST(ObjectiveHelper, KillAllAndOrAndUseAbilityOnABoardWithTheBossDeadAndAMinionAlive)
{
    BossDown board;
    ASSERT_TRUE(board.session);
    EXPECT_TRUE(board.bossesAliveAtStart);
    // One minion must remain, or the objectives for bosses and for enemies could not give
    // different answers.
    ASSERT_EQ(board.session->GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB).ActorsInPlay().size(), 1u);
    const Obj bosses = KillAll(Gmt::KillType::CCO_AllBosses);
    const Obj enemies = KillAll(Gmt::KillType::CCO_AllEnemies);
    const Obj ability = UseAbility(Gmt::AbilityType::CCO_ABILITY_01);
    // The three objectives above serve as building blocks: the first is met, the other two are
    // not. An empty list counts as met for "or" as well as for "and", unlike the usual reading of
    // an empty "or", while an objective with no case set is not met.
    const struct
    {
        const char* name;
        Obj objective;
        bool met;
    } rows[] = {
        {"all bosses of team B dead while a minion lives", bosses, true},
        {"all enemies while a minion lives", enemies, false},
        {"an ability not used yet", ability, false},
        {"or of met and unmet", AndOr(false, {bosses, enemies}), true},
        {"and of met and unmet", AndOr(true, {bosses, enemies}), false},
        {"and of met ones", AndOr(true, {bosses, bosses}), true},
        {"or of unmet ones", AndOr(false, {enemies, ability}), false},
        {"empty and", AndOr(true, {}), true},
        {"empty or", AndOr(false, {}), true},
        {"nested", AndOr(true, {AndOr(false, {enemies, bosses}), bosses}), true},
        {"no case", Obj{}, false},
    };
    for (const auto& row : rows)
    {
        // Not fatal, so one wrong row does not hide the rest. The row's name is the only hint to
        // which one failed.
        EXPECT_EQ(board.Met(row.objective), row.met) << row.name;
        // The check a wave's holder makes with the kind read once gives the same answer.
        EXPECT_EQ(ObjectiveHelper::IsCompleted(ObjectiveHelper::KindOf(row.objective), row.objective,
                                               board.session->Runner(), Team::CCO_T_TEAMA),
                  row.met)
            << row.name << ", by its kind";
    }
}

TEST(ObjectiveHelper, EachTeamLooksAtTheOtherSide)
{
    BossDown board;
    ASSERT_TRUE(board.session);
    // Team A's side has no boss and the player lives.
    EXPECT_TRUE(board.Met(KillAll(Gmt::KillType::CCO_AllBosses), Team::CCO_T_ENEMIES_OR_TEAMB));
    EXPECT_FALSE(board.Met(KillAll(Gmt::KillType::CCO_AllEnemies), Team::CCO_T_ENEMIES_OR_TEAMB));
}

TEST(ObjectiveHelper, UseAbilityAsksThePlayersActorWhateverTheTeam)
{
    BossDown board;
    ASSERT_TRUE(board.session);
    // The flag is set by hand in place of playing the ability, so the check depends on this record
    // and not on a turn. Ability 02 stays unused as the counterexample.
    board.session->PlayerActors().front()->CharacterAt(0).HasUsedAB01 = true;
    for (const Team team : {Team::CCO_T_TEAMA, Team::CCO_T_ENEMIES_OR_TEAMB})
    {
        EXPECT_TRUE(board.Met(UseAbility(Gmt::AbilityType::CCO_ABILITY_01), team));
        EXPECT_FALSE(board.Met(UseAbility(Gmt::AbilityType::CCO_ABILITY_02), team));
    }
}

TEST(ObjectiveHelper, WithoutPlayerActorOrSessionNoBoardObjectiveIsMet)
{
    auto f = FightDriver::LoadFixture("first-fight", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue());
    // The session is in test mode and its waves are not started, so there is no player actor whose
    // abilities could be asked about.
    Session session(f->Record, f->Constants, {}, true);
    EXPECT_FALSE(ObjectiveHelper::IsCompleted(UseAbility(Gmt::AbilityType::CCO_ABILITY_01), session.Runner(),
                                              Team::CCO_T_TEAMA));

    // This fight has a runner but no session, and so no waves to look at. The check has to answer
    // "not met" and must not take a missing board for a board without enemies.
    Testing::Fight alone;
    for (const Obj& o : {KillAll(Gmt::KillType::CCO_AllEnemies), KillAll(Gmt::KillType::CCO_AllBosses),
                         UseAbility(Gmt::AbilityType::CCO_ABILITY_01)})
        EXPECT_FALSE(ObjectiveHelper::IsCompleted(o, *alone.Runner, Team::CCO_T_TEAMA));
    // An empty combination is decided without looking at the board, so it is met even here.
    EXPECT_TRUE(ObjectiveHelper::IsCompleted(AndOr(true, {}), *alone.Runner, Team::CCO_T_TEAMA));
}

} // namespace
