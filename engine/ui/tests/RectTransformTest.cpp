/*
 * Checks the layout arithmetic of rects placed by anchors, pivot, anchored position and size
 * delta. A table of cases compares the local rect and the pivot's position under a fixed parent,
 * and the fixture tests then follow changes through nested rects, direct position writes, helper
 * setters, copies and new parents. Along each anchor axis the size is the parent's span between
 * the anchors plus the size delta, and the rect is measured from its own pivot. Setters report
 * refusal through their result, which is why nearly every call is asserted.
 */
#include "engine/ObjectCloner.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/tests/UiTestScene.h"

#include <limits>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

struct RectCase
{
    const char* Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    Vector2 Pivot;
    Vector2 AnchoredPosition;
    Vector2 SizeDelta;
    // Measured from the rect's own pivot, so it does not change when the rect is only moved.
    Rect ExpectedRect;        // local, lower left corner and size
    Vector2 ExpectedPosition; // the pivot's place in the parent's local space
};

// The parent is 200 x 100 with its pivot at the centre, so its rect spans (-100, -50) to (100, 50).
class RectMaths : public UiTestScene, public testing::WithParamInterface<RectCase>
{
};

TEST_P(RectMaths, PlacesTheRectFromAnchorsPivotAndSize)
{
    const RectCase& c = GetParam();
    RectTransform& parent = MakeRect("parent");
    // The new parent has no parent rect of its own, so its size delta is its whole size.
    ASSERT_TRUE(parent.SetSizeDelta({200, 100}));
    RectTransform& rect = MakeRect("rect", &parent);
    ASSERT_TRUE(rect.SetAnchors(c.AnchorMin, c.AnchorMax));
    ASSERT_TRUE(rect.SetPivot(c.Pivot));
    ASSERT_TRUE(rect.SetAnchoredPosition(c.AnchoredPosition));
    ASSERT_TRUE(rect.SetSizeDelta(c.SizeDelta));
    // The rect and the position are checked apart, since a wrong pivot could shift both and still
    // leave the rect in the right place on screen.
    EXPECT_EQ(rect.GetRect(), c.ExpectedRect);
    const Vector3 position = rect.Owner().GetTransform().LocalPosition;
    EXPECT_FLOAT_EQ(position.x, c.ExpectedPosition.x);
    EXPECT_FLOAT_EQ(position.y, c.ExpectedPosition.y);
}

// In LowerLeftPointLowerLeftPivot the parent's corner (-100, -50) plus (5, 5) gives (-95, -45).
// StretchedInset gives 200 - 40 = 160 wide and 100 - 100 = 0 high, so a flat rect is a valid
// result. In HalfWidthOffCentrePivot the anchors span x from -100 to 0, which is 100 wide; a pivot
// at a quarter puts the left edge at -25 locally and the pivot itself at -100 + 25 = -75.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectMaths,
    testing::Values(
        RectCase{
            "CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {-20, -10, 40, 20}, {0, 0}},
        RectCase{"CentredPointMoved",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {10, -5},
                 {40, 20},
                 {-20, -10, 40, 20},
                 {10, -5}},
        RectCase{"LowerLeftPointLowerLeftPivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 20}, {0, 0, 40, 20}, {-95, -45}},
        RectCase{
            "UpperRightPointUpperRightPivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {-40, -20, 40, 20}, {100, 50}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}, {0, 0}},
        RectCase{"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {-80, 0, 160, 0}, {0, 0}},
        RectCase{"StretchedAcrossTopEdge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-100, -30, 200, 30}, {0, 50}},
        RectCase{"HalfWidthOffCentrePivot",
                 {0, 0},
                 {0.5f, 1},
                 {0.25f, 0.5f},
                 {0, 0},
                 {0, 0},
                 {-25, -50, 100, 100},
                 {-75, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

class RectTransformTest : public UiTestScene
{
};

TEST_F(RectTransformTest, NestedRectsFollowTheirParentsSizeAndCornersReachWorldSpace)
{
    RectTransform& root = MakeRect("root");
    ASSERT_TRUE(root.SetSizeDelta({400, 200}));
    // The scale must not show in GetRect, which stays in local units, but it must show in the
    // world corners.
    root.Owner().GetTransform().LocalScale = Vector3(2, 2, 2);
    RectTransform& middle = MakeRect("middle", &root);
    ASSERT_TRUE(middle.SetAnchors({0, 0}, {1, 1}));
    ASSERT_TRUE(middle.SetSizeDelta({-20, -20}));
    RectTransform& leaf = MakeRect("leaf", &middle);
    ASSERT_TRUE(leaf.SetAnchors({0, 0}, {0.5f, 1}));
    ASSERT_TRUE(leaf.SetSizeDelta({0, 0}));

    // The middle rect is 400 - 20 = 380 by 180; the leaf takes half of that width, 190, and with a
    // centred pivot starts at -95.
    EXPECT_EQ(leaf.GetRect(), Rect(-95, -90, 190, 180));
    const auto corners = leaf.GetWorldCorners();
    // Lower left, upper left, upper right, lower right; the root's scale of 2 doubles every distance.
    EXPECT_EQ(corners[0], Vector3(-380, -180, 0));
    // The leaf covers the middle rect's left half, x from -190 to 0, which the scale turns into
    // -380 to 0.
    EXPECT_EQ(corners[1], Vector3(-380, 180, 0));
    EXPECT_EQ(corners[2], Vector3(0, 180, 0));
    EXPECT_EQ(corners[3], Vector3(0, -180, 0));

    // Resizing the root reaches the leaf.
    ASSERT_TRUE(root.SetSizeDelta({200, 200}));
    // Now the middle rect is 200 - 20 = 180 wide and the leaf 90, though neither was touched
    // directly.
    EXPECT_EQ(leaf.GetRect(), Rect(-45, -90, 90, 180));
}

TEST_F(RectTransformTest, ALocalPositionWrittenToTheTransformIsKeptOnceAdoptedAndLostOtherwise)
{
    RectTransform& parent = MakeRect("parent");
    ASSERT_TRUE(parent.SetSizeDelta({400, 200}));
    // With the pivot at a quarter of 400 the parent spans x from -100 to 300, so that positions
    // measured from the pivot and from the centre differ.
    ASSERT_TRUE(parent.SetPivot({0.25f, 0.5f}));
    RectTransform& child = MakeRect("child", &parent);
    ASSERT_TRUE(child.SetAnchors({0, 0.5f}, {0.5f, 0.5f})); // stretched over the parent's left half
    ASSERT_TRUE(child.SetPivot({0.25f, 0.5f}));
    // A reference to the live position: writing through it does not tell the rect transform, and
    // reading it shows what the last refresh left there.
    auto& local = child.Owner().GetTransform().LocalPosition;

    local = Vector3(30, -20, 5);
    ASSERT_TRUE(parent.SetSizeDelta({400, 240})); // a refresh from the rects
    // The anchors span x from -100 to 100 and a quarter of that is -50, which is where an anchored
    // position of zero puts the pivot. The z of 5 is dropped too.
    EXPECT_EQ(local, Vector3(-50, 0, 0)) << "a plain write is put back";

    local = Vector3(30, -20, 5);
    ASSERT_TRUE(child.AdoptLocalPosition());
    // Adopting turns the written position into an anchored one: 30 - (-50) = 80 across and -20 - 0
    // = -20 up. The next refresh then computes the same place again.
    EXPECT_EQ(child.AnchoredPosition(), Vector2(80, -20));
    ASSERT_TRUE(parent.SetSizeDelta({400, 200}));
    EXPECT_EQ(local, Vector3(30, -20, 5)) << "an adopted one stays";

    local = Vector3(std::numeric_limits<float>::infinity(), 0, 0);
    // A refused position leaves the anchored one from the last successful call in force.
    EXPECT_FALSE(child.AdoptLocalPosition());
    EXPECT_EQ(child.AnchoredPosition(), Vector2(80, -20));
}

TEST_F(RectTransformTest, ALocalPositionPutsThePivotThereWhateverTheAnchorsAndARefusedOneChangesNothing)
{
    RectTransform& parent = MakeRect("parent");
    ASSERT_TRUE(parent.SetSizeDelta({400, 200}));
    RectTransform& child = MakeRect("child", &parent);
    ASSERT_TRUE(child.SetAnchors({0.5f, 0}, {0.5f, 0})); // anchored at the parent's bottom middle
    ASSERT_TRUE(child.SetAnchoredPosition({0, 96}));
    const auto& local = child.Owner().GetTransform().LocalPosition;

    // Unlike a plain write followed by AdoptLocalPosition, this moves the transform and updates
    // the anchored position in one call.
    ASSERT_TRUE(child.SetLocalPosition({30, -20, 0}));
    EXPECT_EQ(local, Vector3(30, -20, 0));
    EXPECT_EQ(child.AnchoredPosition(), Vector2(30, 80)) << "100 below the middle is 80 above the bottom";
    ASSERT_TRUE(parent.SetSizeDelta({400, 200}));
    EXPECT_EQ(local, Vector3(30, -20, 0)) << "a refresh keeps it";

    // Both the transform and the anchored position have to survive, so the check must come before
    // either is written.
    EXPECT_FALSE(child.SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
    EXPECT_EQ(local, Vector3(30, -20, 0));
    EXPECT_EQ(child.AnchoredPosition(), Vector2(30, 80));
}

TEST_F(RectTransformTest, OffsetsAndSizeHelpersKeepTheOtherValues)
{
    RectTransform& parent = MakeRect("parent");
    ASSERT_TRUE(parent.SetSizeDelta({200, 100}));
    RectTransform& rect = MakeRect("rect", &parent);
    ASSERT_TRUE(rect.SetAnchors({0, 0}, {1, 1}));
    ASSERT_TRUE(rect.SetOffsetMin({20, 0}));
    // The offsets are the distances of the corners from their anchors: the width is 200 - 20 - 20
    // = 160 and the height 100 - 0 - 10 = 90.
    ASSERT_TRUE(rect.SetOffsetMax({-20, -10}));
    EXPECT_EQ(rect.OffsetMin(), Vector2(20, 0));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-20, -10));
    EXPECT_EQ(rect.GetRect().width, 160);
    EXPECT_EQ(rect.GetRect().height, 90);

    ASSERT_TRUE(rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 50));
    EXPECT_EQ(rect.GetRect().width, 50);
    // The anchors stay stretched over 200, so a width of 50 needs a size delta of 50 - 200 = -150.
    EXPECT_EQ(rect.SizeDelta().x, -150);

    // With the pivot on the top edge, the local y read below is the position of that edge.
    ASSERT_TRUE(rect.SetPivot({0.5f, 1}));
    ASSERT_TRUE(rect.SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 30));
    // Both vertical anchors move to the parent's top edge, so the height no longer follows the
    // parent.
    EXPECT_EQ(rect.AnchorMin().y, 1);
    EXPECT_EQ(rect.AnchorMax().y, 1);
    EXPECT_EQ(rect.GetRect().height, 30);
    // The top edge sits 10 below the parent's top (y = 50).
    EXPECT_FLOAT_EQ(rect.Owner().GetTransform().LocalPosition.y, 40);

    ASSERT_TRUE(rect.SetPivot({0, 0}));
    ASSERT_TRUE(rect.SetInsetAndSizeFromParentEdge(RectEdge::Left, 5, 60));
    // The pivot is now on the left edge, which sits 5 in from the parent's left at -100.
    EXPECT_FLOAT_EQ(rect.Owner().GetTransform().LocalPosition.x, -95);
    EXPECT_EQ(rect.GetRect().width, 60);
}

TEST_F(RectTransformTest, RefusesNumbersThatAreNotFiniteAndKeepsTheOldValue)
{
    RectTransform& rect = MakeRect("Row 3");
    ASSERT_TRUE(rect.SetSizeDelta({40, 20}));
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(rect.SetSizeDelta({nan, 1}));
    EXPECT_FALSE(rect.SetAnchoredPosition({0, inf}));
    EXPECT_FALSE(rect.SetAnchors({nan, 0}, {1, 1}));
    EXPECT_FALSE(rect.SetPivot({0, -inf}));
    // The size helper has to refuse as well, or a NaN would reach the size delta by way of the
    // subtraction.
    EXPECT_FALSE(rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, nan));
    EXPECT_EQ(rect.SizeDelta(), Vector2(40, 20));
    EXPECT_EQ(rect.GetRect(), Rect(-20, -10, 40, 20));
    // The message carries the object's name and the property, so a bad number can be traced to its
    // source. Five refused calls make five lines.
    EXPECT_EQ(LinesContaining("rect transform on 'Row 3': SizeDelta refused, not a finite number"), 1);
    EXPECT_EQ(LinesContaining("refused, not a finite number"), 5);
}

TEST_F(RectTransformTest, ACopiedObjectKeepsItsRectAndCanBeRenamed)
{
    RectTransform& parent = MakeRect("parent");
    (void)parent.SetSizeDelta({400, 300});
    RectTransform& original = MakeRect("row", &parent);
    (void)original.SetAnchors({0, 1}, {1, 1});
    (void)original.SetPivot({0.5f, 1});
    (void)original.SetSizeDelta({-20, 100});
    (void)original.SetAnchoredPosition({5, -10});

    // The copy goes under the same parent, so its stretched width comes out as 400 - 20 = 380,
    // like the original's.
    GameObject& copy = ObjectCloner::Clone(*Runtime, original.Owner(), &parent.Owner().GetTransform());
    const RectTransform* rect = RectTransform::Of(copy);
    ASSERT_NE(rect, nullptr);
    // The copy must have a component of its own, or changing one row would change the other.
    EXPECT_NE(rect, &original);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rect->Pivot(), (Vector2{0.5f, 1}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{-20, 100}));
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{5, -10}));
    EXPECT_FLOAT_EQ(rect->GetRect().width, 380);
    EXPECT_FLOAT_EQ(rect->GetRect().height, 100);

    copy.SetName("Pool3");
    EXPECT_EQ(copy.Name(), "Pool3");
    EXPECT_EQ(original.Owner().Name(), "row");
}

// Counts the callbacks, so that a test can tell a missing report from a repeated one.
class SizeWatcher final : public UIBehaviour
{
public:
    int Changes = 0;
    void OnRectTransformDimensionsChange() override { ++Changes; }
};

TEST_F(RectTransformTest, SizeChangesAreReportedOnlyWhenTheSizeChanges)
{
    RectTransform& parent = MakeRect("parent");
    RectTransform& child = MakeRect("child", &parent);
    ASSERT_TRUE(child.SetAnchors({0, 0}, {1, 1}));
    // Added after the anchors are set, so changes made while building the scene are not counted.
    auto& watcher = child.Owner().AddComponent<SizeWatcher>();
    ASSERT_TRUE(parent.SetAnchoredPosition({10, 10})); // moves, same size
    EXPECT_EQ(watcher.Changes, 0);
    // The child is stretched, so the parent's new size is a new size for the child too. Setting
    // the same size again must stay silent.
    ASSERT_TRUE(parent.SetSizeDelta({300, 300}));
    EXPECT_EQ(watcher.Changes, 1);
    ASSERT_TRUE(parent.SetSizeDelta({300, 300}));
    EXPECT_EQ(watcher.Changes, 1);
}

TEST_F(RectTransformTest, ReparentingRecomputesFromTheNewParent)
{
    RectTransform& small = MakeRect("small");
    ASSERT_TRUE(small.SetSizeDelta({10, 10}));
    RectTransform& large = MakeRect("large");
    ASSERT_TRUE(large.SetSizeDelta({500, 500}));
    RectTransform& child = MakeRect("child", &small);
    ASSERT_TRUE(child.SetAnchors({0, 0}, {1, 1}));
    ASSERT_TRUE(child.SetSizeDelta({0, 0}));
    EXPECT_EQ(child.GetRect().width, 10);
    // The move is made on the transform, not on the rect, so the rect has to notice the new parent
    // by itself.
    child.Owner().GetTransform().SetParent(&large.Owner().GetTransform());
    EXPECT_EQ(child.GetRect().width, 500);
}

} // namespace
} // namespace Ruvadi::Engine
