// The friends list's document on both phones: the rows sit in the pull-to-refresh scroll view "refresh_list", whose
// content overflows its view even with no row (so a pull can always reach the refresh point), and a pull held past
// that point arms the refresh and shows the refresh mark at the list's top; a pull let go early shows nothing.

#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "social/friends/FriendsScreensView.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/ScrollingListUIControl.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Social::Friends
{
namespace
{

using Refresh = UI::Controls::ScrollingListUIControl;

class FriendsListDocument : public Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        Engine::LayoutScreenTest::SetUp();
        Screen = ShowDocument(FriendsScreensView::kListDocument);
        ASSERT_NE(Screen, nullptr);
        Core::Testing::LogCapture log;
        ASSERT_EQ(FriendsScreensView::BuildFriendsList(*Runtime, *Screen), Screen);
        EXPECT_TRUE(log.Containing(FriendsScreensView::kListDocument).empty()) << "every bound node exists";
        List = Engine::LayoutPaths::Find<Refresh>(*Screen, FriendsScreensView::kRefreshListPath);
        ASSERT_NE(List, nullptr);
        Frame();
        Frame();
    }
    void Finger(bool down)
    {
        Engine::Finger finger;
        auto& gestures = Runtime->Extension<Engine::GestureSystem>();
        if (down)
            gestures.OnFingerDown().Invoke(finger);
        else
            gestures.OnFingerUp().Invoke(finger);
    }
    // How far the content reaches past the view: a pull of that length reaches the refresh point.
    [[nodiscard]] float Overflow() const
    {
        return List->Content()->GetRect().height - List->Viewport()->GetRect().height;
    }
    void Pull(float by)
    {
        (void)List->Content()->SetAnchoredPosition({0.0f, -by});
        Frame();
    }
    [[nodiscard]] bool MarkShown() const { return List->RefreshIcon() != nullptr && List->RefreshIcon()->ActiveSelf(); }

    Engine::GameObject* Screen = nullptr;
    Refresh* List = nullptr;
};

TEST_P(FriendsListDocument, TheRowsListSitsInTheRefreshViewWhoseContentOverflowsItsViewWithNoRow)
{
    auto* rows = Engine::LayoutPaths::Find<UI::Controls::NonScrollingListUIControl>(
        *Screen, std::string(FriendsScreensView::kRefreshListPath) + "/Viewport/Content/friends_list");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Id(), "Friends_List_Controller.friends_list");
    EXPECT_EQ(List->Id(), "Friends_List_Controller.refresh_list");
    ASSERT_NE(List->Content(), nullptr);
    ASSERT_NE(List->Viewport(), nullptr);
    EXPECT_GT(Overflow(), 0.0f) << "an empty list can still be pulled past its refresh point";
    ASSERT_NE(List->RefreshIcon(), nullptr);
    EXPECT_FALSE(MarkShown()) << "the mark waits hidden";
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

TEST_P(FriendsListDocument, APullHeldPastTheRefreshPointArmsItAndShowsTheMark)
{
    Finger(true);
    Pull(Overflow() * 0.5f);
    EXPECT_FALSE(List->RefreshArmed()) << "half-way does not arm";
    EXPECT_FALSE(MarkShown());
    Pull(Overflow() * 1.5f);
    EXPECT_TRUE(List->RefreshArmed());
    EXPECT_TRUE(MarkShown());
    const auto shown = CheckScreen();
    KeepPicture(shown, "friends-list-pulled");
}

INSTANTIATE_TEST_SUITE_P(Phones, FriendsListDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Social::Friends
