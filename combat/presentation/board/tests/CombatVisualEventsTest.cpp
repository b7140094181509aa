/*
 * Checks the records that carry the state of a fight to listeners, by building each one from a
 * live side or proc and reading its fields. Energies and a neighbour's health and shield are given
 * as ratios of their maximum, with 0 when there is no maximum, while the side's own health update
 * keeps plain numbers. Neighbours are looked up around the enemy that the side faces, so those
 * tests place enemies in lanes before they build the record.
 */
#include "combat/presentation/runner/CombatVisualEvents.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/ProcInstance.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "core/LogGroup.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Testing::FakeEntity;
using Testing::TestStage;
namespace G = Protos::Gmt::Combat;

// One group for the whole run, created on the first call.
const Ruvadi::Core::LogGroup& TestLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.events_test", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

TEST(CombatRatio, IsZeroRatherThanNotANumberForAMaximumOfZero)
{
    EXPECT_FLOAT_EQ(CombatRatio(3, 4), 0.75f);
    // Plain float division would give not a number here and infinity for 5 over 0.
    EXPECT_EQ(CombatRatio(0, 0), 0.0f);
    EXPECT_EQ(CombatRatio(5, 0), 0.0f);
    // A negative maximum also counts as none, so the result is 0 and not -2.5.
    EXPECT_EQ(CombatRatio(5, -2), 0.0f);
}

TEST(ProcAddEvt, TakesTheProcsTemplateNameTurnsAndCategory)
{
    G::ProcProto proc;
    proc.Name = "CCOPC_Bleed";
    proc.Category = G::CCOProcCategory::CCO_PC_NEGATIVE;
    // The instance gets a pointer to the template, so proc has to outlive it.
    const Core::ProcInstance instance(&proc, 1, 3);

    const ProcAddEvt added(4, instance);
    EXPECT_EQ(added.ActorID, 4);
    EXPECT_EQ(added.ProcToAdd, "CCOPC_Bleed");
    EXPECT_EQ(added.TurnsLeft, instance.TurnsLeft());
    EXPECT_EQ(added.ProcType, G::CCOProcCategory::CCO_PC_NEGATIVE);

    // A proc of a fight without its template: its own name, no category.
    const Core::ProcInstance bare(nullptr, 1, 2);
    // With a null template there is no category to read, and the record must fall back to
    // undefined instead of following the pointer.
    EXPECT_EQ(ProcAddEvt(4, bare).ProcType, G::CCOProcCategory::CCO_PC_UNDEFINED);
}

// Sets up a side of two heroes, of whom the second has no energy maximum and no ability, so each
// record is tested with a filled and an empty entry.
class CombatVisualEventsTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        stage = std::make_unique<TestStage>(*Runtime);
        // Done before the side is built on the entity. The second hero's ability stays unset and
        // later shows up as an empty name.
        team.Character(0).Ability01.emplace();
        team.Character(0).Ability01->Name = "Hero_Vex_Ability01";
        // The first hero starts with 1 of 4 and 2 of 8, so both energies come to 0.25. The second
        // has 0 of 0 for both.
        const int maxOb[] = {4, 0};
        const int maxChar[] = {8, 0};
        const int startChar[] = {2, 0};
        const int startOb[] = {1, 0};
        friendly = std::make_unique<CombatFriendlyPlayer>(team, 3, maxOb, maxChar, startChar, startOb, TestLog(),
                                                          *stage, CombatSideContent{});
        stage->Friendly = friendly.get();
        opponents = std::make_unique<CombatOpponentPlayer>(std::span<const Core::IEntity* const>{}, TestLog(), *stage,
                                                           CombatSideContent{});
    }
    void TearDown() override
    {
        // The sides are released before the stage they were built on, and the runtime is shut down
        // last.
        friendly.reset();
        opponents.reset();
        stage.reset();
        TestRuntime::TearDown();
    }

    // The caller owns the entity, and the actor refers to it, so the entity must still exist while
    // the record is built.
    EnemyActor& AddEnemy(FakeEntity& entity)
    {
        auto actor = std::make_shared<EnemyActor>(entity, TestLog(), 2, 3, opponents.get(), nullptr, nullptr);
        EnemyActor& added = *actor;
        opponents->AddActor(std::move(actor));
        return added;
    }

    // Stands at the default position, lane 0 of row 0, which decides the enemy it faces in the
    // tests below.
    FakeEntity team{0, "PlayerTeam", {}, {"Hero_Vex", "Hero_Mira"}, G::CombatTeam::CCO_T_TEAMA};
    std::unique_ptr<TestStage> stage;
    std::unique_ptr<CombatFriendlyPlayer> friendly;
    std::unique_ptr<CombatOpponentPlayer> opponents;
};

TEST_F(CombatVisualEventsTest, EnergyRecordsCarryZeroForAnEnergyWithoutMaximum)
{
    const ActorOBUpdate ob(*friendly);
    const FriendlyPlayerCharAbilityUpdate ability(*friendly);

    EXPECT_EQ(ob.ActorId, 0);
    // Energies keep the order of the heroes, with an entry for the hero without a maximum too, so
    // an index means the same hero in every list.
    EXPECT_EQ(ob.ObEnergies, (std::vector<float>{0.25f, 0.0f}));
    EXPECT_EQ(ability.CharacterEnergies, (std::vector<float>{0.25f, 0.0f}));
    for (const float ratio : ob.ObEnergies)
        EXPECT_FALSE(std::isnan(ratio));
}

TEST_F(CombatVisualEventsTest, CharactersSetNamesTheHeroesTheirEnergiesAndAbilities)
{
    const FriendlyPlayerCharactersSet set(*friendly);

    EXPECT_EQ(set.FriendlyPlayer, friendly.get());
    EXPECT_EQ(set.Characters, (std::vector<std::string>{"Hero_Vex", "Hero_Mira"}));
    EXPECT_EQ(set.CharEnergies, (std::vector<float>{0.25f, 0.0f}));
    EXPECT_EQ(set.ChosenAbility01, (std::vector<std::string>{"Hero_Vex_Ability01", ""}));
    // Neither hero was given a second ability, and the list still has one empty name for each.
    EXPECT_EQ(set.ChosenAbility02, (std::vector<std::string>{"", ""}));
}

TEST_F(CombatVisualEventsTest, AbilityUpdateCarriesNeighboursOnlyWhenTheSwitchIsAllowed)
{
    FakeEntity left(1, "Grunt", {.x = -1, .y = 0}, {"Grunt"});
    FakeEntity faced(2, "Grunt", {.x = 0, .y = 0}, {"Grunt"});
    FakeEntity right(3, "Brute", {.x = 1, .y = 0}, {"Brute"});
    // Against a maximum of 100 this gives the 0.3 expected below.
    right.HealthValue = 30;
    right.MaxShieldValue = 0; // an enemy without shields: an empty bar, not a ratio that is not a number
    right.ShieldValue = 0;
    AddEnemy(left);
    AddEnemy(faced);
    AddEnemy(right);

    Core::EventInputAbilityUpdate update;
    update.CanOB = true;
    // An enemy does stand to the left, so its absence from the record comes from this flag and not
    // from an empty lane.
    update.CanSwitchLeft = false;
    update.CanSwitchRight = true;
    update.Ability01Bonus = {true, false};
    const FriendlyPlayerAbilityUpdate record(update, *friendly);

    EXPECT_TRUE(record.CanOB);
    EXPECT_FALSE(record.LeftCharacter.has_value());
    ASSERT_TRUE(record.RightCharacter.has_value());
    EXPECT_EQ(record.RightCharacter->Name, "Brute");
    EXPECT_FLOAT_EQ(record.RightCharacter->HealthPercentage, 0.3f);
    EXPECT_EQ(record.RightCharacter->ShieldPercentage, 0.0f);
    EXPECT_EQ(record.Ability01Bonus, (std::vector<bool>{true, false}));
    // The update's second bonus list was left untouched, and the record must not fill it from the
    // first.
    EXPECT_TRUE(record.Ability02Bonus.empty());
}

TEST_F(CombatVisualEventsTest, AbilityUpdateFacingNoEnemyCarriesNoNeighbours)
{
    FakeEntity aside(1, "Grunt", {.x = 1, .y = 0}, {"Grunt"});
    AddEnemy(aside);
    Core::EventInputAbilityUpdate update;
    // Both switches are allowed, but the side in lane 0 faces nobody. Neighbours are counted from
    // the faced enemy, so the one in lane 1 is not reported as the right neighbour.
    update.CanSwitchLeft = true;
    update.CanSwitchRight = true;

    const FriendlyPlayerAbilityUpdate record(update, *friendly);

    EXPECT_FALSE(record.LeftCharacter.has_value());
    EXPECT_FALSE(record.RightCharacter.has_value());
}

TEST_F(CombatVisualEventsTest, HealthUpdateTakesTheSidesValuesWithTheOldOnesGiven)
{
    friendly->DamageActor(-20, -10, 0);
    // The side already holds the new values, so the old ones have to be passed in. Health went
    // from 100 to 80 and the shield from 50 to 40.
    const FriendlyPlayerHealthUpdate record(*friendly, 100, 50);

    EXPECT_EQ(record.Health, 80);
    EXPECT_EQ(record.OldHealth, 100);
    EXPECT_EQ(record.MaxHealth, 100);
    EXPECT_EQ(record.Shield, 40);
    EXPECT_EQ(record.OldShield, 50);
    EXPECT_EQ(record.MaxShield, 50);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
