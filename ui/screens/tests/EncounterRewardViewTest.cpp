// The encounter reward screen's view: its document with three stars, a long main reward name and two long reward
// rows on both phones through the legibility check, and in the reward template every element of
// "UI_EncounterReward_Controller" with its view control and the click area as the object the road presses.

#include "ui/screens/templates/EncounterRewardView.h"

#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/screens/templates/RewardOverviewView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Tests the encounter reward screen in two settings. The first loads the layout document alone,
// fills it by hand with long texts and rows and puts it through the legibility check for each
// phone size. The second instantiates the whole reward template in a runtime with a manual clock
// and inspects the resulting objects: the view controls and their ids, the star picture and the
// click area. Loading there advances only when a test moves the clock and ticks the runtime.
constexpr const char* kPanel = "enc_reward_rect_parent/panel";
const std::string kLongName = "Reinforced Field Medkit of the Harbour District Response Team";

class EncounterRewardOnPhones : public Engine::LayoutScreenTest
{
protected:
    Engine::GameObject& Node(Engine::GameObject& root, const std::string& path)
    {
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(root, path);
        EXPECT_NE(node, nullptr) << path;
        // Falls back to the root so that the caller always gets a valid reference; the expectation
        // above has already recorded the failure.
        return node != nullptr ? *node : root;
    }
    void Rows(const char* documentKey, Engine::GameObject& list, int count, const char* textPath)
    {
        std::string error;
        // The row document is loaded once and instantiated as often as needed, with the list as
        // parent so that its layout places the rows.
        const auto row = Engine::LayoutContent::Load(*Runtime, documentKey, &error);
        ASSERT_NE(row, nullptr) << error;
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject& shown = row->Instantiate(*Runtime, &list.GetTransform());
            // Star rows have no text to fill and pass null here. Reward rows get the long name and
            // a six-digit quantity, to put the widths under strain.
            if (textPath != nullptr)
            {
                SetText(shown, textPath, kLongName);
                SetText(shown, "txt_quantity", "999999");
            }
        }
    }
};

TEST_P(EncounterRewardOnPhones, ThreeStarsALongMainRewardAndTwoRowsAreLegible)
{
    Engine::GameObject* document = Show(EncounterRewardView::kDocument);
    ASSERT_NE(document, nullptr);
    const std::string panel = kPanel;
    // No controller runs in this test, so the panels that should be seen are switched on by hand.
    for (const std::string& path : {std::string("enc_reward_rect_parent"),
                                    panel + "/enc_reward_rect_main_reward_parent", panel + "/enc_reward_rect_rewards"})
        Node(*document, path).SetActive(true);
    SetText(*document, panel + "/enc_reward_rect_main_reward_parent/enc_reward_txt_main_reward_name", kLongName);
    SetText(*document, panel + "/enc_reward_rect_main_reward_parent/enc_reward_txt_main_reward_quantity", "1250000");
    // Rows are added after their parents are active and before the check, so the measured screen
    // already holds three stars and two rewards.
    Rows(EncounterRewardView::kStarDocument, Node(*document, panel + "/enc_reward_list_stars"), 3, nullptr);
    Rows(EncounterRewardView::kRowDocument, Node(*document, panel + "/enc_reward_rect_rewards/enc_reward_list_rewards"),
         2, "txt_name");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "encounter-reward");
}

TEST_P(EncounterRewardOnPhones, TheFailurePanelIsLegible)
{
    Engine::GameObject* document = Show(EncounterRewardView::kDocument);
    ASSERT_NE(document, nullptr);
    // The outer parent has to be active as well, since an active child under an inactive parent is
    // not shown.
    Node(*document, "enc_reward_rect_parent").SetActive(true);
    Node(*document, std::string(kPanel) + "/enc_reward_rect_fail").SetActive(true);
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
}

// Repeats both legibility tests for each size in the phone list, with the size as part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Phones, EncounterRewardOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

class EncounterRewardTemplate : public testing::Test
{
protected:
    EncounterRewardTemplate()
    {
        Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        m_runtime = std::make_unique<Engine::Runtime>(m_clock, app, Engine::DeviceInfo{});
        // The template must be registered before the request below can find it by name.
        RewardOverviewView::Register(*m_runtime);
        auto made = m_runtime->Content().InstantiateAsync(RewardOverviewView::kTemplate, nullptr, false);
        // Instantiation finishes over later frames, so the clock and the runtime are stepped by
        // hand. The limit of ten frames turns a load that hangs into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < 10 && !made.IsDone(); ++i)
        {
            m_clock->Advance(1.0 / 30);
            m_runtime->Tick();
        }
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed load is only
        // recorded here and the tests begin by asserting that the popup exists.
        EXPECT_EQ(made.Status(), Engine::AsyncOperationStatus::Succeeded);
        m_popup = made.Result();
    }

    // Declared before the runtime that is built on it, so the runtime is destroyed first.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> m_runtime;
    Engine::GameObject* m_popup = nullptr;
};

TEST_F(EncounterRewardTemplate, EveryElementOfTheScreenHasItsViewControl)
{
    ASSERT_NE(m_popup, nullptr);
    std::vector<std::string> ids;
    // Inactive children are included because parts of the screen may be switched off when the
    // template is created, yet they need their controls all the same.
    for (const auto* control : m_popup->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    for (const char* element :
         {"enc_reward_rect_parent", "enc_reward_rect_rewards", "enc_reward_rect_fail", "enc_reward_list_rewards",
          "enc_reward_list_stars", "enc_reward_btn_cinematic", "enc_reward_btn_clickarea", "enc_reward_tween_main",
          "enc_reward_rect_main_reward_parent", "enc_reward_img_main_reward", "enc_reward_txt_main_reward_quantity",
          "enc_reward_txt_main_reward_name", "enc_reward_tween_main_reward_qty_increment"})
    {
        const std::string id = std::string("UI_EncounterReward_Controller.") + element;
        // Exactly one match is required: zero means an element without its control, and two would
        // make the id ambiguous.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    }
}

TEST_F(EncounterRewardTemplate, AStarRowDrawsTheEarnedStarPictureUntinted)
{
    ASSERT_NE(m_popup, nullptr);
    Engine::GameObject* stars =
        Engine::LayoutPaths::FindObject(*m_popup, "EncounterReward/enc_reward_rect_parent/panel/enc_reward_list_stars");
    ASSERT_NE(stars, nullptr);
    auto* list = stars->GetComponent<Controls::NonScrollingListUIControl>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->LayoutItem(), nullptr);
    // Must be in place before the row is instantiated below, and it lasts to the end of the test,
    // so the frames that finish the load are covered too.
    const auto engine = Core::Singleton<Engine::Runtime>::Temp(*m_runtime); // the picture loads through the engine
    // The pictures by name, as the app's content registers them.
    std::string error;
    (void)Engine::LayoutContent::RegisterFolder(m_runtime->Content(), m_runtime->App().ContentPath, &error,
                                                Engine::ContentFolder::Keys::AlsoWithoutExtension);
    // The return value is dropped above, so this string is the check that registration worked.
    ASSERT_EQ(error, "");
    Engine::GameObject& row = list->LayoutItem()->Instantiate(*m_runtime, &stars->GetTransform());
    Engine::GameObject* starNode = Engine::LayoutPaths::FindObject(row, "list_img_star");
    ASSERT_NE(starNode, nullptr);
    auto* control = starNode->GetComponent<Controls::BasicImageUIControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Id(), "list_img_star");
    // The picture arrives some frames after the row does. The loop stops as soon as a sprite is
    // set and gives up after ten frames.
    for (int i = 0; i < 10 && control->GetSprite() == nullptr; ++i)
    {
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }
    ASSERT_NE(control->GetSprite(), nullptr) << "a star drawn without its picture is a flat square";
    EXPECT_EQ(control->GetSprite()->Name(), EncounterRewardView::kStarPicture);
    EXPECT_EQ(control->Color(), Engine::Color(1.0F, 1.0F, 1.0F, 1.0F)) << "a tint would dull the picture's gold";
    // A star that took raycasts could catch a tap meant for the click area.
    EXPECT_FALSE(control->RaycastTarget());
}

TEST_F(EncounterRewardTemplate, TheClickAreaObjectCarriesItsButton)
{
    ASSERT_NE(m_popup, nullptr);
    Engine::GameObject* close = Engine::LayoutPaths::FindObject(
        *m_popup, "EncounterReward/enc_reward_rect_parent/panel/enc_reward_btn_clickarea");
    ASSERT_NE(close, nullptr);
    // The path above spells the name out, while other code uses the constant. Comparing them makes
    // a rename on either side fail here.
    EXPECT_EQ(close->Name(), kEncounterRewardCloseObject);
    EXPECT_NE(close->GetComponent<Engine::Button>(), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Screens
