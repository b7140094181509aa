/*
 * Checks how row, column and grid layout groups place and size their children. A test builds a
 * root rect with a group on it, adds child rects, lets a frame run the layout, and then reads the
 * children back through BoxOf as boxes measured from the root's upper left corner. Rows and
 * columns run from a table of cases through one shared test body, while grids, the driven-property
 * tracker, refused numbers and relayout after a change of activity have tests of their own. Setup
 * has to come before the Frame call, because the boxes are read from what that frame left behind.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/tests/UiTestScene.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// A child's box in the parent's space measured from the parent's upper left corner, y down.
struct Box
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    // Within a thousandth: the shares of a surplus are fractions.
    friend bool operator==(const Box& a, const Box& b)
    {
        return std::fabs(a.Left - b.Left) < 1e-3f && std::fabs(a.Top - b.Top) < 1e-3f &&
               std::fabs(a.Width - b.Width) < 1e-3f && std::fabs(a.Height - b.Height) < 1e-3f;
    }
    // GoogleTest prints a value through its stream operator, so a failed comparison shows both
    // boxes as numbers instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Box& b)
    {
        return out << "{" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << "}";
    }
};

// What a case sets on one child before the layout runs. The size fields go to the child's
// LayoutElement. Their default of -1 is also what an untouched element reports for its preferred
// height, so a case needs to name only the sizes it is about.
struct ChildSetup
{
    float MinWidth = -1, PreferredWidth = -1, FlexibleWidth = -1;
    float MinHeight = -1, PreferredHeight = -1, FlexibleHeight = -1;
    // Children that the group must leave alone are later checked against a rect of 100 x 100, so a
    // case with an inactive or ignoring child has to keep this default for it.
    Vector2 SizeDelta{100, 100};
    float ScaleX = 1;
    bool Active = true;
    bool Ignore = false;
};

// One row of the table. It is an aggregate filled by position, so a new or moved member changes
// the meaning of the rows in the table below.
struct GroupCase
{
    const char* Name;
    bool Vertical;
    RectOffset Padding;
    float Spacing;
    TextAnchor Alignment;
    // Seven of these settings in a row are plain booleans; swapping two of them still compiles, so
    // keep this order in step with the legend above the cases.
    bool ControlWidth, ControlHeight, ForceWidth, ForceHeight, ScaleWidth, Reverse;
    std::vector<ChildSetup> Children;
    std::vector<Box> Expected; // for the children that take part, in sibling order
};

class LayoutFixture : public UiTestScene
{
protected:
    // A root rect of 200 x 100 whose local origin is its upper left corner.
    RectTransform& MakeRoot(Vector2 size = {200, 100})
    {
        // A child's local position is counted from its parent's pivot. With the pivot at {0, 1},
        // the upper left, BoxOf can turn that position into a box without knowing the root's size.
        RectTransform& root = MakeRect("root");
        (void)root.SetPivot({0, 1});
        (void)root.SetSizeDelta(size);
        return root;
    }
    // Holds only for direct children of a rect made by MakeRoot. A child of 100 x 100 pivoted at
    // its centre has the rect (-50, -50, 100, 100); at local position (50, -50) it gives left 50 -
    // 50 = 0 and top -(-50 + 50) = 0.
    static Box BoxOf(const RectTransform& child)
    {
        const Transform& t = child.Owner().GetTransform();
        const Rect r = child.GetRect();
        // The rect is relative to the child's own pivot and unscaled, so its offset is scaled
        // before the position is added. Leaving the scale out would shift a scaled child as well
        // as misstate its size.
        const float left = t.LocalPosition.x + r.x * t.LocalScale.x;
        // Local y grows upwards, so the upper edge is y plus height, and the sign is turned to
        // make distances below the root's top positive.
        const float top = -(t.LocalPosition.y + (r.y + r.height) * t.LocalScale.y);
        return {left, top, r.width * t.LocalScale.x, r.height * t.LocalScale.y};
    }
};

class LayoutGroups : public LayoutFixture, public testing::WithParamInterface<GroupCase>
{
};

// Sets up the group, then the children in sibling order, runs one frame and compares. Children
// that take part must match the expected boxes one for one; the others must be untouched.
TEST_P(LayoutGroups, PlaceTheirChildren)
{
    const GroupCase& c = GetParam();
    RectTransform& root = MakeRoot();
    // Rows and columns share the setters of this base class, so only the creation of the component
    // depends on the case.
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (c.Vertical)
        group = &root.Owner().AddComponent<VerticalLayoutGroup>();
    else
        group = &root.Owner().AddComponent<HorizontalLayoutGroup>();
    // Padding and spacing can be refused, so their results are asserted; a refused value would
    // otherwise leave the group on its defaults and make the boxes fail for a misleading reason.
    ASSERT_TRUE(group->SetPadding(c.Padding));
    ASSERT_TRUE(group->SetSpacing(c.Spacing));
    group->SetChildAlignment(c.Alignment);
    group->SetChildControlWidth(c.ControlWidth);
    group->SetChildControlHeight(c.ControlHeight);
    group->SetChildForceExpandWidth(c.ForceWidth);
    group->SetChildForceExpandHeight(c.ForceHeight);
    group->SetChildScaleWidth(c.ScaleWidth);
    group->SetReverseArrangement(c.Reverse);
    // Children are split by whether they are active and not ignoring the layout. Expected has no
    // entries for those left out, so its index follows this list and not the index in Children.
    std::vector<RectTransform*> taking;
    std::vector<RectTransform*> left;
    for (std::size_t i = 0; i < c.Children.size(); ++i)
    {
        const ChildSetup& setup = c.Children[i];
        RectTransform& child = MakeRect("child" + std::to_string(i), &root);
        ASSERT_TRUE(child.SetSizeDelta(setup.SizeDelta));
        // Only the x scale is changed, before the frame, so heights in a scaled case stay as they
        // are.
        child.Owner().GetTransform().LocalScale.x = setup.ScaleX;
        auto& element = child.Owner().AddComponent<LayoutElement>();
        ASSERT_TRUE(element.SetMinWidth(setup.MinWidth) && element.SetPreferredWidth(setup.PreferredWidth) &&
                    element.SetFlexibleWidth(setup.FlexibleWidth) && element.SetMinHeight(setup.MinHeight) &&
                    element.SetPreferredHeight(setup.PreferredHeight) &&
                    element.SetFlexibleHeight(setup.FlexibleHeight));
        element.SetIgnoreLayout(setup.Ignore);
        child.Owner().SetActive(setup.Active);
        (setup.Active && !setup.Ignore ? taking : left).push_back(&child);
    }
    Frame();

    // Stops the test on a miscounted case, since the loop below uses the same index for both
    // lists.
    ASSERT_EQ(taking.size(), c.Expected.size());
    for (std::size_t i = 0; i < taking.size(); ++i)
        EXPECT_EQ(BoxOf(*taking[i]), c.Expected[i]) << "child that takes part #" << i;
    for (const RectTransform* child : left)
    {
        // A child left out must not be driven by the group, and its rect must still be the default
        // 100 x 100 around a centred pivot.
        EXPECT_EQ(group->Tracker().DrivenOn(*child), DrivenTransformProperties::None);
        EXPECT_EQ(child->GetRect(), Rect(-50, -50, 100, 100));
    }
}

// Leaves the minimum sizes and the flexible height at -1. The flexible width is the child's weight
// when a row shares out spare width: weights of 1 and 3 split 100 into 25 and 75.
ChildSetup Preferred(float width, float height, float flexWidth = -1)
{
    ChildSetup setup;
    setup.PreferredWidth = width;
    setup.PreferredHeight = height;
    setup.FlexibleWidth = flexWidth;
    return setup;
}

// For rows too narrow for the preferred widths but wide enough for the minimum ones, where the
// result lies between the two.
ChildSetup Between(float minWidth, float preferredWidth, float height)
{
    ChildSetup setup = Preferred(preferredWidth, height);
    setup.MinWidth = minWidth;
    return setup;
}

// Gives no layout sizes at all, only the rect's own size, which is what counts when the group does
// not control its children.
ChildSetup Sized(Vector2 size)
{
    ChildSetup setup;
    setup.SizeDelta = size;
    return setup;
}

// The preferred height of 10 makes a wrongly counted child visible: with a spacing of 5, the next
// row would start 15 lower.
ChildSetup Inactive()
{
    ChildSetup setup = Preferred(10, 10);
    setup.Active = false;
    return setup;
}

// Has the same sizes as the inactive child but stays active, so the ignore flag alone has to keep
// it out.
ChildSetup Ignoring()
{
    ChildSetup setup = Preferred(10, 10);
    setup.Ignore = true;
    return setup;
}

// Width and height are given before scaling. A width of 50 at a scale of 2 takes up 100 in the row
// when the group counts child scale, so the next child starts at 100.
ChildSetup Scaled(float width, float height, float scaleX)
{
    ChildSetup setup = Preferred(width, height);
    setup.ScaleX = scaleX;
    return setup;
}

constexpr RectOffset kNoPadding{};
// Leaves 180 x 80 of the 200 x 100 root for the children, starting at (10, 10).
constexpr RectOffset kPadding10{10, 10, 10, 10};

// RowCentred needs 50 + 10 + 70 = 130 of 200, so it starts at 70 / 2 = 35. RowForceExpanded splits
// that spare 70 evenly, giving 50 + 35 = 85 and 70 + 35 = 105. In ColumnReversed the second child
// comes first at 10 and the first follows at 10 + 30 + 5 = 45. The last column fills 20 + 5 + 30 =
// 55 of the inner 80, so it starts at 10 + 25 / 2 = 22.5, and each child is centred across by its
// own width: 10 + (180 - 100) / 2 = 50. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroups,
    testing::Values(
        // Name, vertical, padding, spacing, alignment, control w/h, force w/h, scale w, reverse, children, boxes.
        GroupCase{"RowAtPreferredSizes",
                  false,
                  kNoPadding,
                  10,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  false,
                  false,
                  false,
                  false,
                  {Preferred(50, 30), Preferred(70, 40)},
                  {{0, 0, 50, 30}, {60, 0, 70, 40}}},
        GroupCase{"RowCentred",
                  false,
                  kNoPadding,
                  10,
                  TextAnchor::MiddleCenter,
                  true,
                  true,
                  false,
                  false,
                  false,
                  false,
                  {Preferred(50, 30), Preferred(70, 40)},
                  {{35, 35, 50, 30}, {95, 30, 70, 40}}},
        GroupCase{"RowForceExpanded",
                  false,
                  kNoPadding,
                  10,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  true,
                  true,
                  false,
                  false,
                  {Preferred(50, 30), Preferred(70, 40)},
                  {{0, 0, 85, 100}, {95, 0, 105, 100}}},
        GroupCase{"RowBetweenMinimumAndPreferred",
                  false,
                  kNoPadding,
                  0,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  false,
                  false,
                  false,
                  false,
                  {Between(50, 150, 20), Between(20, 220, 20)},
                  // totals 70 and 370 in 200: each child gets its minimum plus 130/300 of its surplus
                  {{0, 0, 50 + 100 * 130.0f / 300, 20}, {50 + 100 * 130.0f / 300, 0, 20 + 200 * 130.0f / 300, 20}}},
        GroupCase{"RowSharesByFlexibleSize",
                  false,
                  kNoPadding,
                  0,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  false,
                  false,
                  false,
                  false,
                  {Preferred(50, 20, 1), Preferred(50, 20, 3)},
                  {{0, 0, 75, 20}, {75, 0, 125, 20}}},
        GroupCase{"RowCountsChildScale",
                  false,
                  kNoPadding,
                  0,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  false,
                  false,
                  true,
                  false,
                  {Scaled(50, 20, 2), Preferred(50, 20)},
                  {{0, 0, 100, 20}, {100, 0, 50, 20}}},
        GroupCase{"ColumnWithPaddingAndSpacing",
                  true,
                  kPadding10,
                  5,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  true,
                  false,
                  false,
                  false,
                  {Preferred(0, 20), Preferred(0, 30)},
                  {{10, 10, 180, 20}, {10, 35, 180, 30}}},
        GroupCase{"ColumnReversed",
                  true,
                  kPadding10,
                  5,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  true,
                  false,
                  false,
                  true,
                  {Preferred(0, 20), Preferred(0, 30)},
                  {{10, 45, 180, 20}, {10, 10, 180, 30}}},
        GroupCase{"ColumnSkipsInactiveAndIgnoringChildren",
                  true,
                  kPadding10,
                  5,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  true,
                  false,
                  false,
                  false,
                  {Preferred(0, 20), Inactive(), Ignoring(), Preferred(0, 30)},
                  {{10, 10, 180, 20}, {10, 35, 180, 30}}},
        GroupCase{"ColumnKeepsChildSizesItDoesNotControl",
                  true,
                  kPadding10,
                  5,
                  TextAnchor::MiddleCenter,
                  false,
                  false,
                  false,
                  false,
                  false,
                  false,
                  {Sized({100, 20}), Sized({60, 30})},
                  {{50, 22.5f, 100, 20}, {70, 47.5f, 60, 30}}}),
    [](const auto& info) { return std::string(info.param.Name); });

class GridLayout : public LayoutFixture
{
};

// Three cells and two gaps take 3 * 100 + 2 * 10 = 320 of the 330 available, and a fourth would
// not fit. Seven children therefore make rows of three, three and one, with child 3 opening the
// second row at 110.
TEST_F(GridLayout, AFlexibleGridFillsRowsFromTheUpperLeft)
{
    RectTransform& root = MakeRoot({330, 400});
    auto& grid = root.Owner().AddComponent<GridLayoutGroup>();
    ASSERT_TRUE(grid.SetCellSize({100, 100}));
    ASSERT_TRUE(grid.SetSpacing({10, 10}));
    std::vector<RectTransform*> children;
    for (int i = 0; i < 7; ++i)
        children.push_back(&MakeRect("cell" + std::to_string(i), &root));
    Frame();
    EXPECT_EQ(BoxOf(*children[0]), (Box{0, 0, 100, 100}));
    EXPECT_EQ(BoxOf(*children[2]), (Box{220, 0, 100, 100}));
    EXPECT_EQ(BoxOf(*children[3]), (Box{0, 110, 100, 100}));
    EXPECT_EQ(BoxOf(*children[6]), (Box{0, 220, 100, 100}));
    // Three rows of 100 and two gaps of 10, independent of the root's height of 400.
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 320);
}

// Three children in two columns need two rows, a block of 100 x 100. The vertical axis fills the
// right column from the bottom up before moving left.
TEST_F(GridLayout, AFixedColumnGridFromTheLowerRightFillsColumnsFirst)
{
    RectTransform& root = MakeRoot({200, 200});
    auto& grid = root.Owner().AddComponent<GridLayoutGroup>();
    ASSERT_TRUE(grid.SetCellSize({50, 50}));
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    ASSERT_TRUE(grid.SetConstraintCount(2));
    grid.SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    grid.SetStartAxis(GridLayoutGroup::Axis::Vertical);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(&MakeRect("cell" + std::to_string(i), &root));
    Frame();
    // The start corner is that of the block and not of the root: the block sits at the root's
    // upper left, so its lower right cell is at (50, 50) and not at (150, 150).
    EXPECT_EQ(BoxOf(*children[0]), (Box{50, 50, 50, 50}));
    EXPECT_EQ(BoxOf(*children[1]), (Box{50, 0, 50, 50}));
    EXPECT_EQ(BoxOf(*children[2]), (Box{0, 50, 50, 50}));
}

// A refused value must leave the old one in place, so the getters are checked after the setters.
TEST_F(GridLayout, RefusesEmptyCellsAndCountsBelowOne)
{
    RectTransform& root = MakeRoot();
    auto& grid = root.Owner().AddComponent<GridLayoutGroup>();
    EXPECT_FALSE(grid.SetCellSize({0, 50}));
    EXPECT_EQ(grid.CellSize(), Vector2(100, 100));
    EXPECT_FALSE(grid.SetConstraintCount(0));
    EXPECT_EQ(grid.ConstraintCount(), 1);
    EXPECT_FALSE(grid.SetSpacing({std::numeric_limits<float>::quiet_NaN(), 0}));
    // One line for each of the three refusals, naming the kind of group and the object it is on.
    EXPECT_EQ(LinesContaining("grid layout group on 'root'"), 3);
}

// Cells spaced by minus their size take no room: as many fit a line as there are children, so a flexible grid lays
// them all out in one row, and counting its lines overflows nothing.
TEST_F(GridLayout, AFlexibleGridWhoseCellsTakeNoRoomHasOneRow)
{
    RectTransform& root = MakeRoot({330, 400});
    auto& grid = root.Owner().AddComponent<GridLayoutGroup>();
    ASSERT_TRUE(grid.SetCellSize({100, 100}));
    // The step from one cell to the next is 100 - 100 = 0, so all three cells land on the same
    // box.
    ASSERT_TRUE(grid.SetSpacing({-100, -100}));
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(&MakeRect("cell" + std::to_string(i), &root));
    Frame();
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 100);
    for (RectTransform* child : children)
    {
        EXPECT_EQ(BoxOf(*child), (Box{0, 0, 100, 100}));
    }
}

TEST_F(GridLayout, TheTrackerRecordsWhatTheGroupDrives)
{
    RectTransform& root = MakeRoot();
    auto& group = root.Owner().AddComponent<VerticalLayoutGroup>();
    RectTransform& child = MakeRect("child", &root);
    Frame();
    // Compares the whole set of flags, so driving one property more fails just as driving one less
    // does.
    EXPECT_EQ(group.Tracker().DrivenOn(child), DrivenTransformProperties::Anchors |
                                                   DrivenTransformProperties::AnchoredPosition |
                                                   DrivenTransformProperties::SizeDelta);
    EXPECT_EQ(group.Tracker().DrivenOn(root), DrivenTransformProperties::None);
}

class LayoutRebuilds : public LayoutFixture
{
};

// No layout is requested by hand here: switching the child off or on must itself cause the next
// frame to lay out the column again.
TEST_F(LayoutRebuilds, AChildThatGoesInactiveGivesUpItsPlaceInTheNextLayout)
{
    RectTransform& root = MakeRoot();
    auto& group = root.Owner().AddComponent<VerticalLayoutGroup>();
    // With forced expansion the spare 50 of the root's 100 would be shared out, and the second
    // child would no longer start right at the first one's height of 20.
    group.SetChildForceExpandHeight(false);
    RectTransform& first = MakeRect("first", &root);
    (void)first.Owner().AddComponent<LayoutElement>().SetPreferredHeight(20);
    RectTransform& second = MakeRect("second", &root);
    (void)second.Owner().AddComponent<LayoutElement>().SetPreferredHeight(30);
    Frame();
    EXPECT_EQ(BoxOf(second).Top, 20);
    first.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(BoxOf(second).Top, 0);
    first.Owner().SetActive(true);
    Frame();
    EXPECT_EQ(BoxOf(second).Top, 20);
}

// Both NaN and infinity are refused, by groups and by layout elements alike, and the values held
// before stay.
TEST_F(GridLayout, GroupsRefuseNumbersThatAreNotFinite)
{
    RectTransform& root = MakeRoot();
    auto& group = root.Owner().AddComponent<HorizontalLayoutGroup>();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(group.SetSpacing(nan));
    EXPECT_FALSE(group.SetPadding({0, std::numeric_limits<float>::infinity(), 0, 0}));
    auto& element = MakeRect("child", &root).Owner().AddComponent<LayoutElement>();
    EXPECT_FALSE(element.SetPreferredHeight(nan));
    EXPECT_EQ(element.PreferredHeight(), -1);
    EXPECT_EQ(group.Spacing(), 0);
    // One line each for the spacing, the padding and the preferred height.
    EXPECT_EQ(LinesContaining("not a finite number"), 3);
}

} // namespace
} // namespace Ruvadi::Engine
