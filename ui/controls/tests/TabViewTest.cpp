// The tab view: the pages' layout, the page a request targets, where a fling lands, the glide, the canvases kept on,
// the header buttons, the swipes it hands to the scroll view around it, and a view with nothing to page.

#include "ui/controls/TabView.h"

#include "core/tests/LogCapture.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "ui/controls/TransformChildrenChangeMonitor.h"
#include "ui/controls/tests/TabViewTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Testing::TabViewScene;
using Flags = std::vector<bool>;

// Five pages of 400 make a content 2000 wide, and page 3 starts at 3 x 400 = 1200. The sizes are
// read after the scene's first frame, which lays the pages out.
TEST(TabView, LaysEveryPageOutAsWideAsTheViewSideBySide)
{
    TabViewScene scene;
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.Content->GetRect().width, 2000.0f);
    ASSERT_EQ(scene.View->Count(), 5);
    EXPECT_FLOAT_EQ(scene.Pages[3]->OffsetMin().x, 1200.0f);
    EXPECT_FLOAT_EQ(scene.Pages[3]->GetRect().width, 400.0f);
    EXPECT_FLOAT_EQ(scene.Pages[3]->GetRect().height, 600.0f);
    // The content and each page are recorded as driven by the view.
    using Driven = Engine::DrivenTransformProperties;
    // The content's x is the scroll position, so only its y is driven.
    EXPECT_EQ(scene.View->Tracker().DrivenOn(*scene.Content),
              Driven::Anchors | Driven::AnchoredPositionY | Driven::SizeDelta);
    EXPECT_EQ(scene.View->Tracker().DrivenOn(*scene.Pages[4]),
              Driven::Anchors | Driven::AnchoredPosition | Driven::SizeDelta);
    EXPECT_EQ(scene.View->SelectedTabIndex(), 0);
}

// The page is added after the first layout, so the wider content can only come from a second one:
// 6 x 400 = 2400, with the new page at 5 x 400 = 2000.
TEST(TabView, AddingAPageLaysTheContentOutAgain)
{
    TabViewScene scene;
    scene.Frame();
    EXPECT_NE(scene.Content->Owner().GetComponent<TransformChildrenChangeMonitor>(), nullptr);
    scene.AddPage();
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.Content->GetRect().width, 2400.0f);
    EXPECT_FLOAT_EQ(scene.Pages[5]->OffsetMin().x, 2000.0f);
    // The new page's canvas is linked: resting on page 0, it is switched off with the others.
    EXPECT_EQ(scene.CanvasStates(), (Flags{true, false, false, false, false, false}));
}

struct TargetCase
{
    const char* Name;
    int Index;
    float Target;
    int Page;
};

class TabViewTarget : public testing::TestWithParam<TargetCase>
{
};

// Requests outside 0 to 4 are kept to the nearest end: 7 goes to page 4 (1600) and -2 to page 0.
// Index 5 would also end on page 4, but it has a translation, which takes precedence and gives
// page 2, so 800.
TEST_P(TabViewTarget, GlidesToTheRequestedPageKeptToThePages)
{
    TabViewScene scene;
    scene.View->TranslateTabClick(5, 1);
    scene.View->TranslateTabClick(5, 2); // replaces the first entry
    scene.Frame();
    scene.View->SetSelectedTabIndex(GetParam().Index);
    EXPECT_FLOAT_EQ(scene.View->SnapPosition(), GetParam().Target);
    EXPECT_EQ(scene.View->SelectedTabIndex(), 0) << "the selection follows the glide";
    scene.Settle();
    EXPECT_FLOAT_EQ(scene.View->ScrollPosition(), GetParam().Target);
    EXPECT_EQ(scene.View->SelectedTabIndex(), GetParam().Page);
    // Settle gives up after 400 frames, so the zero speed shows that the glide came to rest rather
    // than that the loop ran out.
    EXPECT_EQ(scene.View->Velocity(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabViewTarget,
                         testing::Values(TargetCase{"Inside", 3, 1200.0f, 3}, TargetCase{"PastTheLast", 7, 1600.0f, 4},
                                         TargetCase{"Negative", -2, 0.0f, 0}, TargetCase{"Translated", 5, 800.0f, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct FlingCase
{
    const char* Name;
    int StartPage;
    // With 0 there is no limit; with 1 the target stays within one page of the page the swipe
    // began on.
    int MaxPagesPerSwipe;
    float ScrollSpeed;
    float LastStep;   // the drag's last step, pixels: the speed is ScrollSpeed x LastStep / 0.05 s
    float ReleasedAt; // the scroll position at release
    float Velocity;   // the speed measured at release
    float SnapTo;
};

class TabViewFling : public testing::TestWithParam<FlingCase>
{
};

// The target is the release position plus speed x 0.3 s, rounded to a whole page of 400. A
// negative delta moves towards higher pages. For ProjectsAhead the view starts at 400 and is
// dragged by -40 and then -10, which makes 450; the last step gives a speed of 5 x 10 / 0.05 =
// 1000.
TEST_P(TabViewFling, ProjectsTheReleaseBySnapTimeAndRoundsHalvesToEven)
{
    const FlingCase& c = GetParam();
    TabViewScene scene;
    scene.View->SetMaxPagesPerSwipe(c.MaxPagesPerSwipe);
    scene.View->SetScrollSpeed(c.ScrollSpeed);
    scene.View->SetSnapTime(0.3f);
    scene.Frame();
    scene.View->SnapToTabIndex(c.StartPage);
    scene.Frame();
    const float start = scene.View->ScrollPosition();
    // Up to the step before the last, then the last step in a frame of its own.
    scene.Swipe({start - (c.ReleasedAt - c.LastStep), -c.LastStep});
    // Position, speed and target are read before another frame runs, since the glide would already
    // change the first two.
    EXPECT_FLOAT_EQ(scene.View->ScrollPosition(), c.ReleasedAt);
    EXPECT_NEAR(scene.View->Velocity(), c.Velocity, 0.5f);
    EXPECT_FLOAT_EQ(scene.View->SnapPosition(), c.SnapTo);
    EXPECT_FALSE(scene.View->IsDragging());
    scene.Settle();
    EXPECT_FLOAT_EQ(scene.View->ScrollPosition(), c.SnapTo) << "the glide lands exactly";
}

// The two half cases belong together: rounding halves up would send 2.5 pages to page 3, and
// rounding them down would send 1.5 to page 1, while rounding to even gives page 2 in both.
// OnePagePerSwipe and NoLimit differ in the limit alone: 1350 is 3.375 pages, so page 3 unless the
// limit holds it at page 2.
INSTANTIATE_TEST_SUITE_P(Cases, TabViewFling,
                         testing::Values(
                             // 450 + 1000 x 0.3 = 750, nearest page 2.
                             FlingCase{"ProjectsAhead", 1, 0, 5.0f, 10.0f, 450.0f, 1000.0f, 800.0f},
                             // 450 + 3000 x 0.3 = 1350, kept within one page of page 1.
                             FlingCase{"OnePagePerSwipe", 1, 1, 15.0f, 10.0f, 450.0f, 3000.0f, 800.0f},
                             // Without the limit the same fling goes on to page 3.
                             FlingCase{"NoLimit", 1, 0, 15.0f, 10.0f, 450.0f, 3000.0f, 1200.0f},
                             // 450 + 500 x 0.3 = 600: 1.5 pages, to the even page.
                             FlingCase{"OneAndAHalfPages", 1, 0, 5.0f, 5.0f, 450.0f, 500.0f, 800.0f},
                             // 850 + 500 x 0.3 = 1000: 2.5 pages, to the even page.
                             FlingCase{"TwoAndAHalfPages", 2, 0, 5.0f, 5.0f, 850.0f, 500.0f, 800.0f},
                             // A fling past the last page lands on the last page.
                             FlingCase{"PastTheLast", 3, 0, 15.0f, 10.0f, 1500.0f, 3000.0f, 1600.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A time scale of 0 stops the glide but not the frames, whose real length is still 0.05 s. So the
// content waits at 0 for its glide, while a drag still moves it and has a speed to measure.
TEST(TabView, GlidesOnGameTimeAndMeasuresSwipesOnRealTime)
{
    TabViewScene scene;
    scene.Frame();
    ASSERT_TRUE(scene.Scene().Runtime().SetTimeScale(0.0f));
    scene.View->SetSelectedTabIndex(2);
    scene.Frames(5);
    EXPECT_EQ(scene.View->ScrollPosition(), 0.0f) << "a paused game holds the glide";
    // The swipe's speed is measured on the real frame time: 5 x 20 / 0.05 s.
    scene.Swipe({-20, -20});
    EXPECT_NEAR(scene.View->Velocity(), 2000.0f, 0.5f);
    // Game time has to run again before Settle; with the scale at 0 the content would stay at 40
    // for all of its frames.
    ASSERT_TRUE(scene.Scene().Runtime().SetTimeScale(1.0f));
    scene.Settle();
    EXPECT_FLOAT_EQ(scene.View->ScrollPosition(), 800.0f) << "40 + 2000 x 0.3 = 640, 1.6 pages";
}

// A page's canvas is on while the page shows, apart from a small margin around a page at rest. The
// deltas add up from 800: -12 gives 812, -108 gives 920 and +240 gives 680. No frame runs in
// between, so the drag calls themselves switch the canvases.
TEST(TabView, KeepsOnlyTheCanvasesOfThePagesInView)
{
    TabViewScene scene;
    scene.Frame();
    scene.View->SnapToTabIndex(2);
    EXPECT_EQ(scene.CanvasStates(), (Flags{false, false, true, false, false}));

    auto begin = TabViewScene::Pointer(0);
    scene.View->OnBeginDrag(begin);
    auto inMargin = TabViewScene::Pointer(-12); // 2.03 pages: still resting on page 2
    scene.View->OnDrag(inMargin);
    EXPECT_EQ(scene.CanvasStates(), (Flags{false, false, true, false, false}));
    auto between = TabViewScene::Pointer(-108); // 2.3 pages
    scene.View->OnDrag(between);
    EXPECT_EQ(scene.CanvasStates(), (Flags{false, false, true, true, false}));
    auto back = TabViewScene::Pointer(240); // 1.7 pages
    scene.View->OnDrag(back);
    EXPECT_EQ(scene.CanvasStates(), (Flags{false, true, true, false, false}));
    EXPECT_EQ(scene.View->SelectedTabIndex(), 2);
}

// A page without a canvas must not shift the link between page index and canvas. The plain page is
// added first and is page 0; the kit's page is page 1, though the kit keeps it as entry 0 of its
// own lists.
TEST(TabView, AViewOfPagesWithoutCanvasesSkipsThem)
{
    TabViewScene scene(0);
    scene.Object("plain page", &scene.Content->Owner()).AddComponent<Engine::RectTransform>();
    scene.AddPage();
    scene.Frame();
    scene.View->SnapToTabIndex(1);
    ASSERT_EQ(scene.Canvases.size(), 1u);
    EXPECT_TRUE(scene.Canvases[0]->Enabled());
    scene.View->SnapToTabIndex(0);
    EXPECT_FALSE(scene.Canvases[0]->Enabled());
}

// The nearest page is selected during the drag, not at the release: 250 / 400 = 0.625 rounds to
// page 1. The titles change colour along with their buttons.
TEST(TabView, TheHeaderButtonsFollowTheSwipe)
{
    TabViewScene scene;
    std::vector<int> selected;
    // Listening starts before the first frame, because the first selection of page 0 is reported
    // too and is expected in the list.
    scene.View->OnTabSelected().AddListener([&selected](int page) { selected.push_back(page); });
    scene.Frame();
    EXPECT_EQ(scene.ButtonStates(), (Flags{true, false, false, false, false}));
    EXPECT_EQ(scene.Titles[1]->Color(), Testing::kInactive);

    auto begin = TabViewScene::Pointer(0);
    scene.View->OnBeginDrag(begin);
    auto step = TabViewScene::Pointer(-250); // 0.625 pages: page 1 is nearest, the finger still down
    scene.View->OnDrag(step);
    EXPECT_EQ(scene.ButtonStates(), (Flags{false, true, false, false, false}));
    EXPECT_EQ(scene.Titles[1]->Color(), Testing::kActive);
    EXPECT_EQ(scene.Titles[0]->Color(), Testing::kInactive);
    auto end = TabViewScene::Pointer(0);
    scene.View->OnEndDrag(end);
    scene.Settle();
    EXPECT_EQ(selected, (std::vector<int>{0, 1})) << "once per page change, not again when the glide ends";
}

// Buttons are matched to pages by counting the active ones. With button 0 inactive, button 1
// stands for page 0 and is off once page 1 is selected.
TEST(TabView, AnInactiveButtonIsLeftOutOfTheHeaderCount)
{
    TabViewScene scene;
    scene.Buttons[0]->Owner().SetActive(false);
    scene.Frame();
    scene.View->SnapToTabIndex(1);
    // Button 2 is the second active one, so it stands for page 1.
    EXPECT_EQ(scene.ButtonStates(), (Flags{true, false, true, false, false}));
}

// The bar's size is the visible share, 400 / 2000 = 0.2. Its value is the position over the scroll
// range of 2000 - 400 = 1600: page 2 gives 800 / 1600 = 0.5 and page 4 gives 1600 / 1600 = 1.
TEST(TabView, DrivesTheScrollbar)
{
    TabViewScene scene;
    auto& bar = scene.Object("bar", &scene.Header->Owner()).AddComponent<Engine::Scrollbar>();
    scene.View->SetScrollBar(&bar);
    scene.Frame();
    scene.View->SnapToTabIndex(2);
    EXPECT_FLOAT_EQ(bar.Size(), 0.2f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    EXPECT_FLOAT_EQ(scene.View->NormalizedScrollPosition(), 0.5f);
    scene.View->SnapToTabIndex(4);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
}

// A start index past the last page falls back to page 0; unlike a request through
// SetSelectedTabIndex, it is not kept to the last page.
TEST(TabView, StartsOnItsStartPageWhenThereIsOne)
{
    for (const auto& [start, page] : {std::pair(3, 3), std::pair(9, 0)})
    {
        TabViewScene scene;
        scene.View->SetStartTabIndex(start);
        scene.Frame();
        scene.Settle();
        EXPECT_EQ(scene.View->SelectedTabIndex(), page) << "start " << start;
    }
}

TEST(TabView, AFingerSwipeTurnsOnePageWithTheButtonsFollowingWhileTheFingerIsDown)
{
    TabViewScene scene;
    scene.Header->Owner().GetTransform().Parent()->Owner().AddComponent<Engine::GraphicRaycaster>();
    scene.Viewport->Owner().AddComponent<Engine::Image>(); // takes the hits for the view
    scene.View->SetMaxPagesPerSwipe(1);
    std::vector<int> selected;
    scene.View->OnTabSelected().AddListener([&selected](int page) { selected.push_back(page); });
    scene.Frame();
    // Leftwards over the view's centre, 300 pixels in 6 frames; the finger goes up in the frame after.
    auto& runtime = scene.Scene().Runtime();
    runtime.Extension<Engine::InputState>().Play(
        Engine::InputScript().Drag(static_cast<int>(runtime.FrameCount()) + 1, 0, {690, 1170}, {390, 1170}, 6));
    scene.Frames(6);
    ASSERT_TRUE(scene.View->IsDragging());
    // Past 200, half a page, page 1 is the nearest, so its button is on before the finger is
    // lifted.
    EXPECT_GT(scene.View->ScrollPosition(), 200.0f);
    EXPECT_EQ(scene.ButtonStates(), (Flags{false, true, false, false, false}));
    scene.Frames(2); // the last step, then the release
    EXPECT_FALSE(scene.View->IsDragging());
    scene.Settle();
    EXPECT_FLOAT_EQ(scene.View->ScrollPosition(), 400.0f) << "one page per swipe, however fast";
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
}

// The scroll view around the tab view, noting the drag calls it is handed.
class ParentScrollRect final : public Engine::ScrollRect
{
public:
    // Each override notes its name and then runs the base's own handling, so the parent still acts
    // as a scroll view.
    void OnBeginDrag(Engine::PointerEventData& data) override
    {
        Calls.emplace_back("begin");
        ScrollRect::OnBeginDrag(data);
    }
    void OnDrag(Engine::PointerEventData& data) override
    {
        Calls.emplace_back("drag");
        ScrollRect::OnDrag(data);
    }
    void OnEndDrag(Engine::PointerEventData& data) override
    {
        Calls.emplace_back("end");
        ScrollRect::OnEndDrag(data);
    }
    std::vector<std::string> Calls;
};

struct HandOverCase
{
    const char* Name;
    bool Swiping;
    Engine::PointerButton Button;
};

class TabViewHandOver : public testing::TestWithParam<HandOverCase>
{
};

// The view must pass on the whole drag, begin and end included, and stay still itself. Had it
// taken the -250, it would stand at 250 with page 1 nearest.
TEST_P(TabViewHandOver, HandsASwipeItMayNotTakeToTheScrollViewAround)
{
    TabViewScene scene;
    // The parent is not above the view in the scene; SetParentScrollRect alone links them.
    auto& parent = scene.Object("parent").AddComponent<ParentScrollRect>();
    scene.View->SetParentScrollRect(&parent);
    scene.View->SetSwipingEnabled(GetParam().Swiping);
    scene.Frame();
    auto begin = TabViewScene::Pointer(0, GetParam().Button);
    scene.View->OnBeginDrag(begin);
    auto step = TabViewScene::Pointer(-250, GetParam().Button);
    scene.View->OnDrag(step);
    auto end = TabViewScene::Pointer(0, GetParam().Button);
    scene.View->OnEndDrag(end);
    EXPECT_EQ(parent.Calls, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_FALSE(scene.View->IsDragging());
    EXPECT_EQ(scene.View->ScrollPosition(), 0.0f);
    EXPECT_EQ(scene.View->SnapPosition(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabViewHandOver,
                         testing::Values(HandOverCase{"SecondaryButton", true, Engine::PointerButton::Right},
                                         HandOverCase{"SwipingDisabled", false, Engine::PointerButton::Left}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TabView, ARefusedSwipeMovesTheScrollViewAround)
{
    TabViewScene scene;
    auto& parentObject = scene.Object("parent", &scene.Header->Owner().GetTransform().Parent()->Owner());
    auto& parentRect = parentObject.AddComponent<Engine::RectTransform>();
    (void)parentRect.SetSizeDelta({400, 400});
    auto& parent = parentObject.AddComponent<Engine::ScrollRect>();
    parent.SetVertical(false);
    parent.SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    auto& parentContent = scene.Object("parent content", &parentObject).AddComponent<Engine::RectTransform>();
    (void)parentContent.SetSizeDelta({2000, 400});
    parent.SetContent(&parentContent);
    scene.View->SetParentScrollRect(&parent);
    scene.View->SetSwipingEnabled(false);
    scene.Frame();

    Engine::PointerEventData data = TabViewScene::Pointer(0);
    // Pointer fills in just the button and the delta. The scroll view around is given screen
    // positions as well, first the press at 540 and then 440, 100 pixels to the left.
    data.PressPosition = {540, 1170};
    data.Position = {540, 1170};
    scene.View->OnBeginDrag(data);
    data.Position = {440, 1170};
    data.Delta = {-100, 0};
    scene.View->OnDrag(data);
    EXPECT_LT(parentContent.AnchoredPosition().x, 0.0f);
    EXPECT_EQ(scene.View->ScrollPosition(), 0.0f);
}

// An index of -1 stands for no page. The view runs 3 + 1 + 3 = 7 frames without pages, one of them
// in the swipe, and the warning must appear once for the whole spell, not once a frame.
TEST(TabView, WithNoPagesSelectsNoPageAndWarnsOnce)
{
    const Core::Testing::LogCapture console;
    TabViewScene scene(0);
    scene.Frames(3);
    scene.View->SetSelectedTabIndex(3);
    EXPECT_EQ(scene.View->SnapPosition(), 0.0f);
    scene.Swipe({-150});
    scene.Frames(3);
    EXPECT_EQ(scene.View->SelectedTabIndex(), -1);
    EXPECT_EQ(scene.View->SnapPosition(), 0.0f) << "a swipe over no pages leaves the target alone";
    EXPECT_EQ(scene.View->ScrollPosition(), 0.0f);
    EXPECT_EQ(scene.View->NormalizedScrollPosition(), 0.0f);
    EXPECT_EQ(console.Containing("tab view 'tabs' has no pages; no page is selected").size(), 1u);

    // A page arriving ends the spell: the frame after its layout selects it.
    scene.AddPage();
    scene.Frames(2);
    EXPECT_EQ(scene.View->SelectedTabIndex(), 0);
    EXPECT_EQ(scene.CanvasStates(), (Flags{true}));
}

// With both horizontal anchors at 0.5 and no size of its own, the viewport is 0 wide. Five pages
// exist, but each as wide as the view would be 0 wide too, so no scroll position could tell them
// apart. The request for page 2 and the swipe both leave the target at 0.
TEST(TabView, WithAViewportOfNoWidthSelectsNoPageAndWarnsOnce)
{
    const Core::Testing::LogCapture console;
    TabViewScene scene;
    (void)scene.Viewport->SetAnchors({0.5f, 0}, {0.5f, 1});
    scene.Frames(3);
    scene.View->SetSelectedTabIndex(2);
    scene.Swipe({-150});
    scene.Frames(3);
    EXPECT_EQ(scene.View->SelectedTabIndex(), -1);
    EXPECT_EQ(scene.View->SnapPosition(), 0.0f);
    EXPECT_EQ(console.Containing("tab view 'tabs' has a viewport 0 wide; no page is selected").size(), 1u);
}

} // namespace
} // namespace Ruvadi::UI::Controls
