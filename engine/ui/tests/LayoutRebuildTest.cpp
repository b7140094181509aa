/*
 * Checks when layout is rebuilt and how the components that size their own rect behave. Most
 * rebuild tests start from a column whose height follows its rows, run a frame to settle it, then
 * change something and compare heights or the rebuild counter after further frames. The aspect
 * ratio fitter is covered by a table of modes, with a separate test for how often it reports a bad
 * ratio.
 */
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/tests/UiTestScene.h"

#include <string>

namespace Ruvadi::Engine
{
namespace
{

// The column's height for n rows, n at least 1, is 10 + 80n + 10(n - 1) + 10, so three rows give
// 280.
class LayoutRebuild : public UiTestScene
{
protected:
    // A column of rows of preferred height 80 that sizes itself to them.
    RectTransform& MakeColumn(int rows)
    {
        // The pivot is put on the top edge, so the column grows downwards as rows are added and
        // its top stays at local y 0, from which row positions are measured.
        RectTransform& content = MakeRect("content");
        (void)content.SetPivot({0.5f, 1});
        auto& group = content.Owner().AddComponent<VerticalLayoutGroup>();
        (void)group.SetPadding({10, 10, 10, 10});
        (void)group.SetSpacing(10);
        // Rows keep their preferred height instead of sharing any spare height.
        group.SetChildForceExpandHeight(false);
        // The group works out the preferred height from its rows and the fitter makes it the
        // rect's height; without the fitter the rect would not follow the rows.
        content.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < rows; ++i)
        {
            RectTransform& row = MakeRect("Row " + std::to_string(i), &content);
            (void)row.Owner().AddComponent<LayoutElement>().SetPreferredHeight(80);
        }
        return content;
    }
    // A running total for the runtime. Building a scene adds to it as well, so tests compare it
    // with a value read earlier.
    [[nodiscard]] std::int64_t Rebuilds() { return Runtime->Extension<LayoutRebuilder>().RebuildCount(); }
};

TEST_F(LayoutRebuild, AContentSizeFitterTakesThePreferredHeightOfItsGroup)
{
    RectTransform& content = MakeColumn(3);
    Frame();
    EXPECT_FLOAT_EQ(content.GetRect().height, 10 + 3 * 80 + 2 * 10 + 10);
    // Children are listed as transforms, so the rect is looked up through the owning object.
    const RectTransform& last = *RectTransform::Of(content.Owner().GetTransform().Children()[2]->Owner());
    // The third row's top edge lies 10 + 2 * 90 below the content's top.
    EXPECT_FLOAT_EQ(last.Owner().GetTransform().LocalPosition.y + last.GetRect().y + last.GetRect().height, -190);
}

TEST_F(LayoutRebuild, ManyMarksMakeOneRebuildAndAQuietFrameMakesNone)
{
    RectTransform& content = MakeColumn(5);
    Frame();
    const auto afterFirst = Rebuilds();
    // Five changed rows and the explicit mark below all concern the same column, and together they
    // may cost only one rebuild.
    for (auto* child : content.Owner().GetTransform().Children())
        (void)child->Owner().GetComponent<LayoutElement>()->SetPreferredHeight(40);
    LayoutRebuilder::MarkLayoutForRebuild(content);
    Frame();
    EXPECT_EQ(Rebuilds(), afterFirst + 1);
    EXPECT_FLOAT_EQ(content.GetRect().height, 10 + 5 * 40 + 4 * 10 + 10);
    // Nothing has changed since the last layout, so these two frames must leave the counter alone.
    Frame();
    Frame();
    EXPECT_EQ(Rebuilds(), afterFirst + 1);
}

// Marks another rect while the layout loop runs.
class MarkingElement final : public Component, public ICanvasElement
{
public:
    // Not owned. It may stay null, in which case Rebuild does nothing.
    RectTransform* Target = nullptr;
    // Acts in the Layout stage only, so the mark falls inside the loop that is under test.
    void Rebuild(CanvasUpdate stage) override
    {
        if (stage == CanvasUpdate::Layout && Target != nullptr)
            LayoutRebuilder::MarkLayoutForRebuild(*Target);
    }
    [[nodiscard]] bool IsDestroyedOrInactive() const override { return !IsActiveAndEnabled(); }
    [[nodiscard]] GameObject* ElementObject() const override { return &Owner(); }
};

TEST_F(LayoutRebuild, ARequestDuringTheLoopIsServedInTheNextFrame)
{
    RectTransform& content = MakeColumn(2);
    Frame();
    auto& marker = Runtime->CreateObject("marker").AddComponent<MarkingElement>();
    marker.Target = &content;
    auto& registry = Runtime->Extension<CanvasUpdateRegistry>();
    // Only the marker is queued at this point. The column gets its mark from the marker's Rebuild,
    // while the frame is already working through its queue.
    ASSERT_TRUE(registry.RegisterForLayoutRebuild(marker));
    const auto before = Rebuilds();
    Frame();
    // The mark made during this frame is kept but not served, so the counter moves only in the
    // frame after.
    EXPECT_EQ(Rebuilds(), before);
    Frame();
    EXPECT_EQ(Rebuilds(), before + 1);
}

TEST_F(LayoutRebuild, AnElementDestroyedWhileQueuedIsSkipped)
{
    RectTransform& content = MakeColumn(2);
    Frame();
    // The mark has to come before the destruction, so that the queue holds an entry whose object
    // is gone when the frame reaches it.
    LayoutRebuilder::MarkLayoutForRebuild(content);
    Runtime->Destroy(content.Owner());
    const auto before = Rebuilds();
    Frame();
    EXPECT_EQ(Rebuilds(), before);
}

TEST_F(LayoutRebuild, ForcingARebuildAppliesAtOnce)
{
    RectTransform& content = MakeColumn(2);
    Frame();
    RectTransform& added = MakeRect("Row 2", &content);
    (void)added.Owner().AddComponent<LayoutElement>().SetPreferredHeight(80);
    // No frame runs after the new row is added, so the height of 280 can only come from this call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content.GetRect().height, 10 + 3 * 80 + 2 * 10 + 10);
}

// The row ends up with two layout elements. At priority 0 the added one loses although its 500 is
// larger than 80, so priority decides before size does.
TEST_F(LayoutRebuild, LayoutElementsOfHigherPriorityWin)
{
    RectTransform& content = MakeColumn(1);
    RectTransform& row = *RectTransform::Of(content.Owner().GetTransform().Children()[0]->Owner());
    auto& low = row.Owner().AddComponent<LayoutElement>();
    (void)low.SetPreferredHeight(500);
    low.SetLayoutPriority(0);
    Frame();
    EXPECT_FLOAT_EQ(row.GetRect().height, 80);
    // Changing the priority must itself bring about a new layout, as nothing is marked by hand.
    low.SetLayoutPriority(2);
    Frame();
    EXPECT_FLOAT_EQ(row.GetRect().height, 500);
}

struct AspectCase
{
    const char* Name;
    AspectRatioFitter::AspectMode Mode;
    // Width divided by height: at 2, a width of 100 gives a height of 50.
    float Aspect;
    Vector2 ExpectedSize;
};

class AspectFitting : public UiTestScene, public testing::WithParamInterface<AspectCase>
{
};

TEST_P(AspectFitting, SizesTheRect)
{
    const AspectCase& c = GetParam();
    RectTransform& parent = MakeRect("parent");
    (void)parent.SetSizeDelta({400, 200});
    RectTransform& child = MakeRect("child", &parent);
    auto& fitter = child.Owner().AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(c.Mode);
    // The setter accepts zero too; such a ratio is turned down only when the fitter applies it.
    ASSERT_TRUE(fitter.SetAspectRatio(c.Aspect));
    Frame();
    EXPECT_FLOAT_EQ(child.GetRect().width, c.ExpectedSize.x);
    EXPECT_FLOAT_EQ(child.GetRect().height, c.ExpectedSize.y);
}

// The child starts at 100 x 100 in a parent of 400 x 200. Fitting at ratio 1 is limited by the
// height, giving 200 x 200; at 4 the width is the limit, giving 400 x 100. Enveloping at 1 takes
// the larger side instead, giving 400 x 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, AspectFitting,
    testing::Values(AspectCase{"None", AspectRatioFitter::AspectMode::None, 2, {100, 100}},
                    AspectCase{"WidthControlsHeight", AspectRatioFitter::AspectMode::WidthControlsHeight, 2, {100, 50}},
                    AspectCase{
                        "HeightControlsWidth", AspectRatioFitter::AspectMode::HeightControlsWidth, 2, {200, 100}},
                    AspectCase{"FitInParent", AspectRatioFitter::AspectMode::FitInParent, 1, {200, 200}},
                    AspectCase{"FitInParentWide", AspectRatioFitter::AspectMode::FitInParent, 4, {400, 100}},
                    AspectCase{"EnvelopeParent", AspectRatioFitter::AspectMode::EnvelopeParent, 1, {400, 400}},
                    AspectCase{"ZeroAspectDoesNothing", AspectRatioFitter::AspectMode::FitInParent, 0, {100, 100}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LayoutRebuild, AZeroAspectIsReportedOnce)
{
    RectTransform& child = MakeRect("photo");
    auto& fitter = child.Owner().AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    // A negative ratio is stored like any other number, then refused on use with the rect left as
    // it was.
    ASSERT_TRUE(fitter.SetAspectRatio(-1));
    Frame();
    // Makes the fitter meet the same bad ratio again after the frame; the count below must still
    // be one.
    fitter.UpdateRect();
    EXPECT_EQ(LinesContaining("aspect ratio fitter on 'photo': AspectRatio refused"), 1);
    EXPECT_FLOAT_EQ(child.GetRect().height, 100);
}

} // namespace
} // namespace Ruvadi::Engine
