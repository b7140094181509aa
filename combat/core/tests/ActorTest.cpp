/*
 * Checks how an actor is built from character wrappers and how its energy, health, stats, procs,
 * shield and status effects change. Tests build their own Fight, so no state passes between them,
 * and then act on the actor, its main state or its temp state. Where events are compared,
 * fight.Drain() first throws away those of the setup, so that a later call returns just what the
 * tested step queued. Energy setters take a change, while SetHealth takes the new value.
 */
#include "combat/core/Actor.h"

#include "combat/core/Character.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;

// The starting energies sit in boosts[4] for CA and boosts[5] for OB, capped by caMax and obMax.
// The list needs its seventh entry to count: six give no energy at all.
CharacterSetup Energetic(std::vector<float> boosts, int caMax = 100, int obMax = 50)
{
    return CharacterSetup{}
        .WithStats(
            {{Stat::CCO_CS_MAX_HP, 100}, {Stat::CCO_CS_CA_ENERGY_MAX, caMax}, {Stat::CCO_CS_OB_ENERGY_MAX, obMax}})
        .WithBoosts(std::move(boosts));
}

TEST(ActorConstruction, OnlyWrappersWithATemplateMakeCharacters)
{
    Fight fight;
    std::vector<Gmt::CharacterProtoWrapper> wrappers = {
        MakeCharacter(CharacterSetup{}.WithName("a")), MakeCharacter(CharacterSetup{}.WithName("b")),
        MakeCharacter(CharacterSetup{}.WithName("c").WithTemplateData(false)),
        MakeCharacter(CharacterSetup{}.WithName("d").WithTemplateData(false))};
    Actor& actor = fight.Runner->CreateActor(1, wrappers, {}, Gmt::CombatTeam::CCO_T_TEAMA, {});
    EXPECT_EQ(actor.GetNumberOfCharacters(), 2);
    EXPECT_EQ(actor.Name(), "0_a");
    EXPECT_EQ(actor.ToString(), "0 a b");
    EXPECT_EQ(actor.GetCharacterIndexes(), (std::vector<int>{0, 1}));
}

TEST(ActorConstruction, VersionOutOfRangeGivesNoVersionAndNoAbilities)
{
    Fight fight;
    // Index 3 lies past the versions and -1 before them. Both characters are still created and
    // keep their places 1 and 2; it is their version that is null.
    Actor& actor = fight.Add({CharacterSetup{}.WithName("ok"), CharacterSetup{}.WithName("bad").WithVersionIndex(3),
                              CharacterSetup{}.WithName("neg").WithVersionIndex(-1)});
    EXPECT_NE(actor.CharacterAt(0).VersionData(), nullptr);
    EXPECT_EQ(actor.CharacterAt(1).VersionData(), nullptr);
    EXPECT_EQ(actor.CharacterAt(1).Ability_01_Ref(), nullptr);
    EXPECT_EQ(actor.CharacterAt(2).VersionData(), nullptr);
}

TEST(ActorConstruction, NameOnlyVersionCountsAsAbsent)
{
    Fight fight;
    auto wrapper = MakeCharacter(CharacterSetup{}.WithName("named"));
    Gmt::VersioningWrapper named;
    named.SetRefCcocvVersion("CCOCV_SOMETHING");
    // The list now has one entry, so the version index is in range and the null below comes from
    // the entry itself, which holds just a reference name.
    wrapper.CharacterGmt.Mutable().Version = {named};
    Actor& actor = fight.Runner->CreateActor(1, {wrapper}, {}, Gmt::CombatTeam::CCO_T_TEAMA, {});
    EXPECT_EQ(actor.CharacterAt(0).VersionData(), nullptr);
}

struct EnergyCase
{
    const char* Name;
    std::vector<float> Boosts;
    int ExpectedCA;
    int ExpectedOB;
};

class ActorStartEnergy : public testing::TestWithParam<EnergyCase>
{
};

TEST_P(ActorStartEnergy, ComesFromTheConsumableBoostsTruncated)
{
    Fight fight;
    Actor& actor = fight.Add({Energetic(GetParam().Boosts)});
    EXPECT_EQ(actor.GetCharAbilityEnergy(0), GetParam().ExpectedCA);
    EXPECT_EQ(actor.GetOBEnergy(0), GetParam().ExpectedOB);
}

// 12.9 is cut to 12, not rounded to 13, and -0.5 ends as 0. SixEntries has 12.9 and 30 in the
// right places but is one entry short, so both energies are 0. In the last row NaN counts as 0,
// and 1e30, far beyond an int, stops at the OB maximum of 50.
INSTANTIATE_TEST_SUITE_P(
    Boosts, ActorStartEnergy,
    testing::Values(EnergyCase{"SevenEntries", {0, 0, 1, 1, 12.9f, -0.5f, 0}, 12, 0},
                    EnergyCase{"SixEntries", {0, 0, 1, 1, 12.9f, 30}, 0, 0},
                    EnergyCase{"NaN", {0, 0, 1, 1, std::numeric_limits<float>::quiet_NaN(), 1e30f, 0}, 0, 50}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ActorEnergy, ClampsToZeroAndToTheMaximum)
{
    Fight fight;
    Actor& actor = fight.Add({Energetic({0, 0, 1, 1, 30, 0, 0})});
    ActorState& state = actor.MainState();
    // The first argument is the change, the second the character's index. From a start of 30, -500
    // stops at 0; from there +1000 stops at the maximum of 100, where the ability is available.
    state.SetCharAbilityEnergy(-500, 0);
    EXPECT_EQ(state.GetCharAbilityEnergy(0), 0);
    EXPECT_FALSE(state.IsCAAvailable(0));
    state.SetCharAbilityEnergy(1000, 0);
    EXPECT_EQ(state.GetCharAbilityEnergy(0), 100);
    EXPECT_TRUE(state.IsCAAvailable(0));
}

TEST(ActorEnergy, FullMeterToggleFillsOnAnyDelta)
{
    Fight fight;
    Actor& actor = fight.Add({Energetic({0, 0, 1, 1, 0, 0, 0})});
    fight.Runner->IsAbilityMeterAlwaysFull = true;
    // A change of 0 would leave the meter at its starting 0; the toggle makes the call fill it to
    // 50. It is switched on after the actor exists, so the setup cannot have done the filling.
    actor.MainState().SetOBEnergy(0, 0);
    EXPECT_EQ(actor.GetOBEnergy(0), 50);
}

TEST(ActorEnergy, ZeroMaximumIsNeverAvailable)
{
    Fight fight;
    Actor& actor = fight.Add({Energetic({0, 0, 1, 1, 0, 0, 0}, 0, 0)});
    // Energy and maximum are both 0 here, so a bare comparison of the two would call the meter
    // full.
    EXPECT_FALSE(actor.IsCAAvailable(0));
    EXPECT_FALSE(actor.IsOBAvailable(0));
}

TEST(ActorEnergy, FacadeWithMinusOneChangesEveryCharacterWithAnEventEach)
{
    Fight fight;
    Actor& actor = fight.Add({Energetic({0, 0, 1, 1, 0, 0, 0}), Energetic({0, 0, 1, 1, 0, 0, 0})});
    (void)fight.Drain();
    actor.SetCharAbilityEnergy(10, -1);
    EXPECT_EQ(fight.Drain(),
              (std::vector<std::string>{"CAEnergy(0_hero CharId:0 Energy:10)", "CAEnergy(0_hero CharId:1 Energy:10)"}));
}

TEST(ActorHealth, EventOnlyWhenTheReadableHealthChanges)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 100}})});
    (void)fight.Drain();
    // 150 is capped at 100, the health the actor already has, so nothing readable changes and no
    // event is queued.
    actor.SetHealth(150);
    EXPECT_TRUE(fight.Drain().empty()) << "already at the maximum";
    actor.SetHealth(60);
    EXPECT_EQ(fight.Drain(), (std::vector<std::string>{"health(0_hero 100->60)"}));
    actor.SetHealth(60);
    EXPECT_TRUE(fight.Drain().empty());
}

TEST(ActorState, CloneKeepsTheSourceValuesAndProcsAreSharedOrCopied)
{
    Fight fight;
    Actor& actor = fight.Add({Energetic({0, 0, 1, 1, 20, 10, 0})}, Gmt::CombatTeam::CCO_T_TEAMA, {2, 1}, 3);
    ActorState& main = actor.MainState();
    main.SetHealth(40);
    main.SetShield(7);
    main.SetActionPoints(2);
    main.SetCharAbilityEnergy(5, 0);
    auto proc = std::make_shared<ProcInstance>(fight.Runner->GetProcData(Gmt::CCOProcType::CCO_PT_DODGE_ONCE), 1, 3);
    ASSERT_EQ(main.AddProc(main, proc), ProcAddStatus::added);
    // Set after the proc was added, so that turns left (2) and initial turns (3) differ. The deep
    // copy below takes the 2 for both of its counts.
    proc->SetTurnsLeft(2);

    auto shallow = main.Clone(false);
    auto deep = shallow->Clone(true);
    for (const ActorState* copy : {shallow.get(), deep.get()})
    {
        EXPECT_EQ(copy->Health(), 40);
        EXPECT_EQ(copy->Shield(), 7);
        EXPECT_EQ(copy->ActionPoints(), 2);
        EXPECT_EQ(copy->GetCharAbilityEnergy(0), 25);
        EXPECT_EQ(copy->GetOBEnergy(0), 10);
        EXPECT_EQ(copy->GetPosition(), (Position{2, 1}));
        EXPECT_EQ(copy->MaxHealth(), 100);
    }
    EXPECT_EQ(shallow->EnumProc(0), proc) << "a shallow clone shares the proc";
    EXPECT_EQ(proc->TempNumTurns, 2) << "and sees its turns left";
    ASSERT_NE(deep->EnumProc(0), nullptr);
    EXPECT_NE(deep->EnumProc(0), proc);
    EXPECT_EQ(deep->EnumProc(0)->InitialTurns(), 2);
    EXPECT_EQ(deep->EnumProc(0)->TempNumTurns, 2);
    EXPECT_EQ(deep->EnumProc(1), nullptr);

    shallow->SetHealth(10);
    EXPECT_EQ(main.Health(), 40) << "clones are independent";
}

TEST(ActorState, FacadeChangesMirrorIntoTheTempStateOnce)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_DODGE_CHANCE_PCT, 5}})});
    // Called for its effect: it brings the temp state into being, so that the change below has a
    // second state to reach. 5 + 3 gives 8 in both; applied twice, the temp state would read 11.
    actor.TempState();
    (void)fight.Drain();
    actor.Change(Stat::CCO_CS_DODGE_CHANCE_PCT, 3, false, -1);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 8);
    EXPECT_EQ(actor.TempState().Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 8);
    EXPECT_EQ(fight.Drain().size(), 2u) << "one update from each state";
    actor.TempState().Change(Stat::CCO_CS_DODGE_CHANCE_PCT, 3, false, -1);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 8) << "the temp state alone leaves the main one";
    EXPECT_EQ(actor.TempState().Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 11);
}

TEST(ActorState, IsDeadReadsTheTempStateWhileOneExists)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 10}})});
    actor.TempState().SetHealth(0);
    EXPECT_TRUE(actor.IsDead());
    EXPECT_EQ(actor.Health(), 10);
    // Until here IsDead followed the temp state's 0 while Health read the main state's 10. With
    // the temp state gone, IsDead falls back to the main state.
    actor.ClearTempState();
    EXPECT_FALSE(actor.IsDead());
}

TEST(ActorState, ProcsSkipUpdateOrStack)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}});
    Gmt::ProcProto data;
    data.Name = "burn";
    data.Type = Gmt::CCOProcType::CCO_PT_DOT_BURN;
    auto add = [&](int turns)
    {
        return actor.MainState().AddProc(actor, std::make_shared<ProcInstance>(&data, 1, turns));
    };
    // Without stacking, a second proc of the same type matters only if it lasts longer: 2 turns
    // against 3 are skipped, 4 against 3 lengthen the proc already there. With stacking on, even a
    // proc of 1 turn is added beside it.
    EXPECT_EQ(add(3), ProcAddStatus::added);
    EXPECT_EQ(add(2), ProcAddStatus::skipped);
    EXPECT_EQ(actor.EnumProc(0)->TurnsLeft(), 3);
    EXPECT_EQ(add(4), ProcAddStatus::updated);
    EXPECT_EQ(actor.EnumProc(0)->TurnsLeft(), 4);
    data.Stacking = true;
    EXPECT_EQ(add(1), ProcAddStatus::added);
    EXPECT_NE(actor.EnumProc(1), nullptr);
    EXPECT_TRUE(actor.HasProc(Gmt::CCOProcType::CCO_PT_DOT_BURN));
    // Turns left stand before the slash, initial turns after it: the update raised the first to 4
    // and kept the 3.
    EXPECT_EQ(actor.EnumProc(0)->ToString(), "CCO_PT_DOT_BURN:4/3");
}

TEST(ActorState, ShieldAbsorbsDamageOverTime)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_SHIELD, 5}})});
    // The return value is the damage that gets past the shield: 10 - 5 = 5, with the shield used
    // up. After that all 10 pass, and a negative amount comes back unchanged.
    EXPECT_EQ(actor.MainState().ProcessShield(10), 5);
    EXPECT_EQ(actor.Shield(), 0);
    EXPECT_EQ(actor.MainState().ProcessShield(10), 10);
    EXPECT_EQ(actor.MainState().ProcessShield(-3), -3);
}

TEST(ActorCompare, ByColumnOnly)
{
    Fight fight;
    Actor& left = fight.Add({CharacterSetup{}}, Gmt::CombatTeam::CCO_T_TEAMA, {-1, 0});
    Actor& right = fight.Add({CharacterSetup{}}, Gmt::CombatTeam::CCO_T_TEAMA, {1, 2});
    // Same column as right but row 0 against its row 2, so a result of 0 shows that rows play no
    // part.
    Actor& sameColumn = fight.Add({CharacterSetup{}}, Gmt::CombatTeam::CCO_T_TEAMA, {1, 0});
    EXPECT_LT(left.CompareTo(&right), 0);
    EXPECT_GT(right.CompareTo(&left), 0);
    EXPECT_EQ(right.CompareTo(&sameColumn), 0);
    EXPECT_EQ(left.CompareTo(nullptr), 1);
}

TEST(ActorStatusEffect, AttachingReplacesTheEffectAndRecordsTheEvent)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}});
    (void)fight.Drain();
    Result result(0, 0, Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, 1, 0, {0});
    // The actor holds one status effect at a time, so the weakening takes the place of the stun,
    // in the result too. The events do not merge: both stay queued in order.
    actor.StunActor(Gmt::CombatCoreStatusEffectStunned{}, &result);
    actor.MainState().WeakenActor(Gmt::CombatCoreStatusEffectWeakened{}, &result);
    EXPECT_EQ(actor.StatusEffects.StatusEffectTypeCase(),
              Gmt::CombatCoreStatusEffect::StatusEffectTypeOneofCase::EffectWeakened);
    ASSERT_NE(result.AddedStatusEffect(), nullptr);
    EXPECT_EQ(result.AddedStatusEffect()->StatusEffectToAdd.StatusEffectTypeCase(),
              Gmt::CombatCoreStatusEffect::StatusEffectTypeOneofCase::EffectWeakened);
    EXPECT_EQ(fight.Drain(), (std::vector<std::string>{"statuseffect(EffectStun)", "statuseffect(EffectWeakened)"}));
}

TEST(SessionStatLockUndo, IsOneListPerFight)
{
    Fight first;
    Fight second;
    Actor& a = first.Add({CharacterSetup{}});
    first.Runner->StatLockUndo.emplace();
    first.Runner->StatLockUndo->emplace_back(a, Stat::CCO_CS_DODGE_CHANCE_PCT, 1, false, false, -1);
    EXPECT_FALSE(second.Runner->StatLockUndo.has_value());
}

} // namespace
} // namespace Ruvadi::Combat::Core
