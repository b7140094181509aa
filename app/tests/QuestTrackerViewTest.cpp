// The quest tracker's documents on both phone screens through the legibility check: the tracker with its quests
// tab, its campaign tab's dots with the reward preview's rows, and one row holding the longest texts its fixtures give,
// in progress and ready to collect.

#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::App
{
namespace
{

class QuestTrackerScreens : public Engine::LayoutScreenTest
{
};

TEST_P(QuestTrackerScreens, TheTrackerWithItsQuestsTabIsLegible)
{
    Engine::GameObject* screen = Show("ui/questtracker/QuestTracker.layout");
    ASSERT_NE(screen, nullptr);
    Engine::GameObject* parent = Engine::LayoutPaths::FindObject(*screen, "qt_rect_parent");
    ASSERT_NE(parent, nullptr);
    parent->SetActive(true);
    for (const char* node : {"qt_rect_parent/qt_tab_quests/qt_list_quests", "qt_rect_parent/qt_tab_campaign",
                             "qt_rect_parent/qt_rect_quest_remove_confirmation/quest_to_remove"})
        EXPECT_NE(Engine::LayoutPaths::FindObject(*screen, node), nullptr) << node;
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

// The campaign tab with three campaigns' dots in the carousel's dot list, and the reward preview holding two reward
// rows: each item document placed as the lists place them.
TEST_P(QuestTrackerScreens, TheCampaignDotsAndTheRewardPreviewRowsAreLegible)
{
    Engine::GameObject* screen = Show("ui/questtracker/QuestTracker.layout");
    ASSERT_NE(screen, nullptr);
    Engine::LayoutPaths::FindObject(*screen, "qt_rect_parent")->SetActive(true);
    Engine::LayoutPaths::FindObject(*screen, "qt_rect_parent/qt_tab_quests")->SetActive(false);
    Engine::LayoutPaths::FindObject(*screen, "qt_rect_parent/qt_tab_campaign")->SetActive(true);
    Engine::LayoutPaths::FindObject(*screen, "qt_rect_parent/qt_rect_reward_preview")->SetActive(true);
    const auto place = [&](const char* list, const char* item, int count)
    {
        Engine::GameObject* parent = Engine::LayoutPaths::FindObject(*screen, list);
        ASSERT_NE(parent, nullptr) << list;
        std::string error;
        const auto document = Engine::LayoutContent::Load(*Runtime, item, &error);
        ASSERT_NE(document, nullptr) << error;
        for (int i = 0; i < count; ++i)
            document->Instantiate(*Runtime, &parent->GetTransform());
    };
    place("qt_rect_parent/qt_tab_campaign/qt_list_campaigns", "ui/questtracker/CampaignDot.layout", 3);
    place("qt_rect_parent/qt_rect_reward_preview/qt_list_reward_preview", "ui/popups/RewardOverviewRow.layout", 2);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

class QuestRowScreens : public Engine::LayoutScreenTest
{
protected:
    // One row, as wide as a list gives it, holding the longest texts of the fixtures; collect shows its ready look.
    void ShowRow(bool collect)
    {
        Engine::GameObject* row = Show("ui/questtracker/QuestRow.layout");
        ASSERT_NE(row, nullptr);
        auto* rect = row->GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        (void)rect->SetAnchorMin({0.05f, 0.3f});
        (void)rect->SetAnchorMax({0.95f, 0.7f});
        (void)rect->SetSizeDelta({0, 0});
        const auto set = [&](const char* path, const std::string& text)
        {
            auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*row, path);
            ASSERT_NE(shown, nullptr) << path;
            shown->SetText(text);
        };
        Engine::LayoutPaths::FindObject(*row, "rect_quest_slot")->SetActive(true);
        set("rect_quest_slot/Title/txt_header", "Walk the whole block twice before sunset");
        set("rect_quest_slot/Title/txt_quest_src_name", "Vexa");
        set("rect_quest_slot/txt_description", "Take a walk around the block and back to where you started");
        set("rect_quest_slot/rect_progress_bar/txt_progress", "12/10");
        Engine::LayoutPaths::FindObject(*row, "rect_quest_slot/rect_collect")->SetActive(collect);
        Engine::LayoutPaths::FindObject(*row, "rect_quest_slot/Actions/btn_click_area_full")->SetActive(collect);
    }
};

TEST_P(QuestRowScreens, ARowInProgressWithLongTextsIsLegible)
{
    ShowRow(false);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

TEST_P(QuestRowScreens, ARowReadyToCollectWithLongTextsIsLegible)
{
    ShowRow(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, QuestTrackerScreens, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);
INSTANTIATE_TEST_SUITE_P(Phones, QuestRowScreens, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
