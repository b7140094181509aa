// The link the app is opened with on the app's road: handled once by the deep-link system in its start, its
// navigation request printed with the keys in link order, or why it was dropped.

#include "roads/login/DeepLinkRoad.h"

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class DeepLinkRoadRun : public Testing::RoadTest
{
protected:
    DeepLinkRoadRun() : RoadTest("ruvadi-deep-link-road-") {}
};

TEST_F(DeepLinkRoadRun, PrintsTheLaunchLinksNavigationRequestOrWhyItWasDropped)
{
    struct Case
    {
        std::string Link;
        std::string Line;
    };
    for (const auto& c : std::vector<Case>{
             // An empty value is skipped: the request carries the action alone.
             {"ruvadi://action=OPEN_SHOP;id=", "I [app] EvtNavigationRequested: action=OPEN_SHOP"},
             {"ruvadi://action=OPEN_MAP;id=3;action=OPEN_SHOP", "I [app] deep link dropped: repeated key"},
             {"https://action=OPEN_MAP", "I [app] deep link dropped: nothing parsed"},
         })
    {
        SCOPED_TRACE(c.Link);
        auto options = Options("guest");
        options.DeepLink = c.Link;
        Core::Testing::LogCapture capture;
        EXPECT_EQ(ClientApp(options).Run(), 0);
        // Handled once, in the system's start.
        EXPECT_EQ(capture.Containing("EvtNavigationRequested").size() + capture.Containing("deep link dropped").size(),
                  1u);
        EXPECT_EQ(capture.Containing(c.Line).size(), 1u);
        ASSERT_FALSE(capture.Texts().empty());
        EXPECT_NE(capture.Texts().back().find("map ready at frame"), std::string::npos) << capture.Texts().back();
    }
}

TEST_F(DeepLinkRoadRun, WithoutTheOptionNothingIsPrinted)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options("guest")).Run(), 0);
    EXPECT_TRUE(capture.Containing("EvtNavigationRequested").empty());
    EXPECT_TRUE(capture.Containing("deep link dropped").empty());
}

TEST(DeepLinkRoadLine, ListsTheParametersInLinkOrder)
{
    const std::map<std::string, std::string> parameters = {
        {"action", "OPEN_CAMPAIGN_DETAILS"}, {"chapter", "2"}, {"mission", "7"}};
    EXPECT_EQ(DeepLinkRoad::NavigationLine("ruvadi://mission=7;chapter=2;action=OPEN_CAMPAIGN_DETAILS", parameters),
              "EvtNavigationRequested: mission=7 chapter=2 action=OPEN_CAMPAIGN_DETAILS");
    // A key the link does not name comes last, in key order.
    EXPECT_EQ(DeepLinkRoad::NavigationLine("ruvadi://chapter=2", parameters),
              "EvtNavigationRequested: chapter=2 action=OPEN_CAMPAIGN_DETAILS mission=7");
}

} // namespace
} // namespace Ruvadi::App
