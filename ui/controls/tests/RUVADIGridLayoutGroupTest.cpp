// The self-sizing grid: its rows and its own height, the positions for each start corner and axis with a partly
// filled last line aligned by itself, and the engine grid's refusals of empty cells and counts below one, with no
// division by a cell that takes no room.

#include "ui/controls/RUVADIGridLayoutGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/tests/UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Engine::GridLayoutGroup;
using Engine::TextAnchor;

// A child's box from the grid's upper left corner, y down.
struct Box
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    friend bool operator==(const Box& a, const Box& b)
    {
        return std::fabs(a.Left - b.Left) < 1e-3f && std::fabs(a.Top - b.Top) < 1e-3f &&
               std::fabs(a.Width - b.Width) < 1e-3f && std::fabs(a.Height - b.Height) < 1e-3f;
    }
    friend std::ostream& operator<<(std::ostream& out, const Box& b)
    {
        return out << "{" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << "}";
    }
};

class GridScene : public Engine::UiTestScene
{
protected:
    // A root rect of the width (400 tall until the grid sizes it) with its origin at its upper left corner, and a
    // grid of 100 x 100 cells spaced 10 on it.
    RUVADIGridLayoutGroup& MakeGrid(float width, int children)
    {
        m_root = &MakeRect("grid");
        (void)m_root->SetPivot({0, 1});
        (void)m_root->SetSizeDelta({width, 400});
        auto& grid = m_root->Owner().AddComponent<RUVADIGridLayoutGroup>();
        EXPECT_TRUE(grid.SetCellSize({100, 100}));
        EXPECT_TRUE(grid.SetSpacing({10, 10}));
        for (int i = 0; i < children; ++i)
            m_children.push_back(&MakeRect("cell" + std::to_string(i), m_root));
        return grid;
    }
    [[nodiscard]] Box BoxOf(int child) const
    {
        const Engine::RectTransform& rect = *m_children[static_cast<std::size_t>(child)];
        const Engine::Transform& t = rect.Owner().GetTransform();
        const Engine::Rect r = rect.GetRect();
        return {t.LocalPosition.x + r.x, -(t.LocalPosition.y + r.y + r.height), r.width, r.height};
    }
    [[nodiscard]] float OwnHeight() const { return m_root->GetRect().height; }

    Engine::RectTransform* m_root = nullptr;
    std::vector<Engine::RectTransform*> m_children;
};

struct GridCase
{
    const char* Name = "";
    GridLayoutGroup::Constraint Constraint = GridLayoutGroup::Constraint::Flexible;
    int Count = 2;
    GridLayoutGroup::Corner Corner = GridLayoutGroup::Corner::UpperLeft;
    GridLayoutGroup::Axis Axis = GridLayoutGroup::Axis::Horizontal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    int Rows = 0;
    float Height = 0;
    std::vector<std::pair<int, Box>> Expected; // child, box
};

class GridMaths : public GridScene, public testing::WithParamInterface<GridCase>
{
};

// Seven children in a rect 330 wide: three columns (floor((330 + 10 + 0.001) / 110)), three rows, 320 high.
TEST_P(GridMaths, PlacesEachChildAndSizesItsOwnRect)
{
    const GridCase& c = GetParam();
    auto& grid = MakeGrid(330, 7);
    grid.SetConstraint(c.Constraint);
    if (c.Constraint != GridLayoutGroup::Constraint::Flexible)
    {
        ASSERT_TRUE(grid.SetConstraintCount(c.Count));
    }
    grid.SetStartCorner(c.Corner);
    grid.SetStartAxis(c.Axis);
    grid.SetChildAlignment(c.Alignment);
    Frame();
    EXPECT_EQ(grid.Rows(), c.Rows);
    EXPECT_FLOAT_EQ(OwnHeight(), c.Height);
    EXPECT_FLOAT_EQ(grid.MinHeight(), c.Height);
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), c.Height);
    EXPECT_FLOAT_EQ(grid.FlexibleHeight(), -1);
    for (const auto& [child, box] : c.Expected)
    {
        EXPECT_EQ(BoxOf(child), box) << "child " << child;
    }
}

using C = GridLayoutGroup::Corner;
using A = GridLayoutGroup::Axis;
using K = GridLayoutGroup::Constraint;

INSTANTIATE_TEST_SUITE_P(
    Cases, GridMaths,
    testing::Values(
        // Full lines centred in 330 (5 in from each side); the short last line centred by itself.
        GridCase{.Name = "FlexibleCentredCentresTheSeventhChild",
                 .Alignment = TextAnchor::MiddleCenter,
                 .Rows = 3,
                 .Height = 320,
                 .Expected = {{0, {5, 0, 100, 100}},
                              {2, {225, 0, 100, 100}},
                              {3, {5, 110, 100, 100}},
                              {6, {115, 220, 100, 100}}}},
        GridCase{.Name = "FlexibleUpperLeftKeepsTheLastLineFlushLeft",
                 .Rows = 3,
                 .Height = 320,
                 .Expected = {{0, {0, 0, 100, 100}}, {5, {220, 110, 100, 100}}, {6, {0, 220, 100, 100}}}},
        // From the right the places run right to left within each line's own cells.
        GridCase{.Name = "UpperRightCornerCountsColumnsFromTheRight",
                 .Corner = C::UpperRight,
                 .Alignment = TextAnchor::MiddleCenter,
                 .Rows = 3,
                 .Height = 320,
                 .Expected = {{0, {225, 0, 100, 100}},
                              {2, {5, 0, 100, 100}},
                              {3, {225, 110, 100, 100}},
                              {6, {115, 220, 100, 100}}}},
        GridCase{.Name = "LowerLeftCornerCountsRowsFromTheBottom",
                 .Corner = C::LowerLeft,
                 .Rows = 3,
                 .Height = 320,
                 .Expected = {{0, {0, 220, 100, 100}}, {3, {0, 110, 100, 100}}, {6, {0, 0, 100, 100}}}},
        // Lines are columns: the third column holds one child, centred down its own height.
        GridCase{.Name = "VerticalAxisFillsColumnsAndCentresTheShortOne",
                 .Constraint = K::FixedColumnCount,
                 .Count = 3,
                 .Axis = A::Vertical,
                 .Alignment = TextAnchor::MiddleCenter,
                 .Rows = 3,
                 .Height = 320,
                 .Expected = {{0, {5, 0, 100, 100}},
                              {1, {5, 110, 100, 100}},
                              {3, {115, 0, 100, 100}},
                              {6, {225, 110, 100, 100}}}},
        GridCase{.Name = "LowerRightVerticalRunsUpFromTheRight",
                 .Constraint = K::FixedColumnCount,
                 .Count = 3,
                 .Corner = C::LowerRight,
                 .Axis = A::Vertical,
                 .Rows = 3,
                 .Height = 320,
                 .Expected = {{0, {220, 220, 100, 100}}, {2, {220, 0, 100, 100}}, {6, {0, 0, 100, 100}}}},
        // Two rows of four: the group is 210 high whatever it was.
        GridCase{.Name = "FixedRowCountSetsTheRows",
                 .Constraint = K::FixedRowCount,
                 .Count = 2,
                 .Rows = 2,
                 .Height = 210,
                 .Expected = {{3, {330, 0, 100, 100}}, {4, {0, 110, 100, 100}}, {6, {220, 110, 100, 100}}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GridScene, ItsHeightFollowsTheChildrenItHolds)
{
    MakeGrid(330, 3);
    Frame();
    EXPECT_FLOAT_EQ(OwnHeight(), 100);
    for (int i = 3; i < 7; ++i)
        m_children.push_back(&MakeRect("cell" + std::to_string(i), m_root));
    Frame();
    EXPECT_FLOAT_EQ(OwnHeight(), 320);
}

TEST_F(GridScene, ACountBelowOneBecomesOneWithOneError)
{
    auto& grid = MakeGrid(330, 3);
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_FALSE(grid.SetConstraintCount(0));
    EXPECT_FALSE(grid.SetConstraintCount(-4));
    EXPECT_EQ(grid.ConstraintCount(), 1);
    EXPECT_EQ(LinesContaining("grid layout group on 'grid'"), 2) << "one error for each refusal";
    Frame();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_FLOAT_EQ(OwnHeight(), 320);
    EXPECT_EQ(BoxOf(2), (Box{0, 220, 100, 100}));
}

TEST_F(GridScene, AnEmptyCellIsRefusedAndTheOldOneKept)
{
    auto& grid = MakeGrid(330, 2);
    EXPECT_FALSE(grid.SetCellSize({0, 100}));
    EXPECT_FALSE(grid.SetCellSize({100, -5}));
    EXPECT_EQ(grid.CellSize(), Engine::Vector2(100, 100));
    EXPECT_EQ(LinesContaining("grid layout group on 'grid'"), 2);
}

// Cells spaced by minus their size take no room: a flexible grid then fits every child in one line, a fixed count
// stacks them; either way the numbers stay finite.
TEST_F(GridScene, CellsThatTakeNoRoomDivideByNothing)
{
    struct Case
    {
        K Constraint;
        int Rows;
        float Height;
    };
    for (const Case& c : {Case{K::Flexible, 1, 100}, Case{K::FixedColumnCount, 2, 100}, Case{K::FixedRowCount, 3, 100}})
    {
        m_children.clear();
        auto& grid = MakeGrid(330, 3);
        ASSERT_TRUE(grid.SetSpacing({-100, -100}));
        grid.SetConstraint(c.Constraint);
        ASSERT_TRUE(grid.SetConstraintCount(c.Constraint == K::FixedRowCount ? 3 : 2));
        Frame();
        EXPECT_EQ(grid.Rows(), c.Rows) << static_cast<int>(c.Constraint);
        EXPECT_FLOAT_EQ(OwnHeight(), c.Height);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(BoxOf(i), (Box{0, 0, 100, 100})) << "child " << i;
        }
        Runtime->Destroy(m_root->Owner());
        Frame();
    }
}

TEST_F(GridScene, NoChildrenTakeOnlyThePadding)
{
    auto& grid = MakeGrid(330, 0);
    ASSERT_TRUE(grid.SetPadding({5, 5, 20, 20}));
    Frame();
    EXPECT_EQ(grid.Rows(), 0);
    // Padding plus minus one spacing: the height of no rows, as the engine grid reports it.
    EXPECT_FLOAT_EQ(OwnHeight(), 30);
}

} // namespace
} // namespace Ruvadi::UI::Controls
