/*
 * Checks how the combat board keeps enemy and friendly actors on grid cells and turns those cells
 * into points in the scene. The fixture makes one view per side and a board over both, with an
 * enemy grid that starts empty; tests then add, move, swap or remove actors and read back the
 * grid, the points and the lane range. A cell is a key that may hold no actor, so a free cell and
 * a missing cell give different results. The last part checks how a change of cell is named from
 * the mover's side.
 */
#include "combat/presentation/board/CombatBoard.h"

#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "core/LogGroup.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Testing::Near;
namespace G = Protos::Gmt::Combat;

// The static reference creates the log group once, on first use, and the actors share it.
const Ruvadi::Core::LogGroup& TestLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.board_test", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// An actor of a test board: the vector's x is the lane and its z the row.
std::unique_ptr<CombatActor> ActorAt(int id, int lane, int row)
{
    return std::make_unique<CombatActor>(id, Engine::Vector3(static_cast<float>(lane), 0.0f, static_cast<float>(row)),
                                         TestLog());
}

class CombatBoardTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below already create objects in Runtime.
        TestRuntime::SetUp();
        friendlyView = &Runtime->CreateObject("friendly").AddComponent<CombatBoardView>();
        enemyView = &Runtime->CreateObject("enemy").AddComponent<CombatBoardView>();
        board = std::make_unique<CombatBoard>(*friendlyView, *enemyView);
        friendlyView->InitializeBoardGrid();
        // An empty list sets up the enemy side without any cell, so each enemy cell in a test is
        // one the test made.
        board->SetupEnemyBoard({});
    }

    CombatBoardView* friendlyView = nullptr;
    CombatBoardView* enemyView = nullptr;
    std::unique_ptr<CombatBoard> board;
};

TEST_F(CombatBoardTest, AnEmptyEnemyGridGivesALaneRangeThatRunsNoTimes)
{
    // The smallest lane starts at the highest value and the largest at its negative, so a loop
    // from smallest to largest ends before its first step.
    EXPECT_EQ(board->SmallestColumnNumber(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(board->LargestColumnNumber(), -std::numeric_limits<std::int32_t>::max());
}

TEST_F(CombatBoardTest, PlacesEnemiesAtTheirCellsAndSpansTheirLanes)
{
    const auto left = ActorAt(1, -1, 0);
    const auto right = ActorAt(2, 2, 1);
    CombatActor* const enemies[] = {left.get(), right.get()};
    board->SetupEnemyBoard(enemies);

    // A lane is 3 units along x and a row is 3 units along negative z: lane 2, row 1 gives (6, 0,
    // -3).
    EXPECT_TRUE(Near(board->GetPosition(*left), {-3, 0, 0}));
    EXPECT_TRUE(Near(board->GetPosition(*right), {6, 0, -3}));
    EXPECT_EQ(board->SmallestColumnNumber(), -1);
    EXPECT_EQ(board->LargestColumnNumber(), 2);
    // Lane 0 lies between the two enemies but was never added; the range from -1 to 2 does not
    // mean that each lane in it has a cell.
    EXPECT_FALSE(board->GetEnemyBoardPosition({0, 0}).has_value());
}

TEST_F(CombatBoardTest, KeepsARemovedEnemysCellForTheLaneRangeAndANewcomer)
{
    const auto gone = ActorAt(1, 3, 0);
    const auto newcomer = ActorAt(2, 3, 0);
    board->AddEnemyElement(*gone, gone->Position());
    board->RemoveElement(*gone);

    // Removal clears the actor but keeps the key and its point, 3 * 3 = 9 along x.
    EXPECT_TRUE(Near(*board->GetEnemyBoardPosition({3, 0}), {9, 0, 0}));
    EXPECT_EQ(board->LargestColumnNumber(), 3);
    board->AddEnemyElement(*newcomer, newcomer->Position());
    // Find returns a pointer to the stored actor pointer, so a free cell gives a pointer to null,
    // while a missing cell gives null itself.
    EXPECT_EQ(*board->EnemyActorGrid().Find({3, 0}), newcomer.get());
    EXPECT_TRUE(Near(board->GetPosition(*newcomer), {9, 0, 0}));
}

TEST_F(CombatBoardTest, RefusesASecondEnemyOnAHeldCellAndKeepsTheFirst)
{
    const auto first = ActorAt(1, 0, 0);
    const auto second = ActorAt(2, 0, 0);
    board->AddEnemyElement(*first, first->Position());
    board->AddEnemyElement(*second, second->Position());

    EXPECT_EQ(*board->EnemyActorGrid().Find({0, 0}), first.get());
    EXPECT_EQ(board->EnemyActorGrid().Size(), 1u);
    // The refused one stands nowhere: the zero vector.
    const auto lone = ActorAt(3, 1, 1);
    EXPECT_TRUE(Near(board->GetPosition(*second), {}));
    // Cell (0, 0) also lies at the zero vector, so the check on second cannot tell the two apart.
    // This actor was never added and its cell would lie at (3, 0, -3), so zero here does mean that
    // it has no place.
    EXPECT_TRUE(Near(board->GetPosition(*lone), {}));
}

TEST_F(CombatBoardTest, MovesAnEnemyOntoAHeldCellReplacingItsHolder)
{
    const auto mover = ActorAt(1, 0, 0);
    const auto holder = ActorAt(2, 1, 0);
    CombatActor* const enemies[] = {mover.get(), holder.get()};
    board->SetupEnemyBoard(enemies);

    // The call returns the new cell's point and updates the actor's own position as well as the
    // grid. The cell it left stays as a key without an actor.
    EXPECT_TRUE(Near(board->UpdateCharacterPosition(*mover, {1, 0}), {3, 0, 0}));
    EXPECT_EQ(mover->Position(), BoardPosition(1, 0));
    EXPECT_EQ(*board->EnemyActorGrid().Find({1, 0}), mover.get());
    EXPECT_EQ(*board->EnemyActorGrid().Find({0, 0}), nullptr);

    // A cell that is not a key yet is added with its point.
    EXPECT_TRUE(Near(board->UpdateCharacterPosition(*mover, {-2, 1}), {-6, 0, -3}));
    EXPECT_EQ(board->SmallestColumnNumber(), -2);
}

TEST_F(CombatBoardTest, LeavesAnActorOffTheEnemyGridWhereItIs)
{
    const auto stranger = ActorAt(7, 1, 0);
    // An actor the grid does not hold gets the zero vector back; its position is unchanged and no
    // cell is added.
    EXPECT_TRUE(Near(board->UpdateCharacterPosition(*stranger, {2, 0}), {}));
    EXPECT_EQ(stranger->Position(), BoardPosition(1, 0));
    EXPECT_TRUE(board->EnemyActorGrid().Empty());
}

TEST_F(CombatBoardTest, SwapsTwoEnemyCells)
{
    const auto a = ActorAt(1, 0, 0);
    const auto b = ActorAt(2, 1, 0);
    CombatActor* const enemies[] = {a.get(), b.get()};
    board->SetupEnemyBoard(enemies);

    // The target cell comes before the current one. The two cells exchange their actors, so
    // neither is lost, unlike a move onto a held cell.
    board->RepositionActor(*a, {1, 0}, {0, 0});
    EXPECT_EQ(*board->EnemyActorGrid().Find({1, 0}), a.get());
    EXPECT_EQ(*board->EnemyActorGrid().Find({0, 0}), b.get());

    board->RepositionActor(*a, {5, 5}, {0, 0}); // not a cell: nothing changes
    EXPECT_EQ(*board->EnemyActorGrid().Find({0, 0}), b.get());
}

TEST_F(CombatBoardTest, ABoardOfEnemiesOnlyPlacesThemAndHasNoFriendlySide)
{
    const auto a = ActorAt(1, 0, 0);
    const auto b = ActorAt(2, -1, 1);
    CombatActor* const enemies[] = {a.get(), b.get()};
    const CombatBoard enemiesOnly(*enemyView, enemies);

    // Without a friendly view, the friendly queries answer with null and an empty optional.
    EXPECT_EQ(enemiesOnly.FriendlyBoardVisuals(), nullptr);
    EXPECT_TRUE(Near(enemiesOnly.GetPosition(*b), {-3, 0, -3}));
    EXPECT_FALSE(enemiesOnly.GetFriendlyBoardPosition({0, 0}).has_value());
}

TEST_F(CombatBoardTest, FindsTheFriendlyActorAtItsCurrentLane)
{
    const auto friendly = ActorAt(0, 0, 0);
    board->AddFriendlyElement(*friendly, friendly->Position());
    // The view needs a point for lane 1 before the actor's new position can be looked up. Lane 2
    // gets none, hence the empty result at the end.
    friendlyView->AddElement({1, 0});
    friendly->SetPosition({1, 0}); // the side moves its actor between lanes; the grid key stays

    EXPECT_TRUE(Near(board->GetPosition(*friendly), {3, 0, 0}));
    EXPECT_TRUE(Near(*board->GetFriendlyBoardPosition({1, 0}), {3, 0, 0}));
    EXPECT_FALSE(board->GetFriendlyBoardPosition({2, 0}).has_value());
}

struct DirectionCase
{
    const char* Name;
    G::CombatTeam Team;
    // In board terms, lane first and then row, the same for both teams; Expected is the mover's
    // own view of it.
    BoardPosition Change;
    MovementDirection Expected;
};

class MovementDirectionOfAChange : public testing::TestWithParam<DirectionCase>
{
};

TEST_P(MovementDirectionOfAChange, IsSeenFromTheMoversSide)
{
    EXPECT_EQ(CombatBoard::GetMovementDirection(GetParam().Team, GetParam().Change), GetParam().Expected);
}

// Both axes turn round for enemies: one lane up is Right for team A and Left for them, one row up
// is Forward for team A and Backward for them. A change along both axes, or along neither, has no
// direction and gives None.
INSTANTIATE_TEST_SUITE_P(
    Changes, MovementDirectionOfAChange,
    testing::Values(
        DirectionCase{"TeamARight", G::CombatTeam::CCO_T_TEAMA, {1, 0}, MovementDirection::Right},
        DirectionCase{"EnemyRightIsItsLeft", G::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, {1, 0}, MovementDirection::Left},
        DirectionCase{"TeamALeft", G::CombatTeam::CCO_T_TEAMA, {-1, 0}, MovementDirection::Left},
        DirectionCase{"TeamAForward", G::CombatTeam::CCO_T_TEAMA, {0, 1}, MovementDirection::Forward},
        DirectionCase{
            "EnemyBackRowIsItsBackward", G::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, {0, 1}, MovementDirection::Backward},
        DirectionCase{"Diagonal", G::CombatTeam::CCO_T_TEAMA, {1, 1}, MovementDirection::None},
        DirectionCase{"EnemyDiagonal", G::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, {1, 1}, MovementDirection::None},
        DirectionCase{"NoChange", G::CombatTeam::CCO_T_TEAMA, {0, 0}, MovementDirection::None}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Combat::Presentation
