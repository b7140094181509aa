/*
 * Checks how board cells become scene points, from the cell type through BoardLayout to the view
 * that supplies origin, directions and spacing. The view tests run in a test runtime, where a view
 * is either initialised by hand or started by a frame before cells are added. A last test covers
 * the slot filter, which compares boxed values.
 */
#include "combat/presentation/board/BoardLayout.h"

#include "combat/presentation/board/BoardPosition.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/FilterRuleIsSlot.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Testing::Near;

TEST(BoardPosition, TakesTheLaneFirstAndPrintsTheRowFirst)
{
    // The constructor takes lane then row, so 3 lands in col and 1 in row, while the text shows
    // (row,col).
    const BoardPosition cell(3, 1);
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.col, 3);
    EXPECT_EQ(cell.ToString(), "(1,3)");
    EXPECT_EQ(BoardPosition::FromPosition({.x = -2, .y = 4}), BoardPosition(-2, 4));
}

TEST(BoardPosition, ComparesBothFieldsAndHashesConsistently)
{
    EXPECT_EQ(BoardPosition(1, 2), BoardPosition(1, 2));
    EXPECT_NE(BoardPosition(1, 2), BoardPosition(2, 1));
    // Five entries with {1, 2} twice leave four. The mirrored pairs must stay distinct even if
    // their hashes collide.
    const std::unordered_set<BoardPosition> cells{{1, 2}, {2, 1}, {1, 2}, {-1, 0}, {0, -1}};
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_EQ(BoardPosition(2, -1) * 3, BoardPosition(6, -3));
    EXPECT_EQ(BoardPosition(2, 5) - BoardPosition(3, 1), BoardPosition(-1, 4));
}

// One cell and the point expected for it. Name becomes the suffix of the generated test's name, so
// it must be unique and alphanumeric.
struct LayoutCase
{
    const char* Name;
    BoardPosition Cell;
    Engine::Vector3 Expected;
};

class ViewAtTheOriginFacingForward : public Engine::TestRuntime, public testing::WithParamInterface<LayoutCase>
{
};

// A view at the origin facing +z with its right axis +x, both spacings 3: lanes along x, rows behind it along -z.
TEST_P(ViewAtTheOriginFacingForward, PlacesTheCellAtItsPoint)
{
    auto& view = Runtime->CreateObject("board").AddComponent<CombatBoardView>();
    view.InitializeBoardGrid();
    view.AddElement(GetParam().Cell);
    const auto point = view.GetWorldPosition(GetParam().Cell);
    ASSERT_TRUE(point.has_value());
    EXPECT_TRUE(Near(*point, GetParam().Expected));
}

// BackRowFarLeft combines both axes: lane -2 times 3 gives x -6, and two rows behind give z -6.
INSTANTIATE_TEST_SUITE_P(Cells, ViewAtTheOriginFacingForward,
                         testing::Values(LayoutCase{"Centre", {0, 0}, {0, 0, 0}},
                                         LayoutCase{"LaneRight", {1, 0}, {3, 0, 0}},
                                         LayoutCase{"LaneLeft", {-1, 0}, {-3, 0, 0}},
                                         LayoutCase{"RowBehind", {0, 1}, {0, 0, -3}},
                                         LayoutCase{"BackRowFarLeft", {-2, 2}, {-6, 0, -6}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BoardLayout, AddsNoLaneOffsetAlongADirectionOfNoLength)
{
    // The zero lane direction must add nothing, not a division by zero. The row direction has
    // length 2 but counts as a unit: one row of 3 takes z from 1 to -2.
    BoardLayout layout({1, 0, 1}, {0, 0, 0}, {0, 0, -2}, 3.0f, 3.0f);
    EXPECT_TRUE(Near(layout.AddElement({4, 1}), {1, 0, -2}));
}

TEST(BoardLayout, KeepsEachCellOnceAndAnswersNothingForACellNotPlaced)
{
    // The row spacing comes before the lane spacing, so lane 1 lies at x 2, not 3.
    BoardLayout layout({}, {1, 0, 0}, {0, 0, -1}, 3.0f, 2.0f);
    layout.AddElement({1, 0});
    layout.AddElement({1, 0});
    EXPECT_EQ(layout.Layout.Size(), 1u);
    EXPECT_TRUE(Near(*layout.Get({1, 0}), {2, 0, 0}));
    EXPECT_FALSE(layout.Get({0, 1}).has_value());
}

class CombatBoardViewTest : public Engine::TestRuntime
{
};

TEST_F(CombatBoardViewTest, FollowsItsPlacementAndStartsEmptyAgain)
{
    auto& object = Runtime->CreateObject("board");
    object.GetTransform().LocalPosition = {10, 0, 5};
    object.GetTransform().LocalRotation = Engine::Quaternion::Euler({0, 180, 0}); // facing -z, right is -x
    auto& view = object.AddComponent<CombatBoardView>();
    view.LaneSpacing = 2.0f;
    view.RowSpacing = 4.0f;
    view.InitializeBoardGrid();
    view.AddElement({1, 1});
    // Right is -x, so one lane of 2 takes x from 10 to 8. Behind is +z, so one row of 4 takes z
    // from 5 to 9.
    EXPECT_TRUE(Near(*view.GetWorldPosition({1, 1}), {8, 0, 9}));

    // Initialising again drops the cells already added.
    view.InitializeBoardGrid();
    EXPECT_FALSE(view.GetWorldPosition({1, 1}).has_value());
}

TEST_F(CombatBoardViewTest, KeepsTheLayoutOfASideSetUpBeforeItsFirstFrame)
{
    auto& view = Runtime->CreateObject("board").AddComponent<CombatBoardView>();
    view.InitializeBoardGrid();
    view.AddElement({1, 0});
    // Starting must not lay the grid out afresh here, or the cell added before the frame would be
    // lost.
    Frame(); // the view starts

    ASSERT_TRUE(view.GetWorldPosition({1, 0}).has_value());
    EXPECT_TRUE(Near(*view.GetWorldPosition({1, 0}), {3, 0, 0}));
}

TEST_F(CombatBoardViewTest, LaysItsGridOutWhenItStarts)
{
    auto& object = Runtime->CreateObject("board");
    object.GetTransform().LocalPosition = {0, 0, 4};
    auto& view = object.AddComponent<CombatBoardView>();
    // Nothing initialises the grid by hand, so the start has to do it. With the default spacing of
    // 3, row 1 then lies at z 4 - 3 = 1.
    Frame();
    view.AddElement({0, 1});
    EXPECT_TRUE(Near(*view.GetWorldPosition({0, 1}), {0, 0, 1}));
}

TEST(FilterRuleIsSlot, AcceptsOnlyItsOwnBoxedSlotNumber)
{
    // Slot numbers count from zero, so Slot3 accepts 2. The boxed type must match exactly, which
    // is why a 64-bit 2 is refused.
    const FilterRuleIsSlot rule(SlotIndex::Slot3);
    EXPECT_TRUE(rule.IsAccepted(std::int32_t{2}));
    EXPECT_FALSE(rule.IsAccepted(std::int32_t{1}));
    EXPECT_FALSE(rule.IsAccepted(std::int64_t{2}));
    EXPECT_FALSE(rule.IsAccepted(std::string("2")));
    EXPECT_FALSE(rule.IsAccepted(std::any{}));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
