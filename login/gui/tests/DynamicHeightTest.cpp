/*
 * Drives DynamicHeightController on panels built from vertical layout groups and checks when a new
 * height lands, how a change travels from child to parent and how deep a running sequence is
 * reported. MakePanel gives each controller its own rect to size and its own group to measure; the
 * tests then start a rebuild and advance time with Step. No height is written inside the rebuild
 * call, so a test steps two frame ends per level before it expects one.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/Scheduler.h"
#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::RectTransform;

class DynamicHeight : public Testing::ScreenTestScene
{
protected:
    // A panel whose vertical group stacks rows of the given heights (with 10 units of spacing).
    DynamicHeightController& MakePanel(const std::string& name, GameObject* parent, std::vector<float> rows)
    {
        auto& rect = MakeRect(name, parent);
        auto& group = rect.Owner().AddComponent<Ruvadi::Engine::VerticalLayoutGroup>();
        (void)group.SetSpacing(10.0f);
        group.SetChildControlHeight(true);
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            auto& row = MakeRect(name + " row " + std::to_string(i), &rect.Owner());
            (void)row.Owner().AddComponent<Ruvadi::Engine::LayoutElement>().SetPreferredHeight(rows[i]);
        }
        auto& height = rect.Owner().AddComponent<DynamicHeightController>();
        // The rect that gets resized and the group that is measured sit on the same object.
        height.SetParent(&rect);
        height.SetLayoutGroup(&group);
        return height;
    }
    [[nodiscard]] static float HeightOf(const DynamicHeightController& controller)
    {
        return RectTransform::Of(controller.Owner())->SizeDelta().y;
    }
};

TEST_F(DynamicHeight, SetsTheRectToTheGroupsPreferredHeightTwoFrameEndsLater)
{
    // The rows give 30 + 10 + 50 = 90, while the starting height of 5 set below makes an early
    // write visible.
    auto& panel = MakePanel("Panel", nullptr, {30.0f, 50.0f});
    (void)RectTransform::Of(panel.Owner())->SetSizeDelta({200.0f, 5.0f});
    int changes = 0;
    panel.OnHeightChanged().AddListener([&] { ++changes; });
    bool done = false;
    // Disposing here does not cancel the listener: done still turns true in the second step.
    panel.RebuildWithPromise().OnSucceeded([&] { done = true; }).Dispose();
    EXPECT_TRUE(panel.IsRebuilding());
    Step();
    EXPECT_EQ(HeightOf(panel), 5.0f);
    EXPECT_FALSE(done);
    Step();
    EXPECT_EQ(HeightOf(panel), 90.0f);
    EXPECT_EQ(RectTransform::Of(panel.Owner())->SizeDelta().x, 200.0f) << "the width delta stays";
    EXPECT_TRUE(done);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(panel.IsRebuilding());
}

TEST_F(DynamicHeight, AControllerAddedToABlockSizesItByItsOwnGroup)
{
    auto& rect = MakeRect("Block");
    auto& group = rect.Owner().AddComponent<Ruvadi::Engine::VerticalLayoutGroup>();
    group.SetChildControlHeight(true);
    auto& row = MakeRect("Row", &rect.Owner());
    (void)row.Owner().AddComponent<Ruvadi::Engine::LayoutElement>().SetPreferredHeight(70.0f);
    // No SetParent or SetLayoutGroup call is needed, as the new controller measures the group the
    // block already has. One row has no gap, so the height is its plain 70.
    auto* height = DynamicHeightController::AddSizedToOwnLayout(&rect.Owner());
    ASSERT_NE(height, nullptr);
    height->Rebuild();
    Step(2);
    EXPECT_EQ(HeightOf(*height), 70.0f);
    EXPECT_EQ(DynamicHeightController::AddSizedToOwnLayout(nullptr), nullptr);
}

TEST_F(DynamicHeight, EveryRebuildRunsItsOwnStep)
{
    auto& panel = MakePanel("Panel", nullptr, {30.0f});
    int changes = 0;
    panel.OnHeightChanged().AddListener([&] { ++changes; });
    panel.Rebuild();
    // Starts while the first rebuild is still running and is not merged into it. Both write the
    // same height of 30, so the event counts finished rebuilds and not differing heights.
    panel.Rebuild();
    Step(2);
    EXPECT_EQ(changes, 2);
}

TEST_F(DynamicHeight, AChangeClimbsTwoFrameEndsPerLevelAndOnLastRebuildWaitsForTheDeepest)
{
    // Top and Middle have no rows of their own, so their final height of 40 can only have come up
    // from Bottom's row.
    auto& top = MakePanel("Top", nullptr, {});
    auto& middle = MakePanel("Middle", &top.Owner(), {});
    auto& bottom = MakePanel("Bottom", &middle.Owner(), {40.0f});
    top.ListenToChild(middle);
    top.ListenToChild(middle); // once per child
    middle.ListenToChild(bottom);
    EXPECT_EQ(top.ChildCount(), 1u);
    std::vector<std::string> order;
    top.OnHeightChanged().AddListener([&] { order.push_back("top"); });
    bottom.Rebuild();
    // The depth counts levels down to the deepest rebuilding controller: Bottom is 1, Middle 1 + 1
    // and Top 1 + 2, although only Bottom was asked to rebuild.
    EXPECT_EQ(top.LongestRebuildSequenceDepth(), 3);
    EXPECT_EQ(middle.LongestRebuildSequenceDepth(), 2);
    EXPECT_EQ(bottom.LongestRebuildSequenceDepth(), 1);
    int lastAt = 0;
    int frame = 0;
    // Depth 3 means a wait of 2 x 3 = 6 frame ends: Bottom changes after 2, Middle after 4 and Top
    // after 6.
    top.OnLastRebuild([&] { lastAt = frame; });
    // The increment runs once more after the Step that fills the order, hence frame - 1 below. The
    // bound of 7 ends the loop if the event never comes.
    for (frame = 1; frame <= 7 && order.empty(); ++frame)
        Step();
    // The top heard its own change after 6 frame ends, and the last-rebuild action ran in that same frame.
    EXPECT_EQ(frame - 1, 6);
    EXPECT_EQ(lastAt, 6);
    EXPECT_EQ(HeightOf(middle), 40.0f);
    EXPECT_EQ(HeightOf(top), 40.0f);
    EXPECT_EQ(top.LongestRebuildSequenceDepth(), 0);
}

TEST_F(DynamicHeight, WithNothingRebuildingBelowAControllerReportsItsOwnFlag)
{
    auto& top = MakePanel("Top", nullptr, {30.0f});
    auto& child = MakePanel("Child", &top.Owner(), {20.0f});
    top.ListenToChild(child);
    EXPECT_EQ(top.LongestRebuildSequenceDepth(), 0);
    top.Rebuild();
    // A rebuild does not spread downwards, so the child stays at 0 and Top's 1 comes from its own
    // flag.
    EXPECT_EQ(child.LongestRebuildSequenceDepth(), 0);
    EXPECT_EQ(top.LongestRebuildSequenceDepth(), 1);
    std::int64_t lastAt = 0;
    top.OnLastRebuild([&] { lastAt = Runtime->FrameCount(); });
    const auto start = Runtime->FrameCount();
    Step(3);
    EXPECT_EQ(lastAt - start, 2); // 2 x depth 1 frame ends
    EXPECT_EQ(top.LongestRebuildSequenceDepth(), 0);
}

TEST_F(DynamicHeight, ARemovedChildNoLongerRebuildsItsParent)
{
    auto& top = MakePanel("Top", nullptr, {});
    auto& child = MakePanel("Child", &top.Owner(), {20.0f});
    top.ListenToChild(child);
    // Child stays below Top in the object tree, so the silence shows that the registration, not
    // the parentage, carries a change up.
    top.RemoveChild(child);
    int changes = 0;
    top.OnHeightChanged().AddListener([&] { ++changes; });
    child.Rebuild();
    // Five frames hold the child's two frame ends and the two more a listening parent would need.
    Step(5);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(top.LongestRebuildSequenceDepth(), 0);
}

} // namespace
} // namespace Corvane::Platform::GuiFrameworkCommon
