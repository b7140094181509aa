// The tab view control: the element's jump index selects a page (the first after binding always, later ones on a
// change), the pages the view moves to reach the element's listener, a control without a view, and the clean-up.

#include "ui/controls/TabViewUIControl.h"

#include "core/LogGroup.h"
#include "ui/controls/tests/TabViewTestKit.h"
#include "ui/framework/elements/TabViewElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Strings = std::vector<std::string>;

class TabViewControl : public testing::Test
{
protected:
    // Binds a control on the view's own object, named "tabs", which is the name its log lines
    // carry. The view goes in before Register, which attaches to it; the id is the element's two
    // names joined by a dot.
    TabViewUIControl& Control(bool withView = true)
    {
        auto& control = m_scene.View->Owner().AddComponent<TabViewUIControl>();
        if (withView)
            control.SetTabView(m_scene.View);
        control.SetId("Store_Controller.tabs_store");
        EXPECT_TRUE(control.Register(false));
        return control;
    }
    // The element's deferred update, then frames until the glide rests.
    void Apply()
    {
        // The update has to come first: Settle returns at once while the view rests at its target,
        // so the new target must be set before it.
        m_scene.Scene().Pass();
        m_scene.Frame();
        m_scene.Settle();
    }
    // A swipe of one page to the right (towards higher pages), then the glide.
    void SwipeOnePage()
    {
        // The steps add up to 320 pixels, 0.8 of a page, and so fast a swipe would project much
        // further; the limit holds it to one page.
        m_scene.View->SetMaxPagesPerSwipe(1);
        m_scene.Swipe({-160, -160});
        m_scene.Settle();
    }

    // Created ahead of m_log, which listens to the same group.
    const Core::LogGroup& m_group = Core::LogGroup::Create(TabViewUIControl::kLogGroup, Core::LogLevel::Trace);
    Testing::TabViewScene m_scene;
    std::shared_ptr<Framework::TabViewElement> m_element =
        m_scene.Scene().Make<Framework::TabViewElement>("Store_Controller", "tabs_store", 0);
    Framework::Testing::GroupLog m_log{TabViewUIControl::kLogGroup};
    std::vector<int> m_changed;
};

// The view rests on page 3 when the control binds, so reaching page 0 shows that the first index
// is applied without comparing it with the one the control holds.
TEST_F(TabViewControl, TheFirstIndexAfterBindingIsAlwaysApplied)
{
    m_scene.View->SetStartTabIndex(3);
    m_scene.Frame();
    m_scene.Settle();
    ASSERT_EQ(m_scene.View->SelectedTabIndex(), 3);
    // The element still holds its starting index 0, which the control took for its own before the view moved.
    Control();
    Apply();
    EXPECT_EQ(m_scene.View->SelectedTabIndex(), 0);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(TabViewControl, TheViewsPageChangesReachTheElementsListener)
{
    m_element->SetOnTabChanged([this](int index) { m_changed.push_back(index); });
    Control();
    Apply();
    SwipeOnePage();
    EXPECT_EQ(m_scene.View->SelectedTabIndex(), 1);
    SwipeOnePage();
    EXPECT_EQ(m_changed, (std::vector<int>{1, 2})) << "page 0, already the element's, is not reported as a change";
    EXPECT_EQ(m_element->GetData().JumpToPageIndex, 2);
}

// The first jump glides over 1 to 2, the swipe adds 3, and the jump to 0 glides back over 2 and 1.
// The control compares a jump with the last index it took from the element, not with the view's
// page, so the second jump to 2 is dropped.
TEST_F(TabViewControl, JumpingToTheSameTabTwiceSelectsItOnceEvenAfterASwipe)
{
    m_element->SetOnTabChanged([this](int index) { m_changed.push_back(index); });
    Control();
    Apply();
    m_element->JumpToTab(2);
    Apply();
    EXPECT_EQ(m_scene.View->SelectedTabIndex(), 2);
    SwipeOnePage();
    EXPECT_EQ(m_scene.View->SelectedTabIndex(), 3);
    m_element->JumpToTab(2);
    Apply();
    EXPECT_EQ(m_scene.View->SelectedTabIndex(), 3) << "the element's index was already 2 for the control";
    // Another index moves it again.
    m_element->JumpToTab(0);
    Apply();
    EXPECT_EQ(m_scene.View->SelectedTabIndex(), 0);
    EXPECT_EQ(m_changed, (std::vector<int>{1, 2, 3, 2, 1, 0}))
        << "every page the glides and the swipe passed, each reported once";
}

TEST_F(TabViewControl, BindingAgainKeepsOneListenerOnTheView)
{
    m_element->SetOnTabChanged([this](int index) { m_changed.push_back(index); });
    auto& control = Control();
    EXPECT_TRUE(control.Register(false));
    // The count is checked directly, because m_changed alone might not show a second listener: the
    // element does not report an index it already holds.
    EXPECT_EQ(m_scene.View->OnTabSelected().ListenerCount(), 1u);
    Apply();
    SwipeOnePage();
    EXPECT_EQ(m_changed, (std::vector<int>{1}));
}

// Unregister drops the view, so a later Register has nothing to attach to until SetTabView is
// called again.
TEST_F(TabViewControl, RegisteringAfterTheCleanUpNeedsTheViewAgain)
{
    auto& control = Control();
    control.Unregister();
    EXPECT_TRUE(control.Register(false));
    EXPECT_EQ(m_log.Lines, Strings{"TabView not assigned for script TabViewUIControl; Name: tabs"});
    EXPECT_EQ(m_scene.View->OnTabSelected().ListenerCount(), 0u);
}

// A control without a view still registers with its element, but the jump to 3 goes nowhere and
// the view stays on page 0, which it selected itself.
TEST_F(TabViewControl, WithoutATabViewItLogsAndIgnoresItsElement)
{
    m_element->SetOnTabChanged([this](int index) { m_changed.push_back(index); });
    auto& control = Control(/*withView*/ false);
    EXPECT_EQ(m_log.Lines, Strings{"TabView not assigned for script TabViewUIControl; Name: tabs"});
    EXPECT_TRUE(control.IsRegistered());
    m_element->JumpToTab(3);
    Apply();
    EXPECT_EQ(m_scene.View->SelectedTabIndex(), 0);
    SwipeOnePage();
    EXPECT_TRUE(m_changed.empty()) << "nothing listens to the view";
}

TEST_F(TabViewControl, AfterTheCleanUpItNeitherHoldsNorHearsTheView)
{
    m_element->SetOnTabChanged([this](int index) { m_changed.push_back(index); });
    auto& control = Control();
    Apply();
    control.Unregister();
    EXPECT_EQ(control.GetTabView(), nullptr);
    EXPECT_EQ(m_scene.View->OnTabSelected().ListenerCount(), 0u);
    SwipeOnePage();
    EXPECT_TRUE(m_changed.empty());
}

// Register returns true even when no element matches, so IsRegistered is what tells whether the
// control is bound.
TEST_F(TabViewControl, AMissingElementLeavesTheViewAlone)
{
    auto& control = m_scene.View->Owner().AddComponent<TabViewUIControl>();
    control.SetTabView(m_scene.View);
    control.SetId("Store_Controller.tabs_missing");
    EXPECT_TRUE(control.Register(false));
    EXPECT_FALSE(control.IsRegistered());
    EXPECT_EQ(m_scene.View->OnTabSelected().ListenerCount(), 0u);
    EXPECT_EQ(m_log.Lines, Strings{"Could not find element with Id Store_Controller.tabs_missing"});
}

} // namespace
} // namespace Ruvadi::UI::Controls
