// The quest giver's offer and the heroic choice's overview on both phones with long texts, through the legibility
// check; and each view's binder finding every node it binds.

#include "activities/heroicchoice/HeroicChoiceView.h"
#include "activities/questgiver/QuestGiverView.h"
#include "core/tests/LogCapture.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities
{
namespace
{

class ActivityDocuments : public Engine::LayoutScreenTest
{
protected:
    // Shows the document's first rect and sets the texts at their paths.
    Engine::GameObject* ShowWith(std::string_view document, const std::string& parent,
                                 const std::vector<std::pair<std::string, std::string>>& texts)
    {
        Engine::GameObject* root = Show(document);
        if (root == nullptr)
            return nullptr;
        Engine::LayoutPaths::FindObject(*root, parent)->SetActive(true);
        for (const auto& [path, text] : texts)
        {
            auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*root, parent + "/" + path);
            EXPECT_NE(shown, nullptr) << path;
            if (shown != nullptr)
                shown->SetText(text);
        }
        return root;
    }
};

TEST_P(ActivityDocuments, TheQuestGiversOfferIsLegible)
{
    ASSERT_NE(ShowWith(QuestGiver::QuestGiverView::kDocument, "qg_rect_parent",
                       {{"Panel/qg_txt_header_new_quest", "A new quest for you"},
                        {"Panel/qg_txt_quest_header", "Walk the block around the eastern docks"},
                        {"Panel/qg_txt_quest_body",
                         "Take a walk around the block and collect the three fixture crates the wardens left behind"},
                        {"Panel/Buttons/qg_btn_accept/Label", "Accept"}}),
              nullptr);
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "QuestGiver");
}

TEST_P(ActivityDocuments, TheHeroicChoicesOverviewIsLegible)
{
    ASSERT_NE(ShowWith(HeroicChoice::HeroicChoiceView::kDocument, "hc_rect_parent",
                       {{"Panel/hc_txt_category", "Emergency"},
                        {"Panel/hc_txt_headline", "A fire blocks the street by the old harbour market"},
                        {"Panel/Likes/hc_txt_likes_count", "48"}}),
              nullptr);
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "HeroicChoice");
}

TEST_P(ActivityDocuments, TheBindersFindEveryNodeTheyBind)
{
    ASSERT_NE(Show(QuestGiver::QuestGiverView::kDocument), nullptr); // the canvas the views go under
    Core::Testing::LogCapture log;
    EXPECT_NE(QuestGiver::QuestGiverView::Build(*Runtime, *Canvas), nullptr);
    EXPECT_NE(HeroicChoice::HeroicChoiceView::Build(*Runtime, *Canvas), nullptr);
    EXPECT_TRUE(log.Containing("the document has no node").empty()) << "every bound node exists";
}

INSTANTIATE_TEST_SUITE_P(Phones, ActivityDocuments, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Activities
