/*
 * Checks the two sides of a fight, the player's team and the opponents, on a small test board. The
 * friendly side is one actor that holds the heroes, follows an entity and announces its changes as
 * events; the opponents are a list of enemy actors, each built on its own entity. The sides meet
 * through the shared stage: the enemies' lanes decide the friendly lanes, and positions decide who
 * faces whom. MakeFriendly registers its side with the stage, and MakeOpponents has to run before
 * the first AddEnemy.
 */
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/encounters/CombatWeaponData.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatUISegmentData.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Testing::FakeEntity;
using Testing::Near;
using Testing::TestStage;
namespace G = Protos::Gmt::Combat;

// Created once on first use; both sides and the enemy actors share the same group.
const Ruvadi::Core::LogGroup& TestLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.sides_test", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// SetUp builds no side, so each test chooses which sides exist and in which order they are made.
class CombatSidesTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        stage = std::make_unique<TestStage>(*Runtime);
    }
    void TearDown() override
    {
        // The sides go before the stage they were built on, and the stage before its runtime. The
        // entities are fixture members and are still alive at this point.
        friendly.reset();
        opponents.reset();
        stage.reset();
        TestRuntime::TearDown();
    }

    // Each array has one entry per hero. The second hero has a maximum of 0 for both energies,
    // which lets the tests cover a ratio without a maximum.
    CombatFriendlyPlayer& MakeFriendly(FakeEntity& entity)
    {
        const int maxOb[] = {10, 10};
        const int maxChar[] = {5, 0};
        const int startChar[] = {5, 0};
        const int startOb[] = {0, 0};
        friendly = std::make_unique<CombatFriendlyPlayer>(entity, 4, maxOb, maxChar, startChar, startOb, TestLog(),
                                                          *stage, CombatSideContent{});
        // The stage gets a plain pointer, so a test that ends the side early has to clear it.
        stage->Friendly = friendly.get();
        return *friendly;
    }

    // Starts with no enemies; AddEnemy fills the list.
    CombatOpponentPlayer& MakeOpponents()
    {
        opponents = std::make_unique<CombatOpponentPlayer>(std::span<const Core::IEntity* const>{}, TestLog(), *stage,
                                                           CombatSideContent{});
        return *opponents;
    }

    // An enemy entity in (lane, row), kept by the test, with its actor added to the opponents.
    EnemyActor& AddEnemy(int id, int lane, int row, int maxShield = 50)
    {
        // Each entity has its own heap allocation, so the reference that the actor is built on
        // survives when the vector grows.
        auto& entity = *enemyEntities.emplace_back(std::make_unique<FakeEntity>(
            id, "Grunt", Core::Position{.x = lane, .y = row}, std::vector<std::string>{"Grunt"}));
        // Set before the actor is built, so the actor sees this maximum from the start.
        entity.MaxShieldValue = maxShield;
        auto actor = std::make_shared<EnemyActor>(entity, TestLog(), 2, 3, opponents.get(), nullptr, nullptr);
        // Taken before the move, which leaves the local pointer empty. It stays valid while the
        // opponents keep the actor.
        EnemyActor& added = *actor;
        opponents->AddActor(std::move(actor));
        return added;
    }

    std::unique_ptr<TestStage> stage;
    std::unique_ptr<CombatFriendlyPlayer> friendly;
    std::unique_ptr<CombatOpponentPlayer> opponents;
    // Declared after the opponents and so destroyed before them. TearDown must therefore have
    // released the actors first, since they refer to these entities.
    std::vector<std::unique_ptr<FakeEntity>> enemyEntities;
    FakeEntity team{0, "PlayerTeam", {}, {"PlayerAvatar", "Hero_Vex"}, G::CombatTeam::CCO_T_TEAMA};
};

TEST_F(CombatSidesTest, FriendlySideMirrorsItsEntityAndStandsOnTheFriendlyGrid)
{
    CombatFriendlyPlayer& side = MakeFriendly(team);

    EXPECT_EQ(side.CombatCharacters().size(), 2u);
    EXPECT_EQ(side.SelectedCharacter(), side.CombatCharacters().front().get());
    // Comes from the first entry of the maxChar array in MakeFriendly.
    EXPECT_EQ(side.CombatCharacters()[0]->MaxCharEnergy, 5);
    EXPECT_EQ(side.MaxActionPoints(), 4);
    // The side starts at 3, one below the maximum of 4 given to it, so a full bar is not assumed.
    EXPECT_EQ(side.ActionPoints(), 3);
    EXPECT_EQ(side.Health(), 100);
    EXPECT_EQ(side.OBAbility->CommandName, "Oathkin");
    EXPECT_EQ(side.OBAbility->CommandType, G::CCOTaskType::CCO_TASK_ABILITY_02);
    // The side as a whole stands in the cell; its two heroes have no cells of their own.
    EXPECT_EQ(*stage->TheBoard->FriendlyActorGrid().Find({0, 0}), &side);
}

TEST_F(CombatSidesTest, ANewActiveHeroIsAnnouncedWithTheSidesHeroes)
{
    CombatFriendlyPlayer& side = MakeFriendly(team);
    std::vector<FriendlyPlayerCharactersSet> sets;
    auto listening = Ruvadi::Core::StaticCh<FriendlyPlayerCharactersSet>::Subscribe(
        [&](const FriendlyPlayerCharactersSet& e) { sets.push_back(e); });

    // The new hero comes first and the previous one second.
    side.SetActiveCharacter(&team.Character(1), &team.Character(0));

    EXPECT_EQ(side.SelectedCharacter(), side.CombatCharacters()[1].get());
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].FriendlyPlayer, &side);
    EXPECT_EQ(sets[0].Characters, (std::vector<std::string>{"PlayerAvatar", "Hero_Vex"}));
    // The first hero has 5 of 5, which is 1. The second has 0 of 0, which is given as 0.
    EXPECT_EQ(sets[0].CharEnergies, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(CombatSidesTest, FriendlyHealthBelowZeroShowsZeroAndReportsTheWholeChange)
{
    CombatFriendlyPlayer& side = MakeFriendly(team);
    auto& visuals = Runtime->CreateObject("PlayerTeam").AddComponent<ActorVisuals>();
    // The visuals must be attached before the health changes, or the callback below would have
    // nothing to report from.
    side.SetVisualParentObject(&visuals);
    std::vector<int> changes;
    visuals.OnHealthUpdated = [&](int health, int, int change, const std::vector<int>&)
    {
        changes.push_back(health);
        changes.push_back(change);
    };

    side.SetHealth(-5);

    EXPECT_EQ(side.Health(), 0);
    // Health goes from 100 to the clamped 0, so the reported change is 100, positive for a loss,
    // and not the 105 that the raw value of -5 would give.
    EXPECT_EQ(changes, (std::vector<int>{0, 100}));
}

TEST_F(CombatSidesTest, FriendlyActionPointsAreAnnouncedEvenWhenUnchanged)
{
    CombatFriendlyPlayer& side = MakeFriendly(team);
    std::vector<FriendlyPlayerActionPointUpdate> updates;
    auto listening = Ruvadi::Core::StaticCh<FriendlyPlayerActionPointUpdate>::Subscribe(
        [&](const FriendlyPlayerActionPointUpdate& e) { updates.push_back(e); });

    // Sets the value the side already has; an update is still expected, with 3 points in it.
    side.SetActionPoints(side.ActionPoints());
    // The arguments are changes to health, shield and action points. Health goes from 100 to 70,
    // the shield stops at 0 instead of going below it, and the points drop from 3 to 2.
    side.DamageActor(-30, -60, -1);

    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].CurActionPoints, 3);
    EXPECT_EQ(updates[1].CurActionPoints, 2);
    EXPECT_EQ(updates[1].MaxActionPoints, 4);
    EXPECT_EQ(side.Health(), 70);
    EXPECT_EQ(side.Shield(), 0);
}

TEST_F(CombatSidesTest, ASecondFightsSideAloneHearsTheAttacksAndWaves)
{
    int built = 0;
    for (int fight = 0; fight < 2; ++fight)
    {
        // Each fight replaces the side; what the first one listened to must end with it.
        CombatFriendlyPlayer& side = MakeFriendly(team);
        ++built;
        EXPECT_FALSE(side.IsMoving());
        Ruvadi::Core::StaticCh<FriendlyBasicAttackEvt>::Send(
            {.ComboCount = 1, .DamagePercent = 1.0f, .Movement = AttackMovement::MoveToAttackRange});
        EXPECT_TRUE(side.IsMoving());
        // ActorID 0 is the id of the team's entity, so this retreat belongs to the side and ends
        // its move.
        Ruvadi::Core::StaticCh<OnCharacterRetreat>::Send({.ActorID = 0});
        EXPECT_FALSE(side.IsMoving());
        Ruvadi::Core::StaticCh<FriendlyBasicAttackEvt>::Send(
            {.ComboCount = 2, .DamagePercent = 1.0f, .Movement = AttackMovement::StayInPlace});
        EXPECT_FALSE(side.IsMoving());
        // Starts a move again, so that the new wave below has something to end.
        Ruvadi::Core::StaticCh<FriendlyBasicAttackEvt>::Send(
            {.ComboCount = 3, .DamagePercent = 1.0f, .Movement = AttackMovement::MoveToAttackRange});
        Ruvadi::Core::StaticCh<NewWaveEvt>::Send({.WaveCount = 2, .CurrWaveCount = 1});
        EXPECT_FALSE(side.IsMoving());
        friendly.reset(); // the fight ends: a delivery to this side after here would touch freed memory
        // The side this pointer named has just been destroyed.
        stage->Friendly = nullptr;
    }
    // Sent when no side is alive. A subscription left over from either fight would now run on a
    // destroyed side.
    Ruvadi::Core::StaticCh<FriendlyBasicAttackEvt>::Send(
        {.ComboCount = 1, .DamagePercent = 1.0f, .Movement = AttackMovement::MoveToAttackRange});
    EXPECT_EQ(built, 2);
}

TEST_F(CombatSidesTest, FriendlyLanesFollowTheEnemiesLanesOnceEach)
{
    MakeOpponents();
    // Ids run from 8 to 12, clear of the 20 used for the back row.
    for (int lane = -2; lane <= 2; ++lane)
        AddEnemy(10 + lane, lane, 0);
    AddEnemy(20, 1, 1); // a back row adds no lane
    CombatFriendlyPlayer& side = MakeFriendly(team);

    // Reads the lanes of the enemies present at the time of the call, so it has to follow the
    // AddEnemy calls.
    side.UpdateBoardSlots();

    const auto& layout = stage->FriendlyView->DefaultLayout.Layout;
    EXPECT_EQ(layout.Size(), 5u);
    // Lanes are 3 units apart with lane 0 in the middle, so lane -2 lies at x = -6 and lane 2 at x
    // = 6.
    for (int lane = -2; lane <= 2; ++lane)
        EXPECT_TRUE(Near(*stage->TheBoard->GetFriendlyBoardPosition({lane, 0}), {3.0f * lane, 0, 0}));
    side.RepositionCharacter(team, {2, 0});
    EXPECT_TRUE(Near(stage->TheBoard->GetPosition(side), {6, 0, 0}));
}

TEST_F(CombatSidesTest, FriendlySideFacesTheEnemyInItsLane)
{
    MakeOpponents();
    EnemyActor& ahead = AddEnemy(5, 0, 0);
    CombatFriendlyPlayer& side = MakeFriendly(team);

    EXPECT_EQ(side.GetTargetedActor(), &ahead);
    EXPECT_EQ(side.TargetCharacter(), ahead.SelectedCharacter());
    // Lane 1 has no enemy, so the side loses both its targeted actor and its target character. The
    // facing follows the position and is not kept from before.
    side.RepositionCharacter(team, {1, 0});
    EXPECT_EQ(side.GetTargetedActor(), nullptr);
    EXPECT_EQ(side.TargetCharacter(), nullptr);
}

TEST_F(CombatSidesTest, NeighboursAreTheNearestEnemiesOfTheRowEitherSide)
{
    MakeOpponents();
    EnemyActor& left = AddEnemy(1, -1, 0);
    EnemyActor& middle = AddEnemy(2, 0, 0);
    EnemyActor& right = AddEnemy(3, 2, 0);
    AddEnemy(4, 1, 1); // another row

    // Lane 1 of row 0 is empty, as the enemy in that lane stands in row 1. The search goes past it
    // and finds lane 0.
    EXPECT_EQ(opponents->GetLeftNeighbor(right), &middle);
    EXPECT_EQ(opponents->GetRightNeighbor(left), &middle);
    EXPECT_EQ(opponents->GetRightNeighbor(right), nullptr);
    // Starts from lane 3, where nobody stands, and returns the enemies nearest first: lanes 2, 0
    // and -1.
    EXPECT_EQ(opponents->GetActorsToEitherSide({3, 0}, CombatOpponentPlayer::Direction::Left),
              (std::vector<EnemyActor*>{&right, &middle, &left}));

    // A killed enemy leaves an empty cell that the search passes over.
    opponents->RemoveActor(middle);
    // With lane 0 empty as well, the search from lane 2 reaches lane -1. The reference to the
    // removed enemy is not used after this point.
    EXPECT_EQ(opponents->GetLeftNeighbor(right), &left);
    EXPECT_EQ(opponents->GetEnemyActor({0, 0}), nullptr);
    // Four were added and one removed; the enemy in the other row still counts.
    EXPECT_EQ(opponents->OpponentActors().size(), 3u);
}

TEST_F(CombatSidesTest, AWavesVisualsSortTheEnemiesAndSetTheBoardUpAfresh)
{
    MakeOpponents();
    AddEnemy(1, 2, 1);
    AddEnemy(2, 1, 0);
    AddEnemy(3, -1, 1);
    AddEnemy(4, -2, 0);
    MakeFriendly(team);

    opponents->InitializeVisuals();

    std::vector<int> order;
    for (const auto& enemy : opponents->OpponentActors())
        order.push_back(enemy->Id());
    // Sorted by row and then by lane: row 0 holds enemy 4 in lane -2 and enemy 2 in lane 1, row 1
    // holds enemy 3 in lane -1 and enemy 1 in lane 2.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
    // The stage recorded the enemies in the order they were added, not in the sorted order above.
    EXPECT_EQ(stage->VisualEnemyInits, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(stage->TheBoard->EnemyActorGrid().Size(), 4u);
    // No enemy stands in lane 0, yet it counts: the friendly lanes cover the whole span between
    // the outermost enemies.
    EXPECT_EQ(stage->FriendlyView->DefaultLayout.Layout.Size(), 5u); // lanes -2 to 2
}

TEST_F(CombatSidesTest, RepositioningMovesTheEnemyAndKeepsBoardOrder)
{
    MakeOpponents();
    AddEnemy(1, 0, 0);
    AddEnemy(2, 1, 0);
    const FakeEntity stranger(99, "Nobody", {}, {});

    // Enemy 1 goes from lane 0 past enemy 2 in lane 1, so the list has to be reordered and enemy 1
    // becomes the last.
    opponents->RepositionCharacter(*enemyEntities[0], {2, 0});
    // This entity belongs to none of the enemies, so the call must change nothing, even though its
    // cell has just become free.
    opponents->RepositionCharacter(stranger, {0, 0});

    EXPECT_EQ(opponents->OpponentActors().front()->Id(), 2);
    EXPECT_EQ(opponents->OpponentActors().back()->Position(), BoardPosition(2, 0));
    EXPECT_TRUE(Near(stage->TheBoard->GetPosition(*opponents->OpponentActors().back()),
                     *stage->EnemyView->GetWorldPosition({2, 0})));
}

TEST_F(CombatSidesTest, FriendlySideTakesNoOtherActors)
{
    CombatFriendlyPlayer& side = MakeFriendly(team);
    MakeOpponents();
    EnemyActor& enemy = AddEnemy(1, 0, 0);

    side.AddActor(opponents->OpponentActors().front());
    // The friendly side ignores an actor that is not its own; the enemy stays with the opponents.
    side.RemoveActor(enemy);
    // A null actor is ignored and leaves no empty entry in the list.
    opponents->AddActor(nullptr);

    EXPECT_EQ(stage->TheBoard->FriendlyActorGrid().Size(), 1u);
    EXPECT_EQ(opponents->OpponentActors().size(), 1u);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
