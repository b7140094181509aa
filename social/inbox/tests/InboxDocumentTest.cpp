// The inbox screen's document and its row documents on both phones: the binder finds every node it binds, a tab
// button shows its page and turns the tabs, the animator hides on "Visible" false and shows again on true, and the
// pages full of long rows and the detail panel with its reward rows pass the legibility check.

#include "core/tests/LogCapture.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "social/inbox/InboxController.h"
#include "social/inbox/InboxScreenView.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Social::Inbox
{
namespace
{

// Builds the documents on a phone-sized screen without an InboxController. Tests of behaviour call
// InboxScreenView::Build; the legibility tests skip it and set pages, rows and texts by hand.
class InboxDocument : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas, as the scene shows it: built at the root.
    Engine::GameObject* ShowScene() { return ShowDocument(InboxScreenView::kDocument); }
    // The number of a page is the value of its tab in InboxTabs, so 0 is the news page and 2 the
    // overflow page.
    Engine::GameObject* Page(Engine::GameObject& screen, int tab)
    {
        return Engine::LayoutPaths::FindObject(screen, "Content/Pages/inbox_page_" + std::to_string(tab));
    }
    // Rows of the document at the key under the list of the tab, each filled by `fill`.
    template <class Fill> void AddRows(Engine::GameObject& screen, int tab, const char* key, int count, Fill fill)
    {
        // The ASSERTs leave this helper and not the test, which then goes on without the rows. The
        // tab must be a valid index into the controller's list IDs, since the list's node is
        // looked up by that name under its page.
        std::string error;
        const auto row = Engine::LayoutContent::Load(*Runtime, key, &error);
        ASSERT_NE(row, nullptr) << error;
        const std::string list = std::string(InboxController::_listIds[static_cast<std::size_t>(tab)]);
        auto* parent =
            Engine::LayoutPaths::FindObject(screen, "Content/Pages/inbox_page_" + std::to_string(tab) + "/" + list);
        ASSERT_NE(parent, nullptr) << list;
        for (int i = 0; i < count; ++i)
            fill(row->Instantiate(*Runtime, &parent->GetTransform()), i);
    }
    // Turns the pages directly, because without the binder no tab button is connected to them.
    void ShowOnly(Engine::GameObject& screen, int tab)
    {
        for (int t = 0; t < static_cast<int>(InboxController::kTabs); ++t)
            Page(screen, t)->SetActive(t == tab);
    }
    // Fills a row with long texts to strain the layout. The quantity falls with the index so that
    // rows differ yet keep four digits: x9999, x9998 and so on.
    void FillMessage(Engine::GameObject& row, int i)
    {
        SetText(row, "Body/Top/title_text", "Vault Overflow Rewards from the Harbour District");
        SetText(row, "Body/Top/unread_rect/unread_text", "New");
        SetText(row, "Body/timer_text", "23h 59m 59s");
        SetText(row, "Body/Rewards/reward_rect_1/quantity_text1", "x" + std::to_string(9999 - i));
        SetText(row, "Body/Rewards/reward_rect_2/quantity_text2", "x99");
    }
};

// The capture starts once the scene is built, so it holds what the binder logs and nothing from
// loading the scene before. A log line that contains one of the four document keys counts as a
// node not found or a row document not loaded.
TEST_P(InboxDocument, TheBinderFindsEveryNodeItBinds)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Core::Testing::LogCapture log;
    ASSERT_EQ(InboxScreenView::Build(*Runtime, *screen), screen);
    for (const char* document : {InboxScreenView::kDocument, InboxScreenView::kMessageRowDocument,
                                 InboxScreenView::kNewsRowDocument, InboxScreenView::kRewardRowDocument})
        EXPECT_TRUE(log.Containing(document).empty()) << document << ": every bound node exists and it loads";
}

// Checks the page and the enabled object of every tab after each step, so a tab that is turned on
// without the former one being turned off is caught.
TEST_P(InboxDocument, ATabButtonShowsItsPageAndTurnsEveryTab)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    (void)InboxScreenView::Build(*Runtime, *screen);
    const auto enabled = [&](int tab)
    {
        const std::string button = "Content/Tabs/inbox_tab_" + std::to_string(tab) + "_button";
        return Engine::LayoutPaths::FindObject(*screen, button + "/inbox_tab_" + std::to_string(tab) + "_enabled_rect")
            ->ActiveSelf();
    };
    // Before any click the screen already has to show the overflow tab and no other.
    for (int t = 0; t < static_cast<int>(InboxController::kTabs); ++t)
    {
        EXPECT_EQ(Page(*screen, t)->ActiveSelf(), t == InboxScreenView::kFirstTab) << "opening page " << t;
        EXPECT_EQ(enabled(t), t == InboxScreenView::kFirstTab) << "opening tab " << t;
    }
    // Starting from tab 2, each choice differs from the tab before it, so every click has one page
    // to hide and one to show.
    for (int chosen : {0, 3, 1})
    {
        auto* button = Engine::LayoutPaths::Find<Engine::Button>(*screen, "Content/Tabs/inbox_tab_" +
                                                                              std::to_string(chosen) + "_button");
        ASSERT_NE(button, nullptr);
        // Raises the button's click event directly; where a tap would land is not part of this
        // test.
        button->OnClick().Invoke();
        for (int t = 0; t < static_cast<int>(InboxController::kTabs); ++t)
        {
            EXPECT_EQ(Page(*screen, t)->ActiveSelf(), t == chosen) << "page " << t << " after tab " << chosen;
            EXPECT_EQ(enabled(t), t == chosen) << "tab " << t << " after tab " << chosen;
        }
    }
}

// Follows the animator from the shown state into the hide and back. The states are compared by the
// hashes of their names, so "Shown" and "Hiding" must match the names the binder gives them.
TEST_P(InboxDocument, TheAnimatorHidesOnVisibleFalseAndShowsAgainOnTrue)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    (void)InboxScreenView::Build(*Runtime, *screen);
    auto* animator = screen->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const int visible = Engine::Animator::StringToHash(InboxController::ANIMATOR_VISIBILITY_PARAM);
    const int shown = Engine::Animator::StringToHash("Shown");
    const int hiding = Engine::Animator::StringToHash("Hiding");
    EXPECT_EQ(animator->GetBool(visible), std::optional<bool>(true)) << "the screen opens shown";
    // Lets the animator enter its first state and settle before the state is read.
    animator->Advance(0.0);
    animator->Advance(1.0);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().ShortNameHash, shown);
    ASSERT_TRUE(animator->SetBool(visible, false));
    // A step of 0.1 seconds stays inside the 0.25 seconds of the hide, so the hiding state is
    // still the current one when its length and loop flag are read.
    animator->Advance(0.1);
    const auto info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.ShortNameHash, hiding);
    EXPECT_FLOAT_EQ(info.Length, InboxScreenView::kHideSeconds);
    EXPECT_FALSE(info.Loop);
    // Set back while the hide is still running: the return to the shown state must not wait for
    // its end.
    ASSERT_TRUE(animator->SetBool(visible, true));
    animator->Advance(0.1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().ShortNameHash, shown) << "a second visit starts shown";
}

// Four rows with long titles, a running timer and two rewards each, on the overflow page alone.
TEST_P(InboxDocument, AnOverflowPageOfFourLongRowsIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ShowOnly(*screen, 2);
    AddRows(*screen, 2, InboxScreenView::kMessageRowDocument, 4,
            [&](Engine::GameObject& row, int i) { FillMessage(row, i); });
    // The result is checked with EXPECT, so a failed check still goes on to KeepPicture below.
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "InboxOverflow");
}

// The three rows carry the same texts, so the row index goes unused. The date has the
// month.day.year form that FormatNewsDate produces.
TEST_P(InboxDocument, ANewsPageOfThreeLongRowsIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ShowOnly(*screen, 0);
    AddRows(*screen, 0, InboxScreenView::kNewsRowDocument, 3,
            [&](Engine::GameObject& row, int)
            {
                SetText(row, "Top/title_text", "The Harbour District festival weekend");
                SetText(row, "Top/unread_banner/unread_text", "New");
                SetText(row, "desc_text", "Double rewards on every rift rescue until Monday, in every district.");
                SetText(row, "Bottom/timestamp_text", "12.31.2026");
            });
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "InboxNews");
}

// Puts the panel over a page that already has rows, so the check covers the texts of the panel
// with other texts lying behind it.
TEST_P(InboxDocument, TheDetailPanelWithTwoRewardRowsIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ShowOnly(*screen, 2);
    AddRows(*screen, 2, InboxScreenView::kMessageRowDocument, 2,
            [&](Engine::GameObject& row, int i) { FillMessage(row, i); });
    auto* panel = Engine::LayoutPaths::FindObject(*screen, "inbox_selected_msg_rect");
    ASSERT_NE(panel, nullptr);
    // No controller runs here to open the panel on a selected message, so the test switches it on
    // itself.
    panel->SetActive(true);
    SetText(*screen, "inbox_selected_msg_rect/Panel/inbox_selected_msg_title", "Vault Overflow Rewards");
    SetText(*screen, "inbox_selected_msg_rect/Panel/inbox_selected_msg_desc", "Collect the vault overflow rewards");
    std::string error;
    const auto reward = Engine::LayoutContent::Load(*Runtime, InboxScreenView::kRewardRowDocument, &error);
    ASSERT_NE(reward, nullptr) << error;
    auto* items =
        Engine::LayoutPaths::FindObject(*screen, "inbox_selected_msg_rect/Panel/inbox_selected_msg_items_list");
    ASSERT_NE(items, nullptr);
    // One long and one short name, each with a four-digit quantity beside it, to try the label at
    // both lengths.
    for (const char* name : {"Field medkit of the Harbour District", "Credits"})
    {
        Engine::GameObject& row = reward->Instantiate(*Runtime, &items->GetTransform());
        SetText(row, "label", name);
        SetText(row, "quantity_parent/quantity_text", "x9999");
    }
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "InboxDetailPanel");
}

// Runs each TEST_P above once for every entry of kPhoneScreens, with SizeName supplying the suffix
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Phones, InboxDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Social::Inbox
