// The roster's gear tab on the app's road, over the fake's own fixture: the roster opened once landed, its gear tab
// pressed once it shows, and the three lists as the tab builds them from the unlocked heroes' training nodes and the
// player's gear. The fixture gives each list entries of both sources: Vexa's wraps (her Node1's tier 0), Mirel's
// hood, Torrin's gauntlets (open to him alone) and the affordable sash blueprint are craftable; Mirel's boots and
// cloak and the mask blueprint lack materials; Mirel's circlet (its node done) and the avatar's vest are crafted.
// Torrin's plate (Quill is locked) and the owned circlet (a training reward, listed through its node) are not listed.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kGearLine = "roster gear: 4 craftable, 3 missing materials, 2 crafted";

class RosterGearRoad : public Testing::RoadTest
{
protected:
    RosterGearRoad() : RoadTest("ruvadi-roster-gear-road-") {}

    [[nodiscard]] AppOptions Options(std::optional<std::string> search) const
    {
        auto options = RoadTest::Options("guest");
        options.Screens = {{.Kind = AppOptions::ScreenStep::Action::Push, .ScreenId = "roster"}};
        options.RosterTab = "gear";
        options.RosterSearch = std::move(search);
        return options;
    }
};

TEST_F(RosterGearRoad, TheGearTabListsTheFixturesGearInItsThreeLists)
{
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(Options(std::nullopt)).Run(), 0);
    EXPECT_EQ(capture.Containing("roster: 12 entries, 3 unlocked").size(), 1U);
    EXPECT_EQ(capture.Containing(kGearLine).size(), 1U);
}

// The search narrows the hero grid only: the gear tab still lists every unlocked hero's gear, after the search line.
TEST_F(RosterGearRoad, ASearchBeforeTheTabLeavesTheGearListsWhole)
{
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(Options("ga")).Run(), 0);
    const auto lines = capture.Texts();
    std::optional<std::size_t> search;
    std::optional<std::size_t> gear;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].find("roster search \"ga\": 2 shown") != std::string::npos)
            search = i;
        if (lines[i].find("roster gear: ") != std::string::npos)
        {
            EXPECT_FALSE(gear.has_value()) << "a second gear line: " << lines[i];
            gear = i;
            EXPECT_NE(lines[i].find(kGearLine), std::string::npos) << lines[i];
        }
    }
    ASSERT_TRUE(search.has_value());
    ASSERT_TRUE(gear.has_value());
    EXPECT_LT(*search, *gear);
}

} // namespace
} // namespace Ruvadi::App
