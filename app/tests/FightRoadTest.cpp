// A fight on the app's road: built from the downloaded templates with the player's avatar, gear and consumables,
// played by the fight driver, its summary line printed; a fight the templates do not hold is named in the line.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Ruvadi::App
{
namespace
{

class FightRoad : public Testing::RoadTest
{
protected:
    FightRoad() : RoadTest("ruvadi-fight-road-") {}

    [[nodiscard]] AppOptions Options(const char* fight) const
    {
        auto options = RoadTest::Options("guest");
        options.Fight = fight;
        return options;
    }
};

TEST_F(FightRoad, BuildsTheFightFromTheDownloadedTemplatesAndPrintsItsSummary)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options("Fixture")).Run(), 0);
    // The player's attribute record sums the points of every collectable the inventory holds: the fake's vest (14),
    // circlet (4) and two blueprints (the sash's 5 and the mask's 4). Two in-combat consumables (the fight
    // fixture's and the vault's medkit). The new player's profile carries 40 points of health damage from an
    // earlier fight.
    const auto lines =
        capture.Containing("I [app] fight Fixture: level 1, gear points 27, in-combat consumables 2, damage taken 40: "
                           "winner 1 events ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" hash "), std::string::npos) << lines[0];
    // Then the fight as a player reads it: won by team A ("winner 1"), in the player's turns.
    EXPECT_EQ(capture.Containing("I [app] fight Fixture: won in ").size(), 1u);
}

class FightRoadByName : public FightRoad, public testing::WithParamInterface<const char*>
{
};

// The spawns' street fight, whose template leaves two ally places to the line-up, builds with the avatar alone, and a
// fight is found by its template id as by its name.
TEST_P(FightRoadByName, BuildsAndPlaysTheFight)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options(GetParam())).Run(), 0);
    const std::string name = GetParam();
    EXPECT_EQ(capture
                  .Containing("I [app] fight " + name +
                              ": level 1, gear points 27, in-combat consumables 2, damage "
                              "taken 40: winner 1 events ")
                  .size(),
              1u);
    EXPECT_EQ(capture.Containing("I [app] fight " + name + ": won in ").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Fights, FightRoadByName, testing::Values("Street", "CCOD_Street", "CCOD_Fixture"));

TEST_F(FightRoad, AFightTheTemplatesDoNotHoldIsNamedAndFailsTheRun)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options("Nowhere")).Run(), 1);
    EXPECT_EQ(capture.Containing("I [app] fight Nowhere: not built: No CombatCoreDataProto entry named 'Nowhere' found")
                  .size(),
              1u);
    ASSERT_FALSE(capture.Texts().empty());
    // The step names the fights the templates hold, the printed line as it was.
    EXPECT_EQ(capture.Texts().back(), "E [app] step fight failed: fight Nowhere: not built: No CombatCoreDataProto "
                                      "entry named 'Nowhere' found; known fights: BurningStreet, Debug_CC_SPECIAL, "
                                      "FactionBase, Fixture, LargeWaveTest and Street");
}

TEST_F(FightRoad, ANameFromTheCommandLineIsEchoedCutAndEscapedInEveryLine)
{
    Core::Testing::LogCapture capture;
    const std::string name = std::string(5000, 'F') + "\xE2\x80\xAE";
    EXPECT_EQ(ClientApp(Options(name.c_str())).Run(), 1);
    // The name twice (the road's own and the template lookup's), each its first 256 bytes and its length.
    const std::string echo = std::string(256, 'F') + "... (5003 bytes)";
    EXPECT_EQ(capture
                  .Containing("I [app] fight " + echo + ": not built: No CombatCoreDataProto entry named '" + echo +
                              "' found")
                  .size(),
              1u);
    const auto echoing = capture.Containing(std::string(64, 'F'));
    EXPECT_FALSE(echoing.empty());
    for (const auto& line : echoing)
        EXPECT_LT(line.size(), 1024u) << line.substr(0, 80);
    EXPECT_TRUE(capture.Containing("\xE2\x80\xAE").empty()) << "the override never reaches a line";
}

} // namespace
} // namespace Ruvadi::App
