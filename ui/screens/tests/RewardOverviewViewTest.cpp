// The reward overview's template: its document and its row document on both phones with long names, the list and
// the beacon panel, through the legibility check; every element of the overview and its sub-controllers has its view
// control, and the close button is the object the app presses.

#include "ui/screens/templates/RewardOverviewView.h"

#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/screens/RewardOverviewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Paths here are relative to the shown overview document. The template test further down starts
// from the popup's root instead, so its path needs the extra "RewardOverview/" in front.
constexpr const char* kPanel = "rect_parent/rect_reward_parent";
constexpr const char* kList = "rect_parent/rect_reward_parent/sub_non_main_reward/sub_reward_list/list_rewards";
const std::string kLongName = "Reinforced Field Medkit of the Harbour District Response Team";

class RewardOverviewOnPhones : public Engine::LayoutScreenTest
{
protected:
    // A missing path records a failure with its name and then answers with the document itself, so
    // callers can chain on the reference without a null check. After such a failure the later
    // calls act on the root, and the first message is the one to read.
    Engine::GameObject& Node(Engine::GameObject& document, const std::string& path)
    {
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? *node : document;
    }
    // The report alone is not enough: a screen that draws next to nothing could pass it. The dump
    // must therefore hold at least three entries before the picture is kept under the given name.
    void Check(const char* name)
    {
        const auto result = CheckScreen();
        EXPECT_TRUE(result.Report.Passed()) << result.Describe();
        EXPECT_GE(result.Dump.Entries.size(), 3U) << result.Describe();
        KeepPicture(result, name);
    }
};

TEST_P(RewardOverviewOnPhones, TheListWithLongNamesAndTheCloseButtonIsLegible)
{
    Engine::GameObject* document = Show(RewardOverviewView::kDocument);
    ASSERT_NE(document, nullptr);
    const std::string panel = kPanel;
    // An object shows only while its ancestors are active too, so the whole chain from rect_parent
    // down to the list's holder is switched on, not just the leaf. The close button sits beside
    // the list under the same panel.
    for (const std::string& path :
         {std::string("input_blocker"), std::string("rect_parent"), panel, panel + "/sub_non_main_reward",
          panel + "/sub_non_main_reward/sub_reward_list", panel + "/btn_close_reward"})
        Node(*document, path).SetActive(true);
    std::string error;
    // The row document is loaded once and instantiated three times below. The list is filled by
    // hand here, without the controller.
    const auto row = Engine::LayoutContent::Load(*Runtime, RewardOverviewView::kRowDocument, &error);
    ASSERT_NE(row, nullptr) << error;
    Engine::GameObject& list = Node(*document, kList);
    // The three rows pair the long name with a short quantity, a short name with five digits, and
    // the long name with six digits. The last is the tightest fit, because both texts are long at
    // once.
    for (const auto& [name, quantity] :
         {std::pair{kLongName, "1"}, std::pair{std::string("Credits"), "12500"}, std::pair{kLongName, "999999"}})
    {
        Engine::GameObject& shown = row->Instantiate(*Runtime, &list.GetTransform());
        SetText(shown, "txt_name", name);
        SetText(shown, "txt_quantity", quantity);
    }
    Check("RewardOverviewList");
}

// The reward panel is not switched on here, so the beacon panel is checked without this test
// adding the list behind it.
TEST_P(RewardOverviewOnPhones, TheBeaconPanelIsLegible)
{
    Engine::GameObject* document = Show(RewardOverviewView::kDocument);
    ASSERT_NE(document, nullptr);
    Node(*document, "input_blocker").SetActive(true);
    Node(*document, "rect_parent").SetActive(true);
    Engine::GameObject& beacon = Node(*document, "rect_parent/sub_beacon_reward");
    beacon.SetActive(true);
    // This text has no spaces, so it cannot wrap at a word gap the way the long row name can. Both
    // labels get it, to strain the two widths together.
    SetText(beacon, "txt_beacon_name", "VI_Beacon_Harbour_District_Gold_Reward_Pack");
    SetText(beacon, "txt_beacon_sub_name", "VI_Beacon_Harbour_District_Gold_Reward_Pack");
    Check("RewardOverviewBeacon");
}

// Runs both tests above once per entry of kPhoneScreens, with SizeName supplying the suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Phones, RewardOverviewOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

class RewardOverviewTemplate : public testing::Test
{
protected:
    // Register comes before the instantiation, which asks for the template by its name. A
    // constructor cannot use ASSERT macros, so a failed load is noted with EXPECT and m_popup has
    // to be checked again at the start of each test.
    RewardOverviewTemplate()
    {
        Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        m_runtime = std::make_unique<Engine::Runtime>(m_clock, app, Engine::DeviceInfo{});
        RewardOverviewView::Register(*m_runtime);
        auto made = m_runtime->Content().InstantiateAsync(RewardOverviewView::kTemplate, nullptr, false);
        // Loading needs ticks to finish. Ten ticks of 1/30 second allow a third of a second of
        // manual time, and the bound keeps a load that never completes from hanging the test.
        for (int i = 0; i < 10 && !made.IsDone(); ++i)
            Tick();
        EXPECT_EQ(made.Status(), Engine::AsyncOperationStatus::Succeeded);
        m_popup = made.Result();
    }
    // The clock moves first, so that the tick already sees the new time.
    void Tick(double seconds = 1.0 / 30)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }

    // The clock is declared ahead of the runtime that receives it, so it is built earlier and
    // released later. m_popup is a plain pointer that the fixture does not delete.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> m_runtime;
    Engine::GameObject* m_popup = nullptr;
};

TEST_F(RewardOverviewTemplate, EveryElementOfTheOverviewHasItsViewControl)
{
    ASSERT_NE(m_popup, nullptr);
    EXPECT_EQ(m_popup->Name(), RewardOverviewView::kTemplate);
    EXPECT_TRUE(m_popup->ActiveSelf());
    std::vector<std::string> ids;
    // Inactive objects are included because parts of the overview may be hidden when it is made; a
    // plain search would leave out the controls beneath them.
    for (const auto* control : m_popup->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    for (const char* element : {"reward_animator",
                                "input_blocker",
                                "rect_parent",
                                "rect_reward_parent",
                                "rect_fail",
                                "btn_close_reward",
                                "rect_star_list",
                                "rect_simple_reward_result",
                                "rect_scaled_reward_result",
                                "txt_scaled_reward_result",
                                "heroic_rect_parent",
                                "sub_beacon_reward.rect_parent",
                                "sub_beacon_reward.img_beacon",
                                "sub_beacon_reward.txt_beacon_name",
                                "sub_beacon_reward.txt_beacon_sub_name",
                                "sub_beacon_reward.btn_open_now",
                                "sub_beacon_reward.btn_open_later",
                                "sub_non_main_reward.rect_parent",
                                "sub_non_main_reward.tween_position",
                                "sub_reward_list.rect_parent",
                                "sub_reward_list.list_rewards",
                                "sub_reward_tween.tween_scaled",
                                "sub_reward_tween.tween_simple",
                                "sub_reward_tween.tween_heroic",
                                "sub_reward_tween.tween_main_quantity_increment",
                                "sub_reward_tween.tween_progress_bar_fill",
                                "sub_main_reward.rect_parent",
                                "sub_main_reward.img_reward",
                                "sub_main_reward.txt_reward_name",
                                "sub_main_reward.txt_reward_quantity",
                                "sub_shard_progress_bar.rect_progress_bar",
                                "sub_shard_progress_bar.txt_progress_bar_quantity",
                                "sub_shard_progress_bar.txt_progress_bar_level"})
    {
        // A count of exactly one catches a missing control as well as two controls sharing an id.
        // For example, "btn_close_reward" is looked up as the controller id, a dot and that name.
        // Controls beyond this list are not reported.
        const std::string id = std::string(RewardOverviewController::ControllerId) + "." + element;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    }
}

TEST_F(RewardOverviewTemplate, TheCloseObjectCarriesTheCloseButton)
{
    ASSERT_NE(m_popup, nullptr);
    Engine::GameObject* close = Engine::LayoutPaths::FindObject(*m_popup, "RewardOverview/rect_parent/"
                                                                          "rect_reward_parent/btn_close_reward");
    ASSERT_NE(close, nullptr);
    // The path spells the object's name by hand, while the app uses the constant. Comparing the
    // two ties them together: renaming one without the other fails here.
    EXPECT_EQ(close->Name(), kRewardOverviewCloseObject);
    EXPECT_NE(close->GetComponent<Engine::Button>(), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Screens
