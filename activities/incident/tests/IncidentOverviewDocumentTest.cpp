// The incident overview's document on both phones with long texts, through the legibility check; and the view's
// binder finding every node and row node it binds.

#include "activities/incident/ui/IncidentOverviewView.h"
#include "core/tests/LogCapture.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Incident
{
namespace
{

class IncidentOverviewDocument : public Engine::LayoutScreenTest
{
};

TEST_P(IncidentOverviewDocument, TheOverviewIsLegibleWithLongTexts)
{
    Engine::GameObject* root = Show(IncidentOverviewView::kDocument);
    ASSERT_NE(root, nullptr);
    const std::string parent = "incident_rect_parent";
    Engine::LayoutPaths::FindObject(*root, parent)->SetActive(true);
    Engine::LayoutPaths::FindObject(*root, parent + "/Panel/incident_rect_info")->SetActive(true);
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Panel/incident_rect_info/incident_txt_title", "A brawl spills out of the night market by the docks"},
        {"Panel/incident_rect_info/incident_txt_description",
         "A crowd is turning on the shopkeepers of the eastern docks. Send someone strong before the wardens arrive."},
        {"Panel/incident_rect_info/Skill/incident_txt_skilltype", "MIGHT"},
        {"Panel/incident_rect_info/Skill/incident_txt_skillpower", "1250"},
        {"Panel/incident_rect_info/Reward/incident_txt_reward_character", "Vexa (Storm Runner)"}};
    for (const auto& [path, text] : texts)
    {
        auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*root, parent + "/" + path);
        ASSERT_NE(shown, nullptr) << path;
        shown->SetText(text);
    }
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "IncidentOverview");
}

TEST_P(IncidentOverviewDocument, TheBinderFindsEveryNodeItBinds)
{
    ASSERT_NE(Show(IncidentOverviewView::kDocument), nullptr); // the canvas the view goes under
    Core::Testing::LogCapture log;
    EXPECT_NE(IncidentOverviewView::Build(*Runtime, *Canvas), nullptr);
    EXPECT_TRUE(log.Containing("the document has no node").empty()) << "every bound node exists";
    EXPECT_TRUE(log.Containing("the list shows no rows").empty()) << "every row document builds";
}

INSTANTIATE_TEST_SUITE_P(Phones, IncidentOverviewDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Incident
