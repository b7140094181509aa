// A screen's road asked for beside a fight that starts at the landing (--encounter): the fight plays to its end and
// its encounter resolves first, then the road opens its screen and does its work. The hub's screens load scenes of
// their own, which would replace the fight's scenes under its runner.

#include "app/ClientApp.h"
#include "app/CommandLine.h"
#include "app/tests/FreshDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

struct MidFightCase
{
    const char* Name;
    std::vector<std::string_view> Args; // the screen's road, after --encounter spawn-30
    const char* Opened;                 // the start of the first line the screen's road prints once its screen shows
    const char* Done;                   // the start of the line of its work done
};

class ScreensMidFight : public Testing::RoadTest, public testing::WithParamInterface<MidFightCase>
{
protected:
    ScreensMidFight() : RoadTest("ruvadi-screens-mid-fight-") {}

    // The index of the first line that starts with the app's text; the line count when none does.
    static std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view text)
    {
        const std::string line = "I [app] " + std::string(text);
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&line](const std::string& each) { return each.rfind(line, 0) == 0; });
        return static_cast<std::size_t>(found - lines.begin());
    }
};

TEST_P(ScreensMidFight, WaitsForTheFightAndItsResultThenDoesItsWork)
{
    std::vector<std::string_view> args = {"--data-dir", m_dataDir.native(), "--encounter", "spawn-30"};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options) << options.Error().Message;
    const auto run = Testing::RunCapturingLines(*options);
    EXPECT_EQ(run.Exit, 0);

    const auto resolved = IndexOf(run.Lines, "encounter spawn-30 resolved win");
    const auto opened = IndexOf(run.Lines, GetParam().Opened);
    const auto done = IndexOf(run.Lines, GetParam().Done);
    ASSERT_LT(resolved, run.Lines.size()) << "the fight did not play to its end";
    ASSERT_LT(opened, run.Lines.size()) << "the screen did not open";
    ASSERT_LT(done, run.Lines.size()) << "the road's work was not done";
    EXPECT_LT(resolved, opened) << "the screen opened while the fight held the screens";
    EXPECT_LE(opened, done);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreensMidFight,
                         testing::Values(MidFightCase{"Vault",
                                                      {"--login", "guest", "--vault", "use:Tonic"},
                                                      "vault page Briefcase: ",
                                                      "vault use Tonic -> SUCCESS"},
                                         MidFightCase{"Store",
                                                      {"--login", "guest", "--store", "buy:Main:Beacon:2"},
                                                      "store: tab CoreShop",
                                                      "store purchase Main/Beacon x2 -> SUCCESS"},
                                         MidFightCase{"Missions",
                                                      {"--login", "guest", "--missions", "start:1:Vexa+Torrin"},
                                                      "daily slot 1 AwayMission: ",
                                                      "daily slot 1: START_DAILY_MISSION [Vexa, Torrin] -> SUCCESS"},
                                         MidFightCase{"Profile",
                                                      {"--login", "facebook", "--profile", "hero"},
                                                      "profile: state HeroProfile",
                                                      "hero profile: level "},
                                         MidFightCase{"Friends",
                                                      {"--login", "facebook", "--friends", "list"},
                                                      "friends list: [invite:Sorrel",
                                                      "friends list: [invite:Ulmo"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
