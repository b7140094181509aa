// The quest giver's offer and the heroic choice's overview on both phones with long texts, through the legibility
// check; and each view's binder finding every node it binds.

#include "activities/heroicchoice/HeroicChoiceView.h"
#include "activities/questgiver/QuestGiverView.h"
#include "core/tests/LogCapture.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities
{
namespace
{

// Each test runs once per phone screen. It loads a document, fills in long texts, runs the
// legibility check and keeps the picture; the binder tests instead read the captured log for nodes
// that were not found.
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
        // The paths are relative to the parent: "Panel/qg_txt_quest_body" under "qg_rect_parent"
        // is looked up as "qg_rect_parent/Panel/qg_txt_quest_body".
        for (const auto& [path, text] : texts)
        {
            auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*root, parent + "/" + path);
            // A missing node is reported with its path and the remaining texts are still set, so
            // one run names every wrong path. ASSERT could not be used here anyway, since it needs
            // a function returning void.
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
    // Checked only after every text is in place, since the long texts are what put the layout
    // under strain.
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

TEST_P(ActivityDocuments, TheHeroicChoicesOptionScreenIsLegible)
{
    Engine::GameObject* root = ShowDocument(HeroicChoice::HeroicChoiceView::kChoiceDocument);
    ASSERT_NE(root, nullptr);
    // The ASSERT returns from this lambda only. A missing node fails the test, but the calls after
    // it still run and report their own paths.
    auto set = [root](const std::string& path, const char* text)
    {
        auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*root, path);
        ASSERT_NE(shown, nullptr) << path;
        shown->SetText(text);
    };
    set("Header/hc_txt_cine_overlay_header", "The crowd is panicking and the fire spreads: what will you do?");
    for (int i = 0; i < 4; ++i)
    {
        const std::string option = "hc_cine_overlay_choice_" + std::to_string(i);
        // A slash separates nodes, while a dot belongs to a node's name. For option 1 and cost 0
        // the quantity's path is
        // "Choices/hc_cine_overlay_choice_1.btn_choice/Costs/hc_cine_overlay_choice_1.cost_0.img_cost_bg/hc_cine_overlay_choice_1.cost_0.txt_cost_quantity".
        const std::string button = "Choices/" + option + ".btn_choice";
        set(button + "/Label", "Call in a favour from the harbour wardens");
        for (int j = 0; j < 2; ++j)
            set(button + "/Costs/" + option + ".cost_" + std::to_string(j) + ".img_cost_bg/" + option + ".cost_" +
                    std::to_string(j) + ".txt_cost_quantity",
                "9999");
        // Two cost boxes an option shows at most in this picture; the others stay as a controller hides them.
        for (int j = 2; j < 4; ++j)
            Engine::LayoutPaths::FindObject(*root,
                                            button + "/Costs/" + option + ".cost_" + std::to_string(j) + ".img_cost_bg")
                ->SetActive(false);
    }
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "HeroicChoiceOptions");
}

TEST_P(ActivityDocuments, TheChoiceScreensBinderPutsAControlOnEveryOptionAndCostElement)
{
    Engine::GameObject* root = ShowDocument(HeroicChoice::HeroicChoiceView::kChoiceDocument);
    ASSERT_NE(root, nullptr);
    // Starts after the document is shown and before the binding, so the lines it holds come from
    // the binder. The check below matches the message's wording: if that text changes in the
    // binder, it has to change here too, or the check passes without testing anything.
    Core::Testing::LogCapture log;
    HeroicChoice::HeroicChoiceView::BindChoiceScreen(*root);
    EXPECT_TRUE(log.Containing("the document has no node").empty()) << "every bound node exists";

    std::vector<std::string> ids;
    // Inactive objects are included because a control counts as bound even while its element is
    // hidden.
    for (auto* control : root->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    // The header and the back, and per option its button, shine and veil, and per cost box its background, icon and
    // quantity.
    EXPECT_EQ(ids.size(), 2U + 4U * (3U + 4U * 3U));
    // A sample across different options and cost boxes. It catches ids put together wrongly, which
    // the count of 2 + 4 * (3 + 4 * 3) = 62 alone would let through.
    for (const char* id : {"HeroicChoice_Controller.hc_txt_cine_overlay_header", "HeroicChoice_Controller.hc_btn_back",
                           "HeroicChoice_Controller.hc_cine_overlay_choice_0.btn_choice",
                           "HeroicChoice_Controller.hc_cine_overlay_choice_2.img_disabled_bg",
                           "HeroicChoice_Controller.hc_cine_overlay_choice_3.cost_3.txt_cost_quantity",
                           "HeroicChoice_Controller.hc_cine_overlay_choice_1.cost_0.img_cost_icon"})
        EXPECT_NE(std::ranges::find(ids, id), ids.end()) << id;
}

TEST_P(ActivityDocuments, TheBindersFindEveryNodeTheyBind)
{
    ASSERT_NE(Show(QuestGiver::QuestGiverView::kDocument), nullptr); // the canvas the views go under
    Core::Testing::LogCapture log;
    // Both views go under the same canvas, and one log covers both, so a missing node in either of
    // them fails the check at the end.
    EXPECT_NE(QuestGiver::QuestGiverView::Build(*Runtime, *Canvas), nullptr);
    EXPECT_NE(HeroicChoice::HeroicChoiceView::Build(*Runtime, *Canvas), nullptr);
    EXPECT_TRUE(log.Containing("the document has no node").empty()) << "every bound node exists";
}

// SizeName gives each run the name of its screen, so a failure tells which phone it happened on.
INSTANTIATE_TEST_SUITE_P(Phones, ActivityDocuments, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Activities
