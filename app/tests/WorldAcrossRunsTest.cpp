// A first play across runs, in the client's process on the fake game server: each row is a pair of runs on one data
// folder, and what the first run won, bought, finished or changed is there when the second starts, because the fake
// keeps the player's world in the folder (README.md, "Playing across runs").

#include "app/ClientApp.h"
#include "app/CommandLine.h"
#include "app/tests/FreshDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

struct RunPair
{
    const char* Name;
    std::vector<std::string_view> First;
    std::vector<std::string_view> Second;
    // Lines the second run prints (regular expressions over the whole line after "I [app] "), in this order; the
    // first one of each is what a fresh folder's run prints otherwise.
    std::vector<std::string> Kept;
    // Lines a run of the second's options prints on a fresh folder, which the second run must not print.
    std::vector<std::string> Fresh;
};

class RunsOnOneFolder : public Testing::RoadTest
{
protected:
    RunsOnOneFolder() : RoadTest("ruvadi-world-across-runs-") {}

    // The app's lines of one run with the options on the case's folder.
    std::vector<std::string> Run(const std::vector<std::string_view>& args)
    {
        auto options = CommandLine::Parse(args);
        EXPECT_TRUE(options) << (options ? "" : options.Error().Message);
        if (!options)
            return {};
        options->DataDir = m_dataDir.string();
        const auto run = Testing::RunCapturingLines(*options);
        EXPECT_EQ(run.Exit, 0);
        std::vector<std::string> lines;
        constexpr std::string_view kApp = "I [app] ";
        for (const auto& text : run.Lines)
            if (std::string_view(text).starts_with(kApp))
                lines.push_back(text.substr(kApp.size()));
        return lines;
    }

    // The lines that begin with the first word of one of the patterns: what a failure shows of a run.
    static std::vector<std::string> OnTopic(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& patterns)
    {
        std::vector<std::string> topic;
        for (const auto& line : lines)
            if (std::any_of(patterns.begin(), patterns.end(),
                            [&](const std::string& pattern)
                            { return line.starts_with(pattern.substr(0, pattern.find(' '))); }))
                topic.push_back(line);
        return topic;
    }

    // Whether the lines hold each pattern's match, in order.
    static bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& patterns)
    {
        auto at = lines.begin();
        for (const auto& pattern : patterns)
        {
            const std::regex wanted(pattern);
            at = std::find_if(at, lines.end(), [&](const std::string& line) { return std::regex_match(line, wanted); });
            if (at == lines.end())
                return false;
            ++at;
        }
        return true;
    }
};

void PrintTo(const RunPair& pair, std::ostream* out)
{
    *out << pair.Name;
}

class WorldAcrossRuns : public RunsOnOneFolder, public testing::WithParamInterface<RunPair>
{
};

TEST_P(WorldAcrossRuns, TheSecondRunFindsWhatTheFirstLeft)
{
    const auto& pair = GetParam();
    Run(pair.First);
    const auto second = Run(pair.Second);
    EXPECT_TRUE(InOrder(second, pair.Kept)) << testing::PrintToString(OnTopic(second, pair.Kept));
    for (const auto& fresh : pair.Fresh)
        EXPECT_FALSE(InOrder(second, {fresh})) << fresh;
}

INSTANTIATE_TEST_SUITE_P(
    FirstPlay, WorldAcrossRuns,
    testing::Values(
        // The fight's boxes (20 Credits, a Medkit) are in the next run's vault.
        RunPair{"AWonFightsRewardsAreInTheVault",
                {"--login", "guest", "--tap-map-entity", "spawn-30"},
                {"--login", "guest", "--vault", "use:Tonic"},
                {R"(vault page Currencies: 2 tiles, 142 of 60)", R"(vault use Tonic -> SUCCESS, Tonic now 1)"},
                {R"(vault page Currencies: 2 tiles, 122 of 60)"}},
        // The beacon pack bought: one fewer on offer, and the next purchase takes the stock to its last.
        RunPair{"AStorePurchaseLowersTheStock",
                {"--login", "guest", "--store", "buy:Main:Beacon"},
                {"--login", "guest", "--store", "buy:Main:Beacon"},
                {R"(store location Main: \[Beacon Beacon_Pack 50 Credits 2, .*)",
                 R"(store purchase Main/Beacon x1 -> SUCCESS)",
                 R"(store location Main: \[Beacon Beacon_Pack 50 Credits 1, .*)"},
                {R"(store location Main: \[Beacon Beacon_Pack 50 Credits 3, .*)"}},
        // The pack's beacon among the next run's consumables, its 50 Credits gone from the balance.
        RunPair{"AStorePurchaseShowsInTheVaultWithTheLowerBalance",
                {"--login", "guest", "--store", "buy:Main:Beacon"},
                {"--login", "guest", "--vault", "use:Tonic"},
                {R"(vault page Consumable: 4 tiles, 7 of 20)", R"(vault page Currencies: 2 tiles, 72 of 60)"},
                {R"(vault page Consumable: 4 tiles, 6 of 20)", R"(vault page Currencies: 2 tiles, 122 of 60)"}},
        // The slot store's free Tonic, one per reset, taken: sold out in the next run too.
        RunPair{"AFreeOfferTakenStaysSoldOut",
                {"--login", "guest", "--store", "buy:Main:Free"},
                {"--login", "guest", "--store", "buy:Main:Beacon"},
                {R"(store location Main: \[Beacon Beacon_Pack 50 Credits 3, Free Free_Tonic SOLD_OUT 0, .*)"},
                {R"(store location Main: \[Beacon Beacon_Pack 50 Credits 3, Free Free_Tonic FREE 1, .*)"}},
        // The store library's free SKU, once in a lifetime: the next run's purchase is refused.
        RunPair{"AStoreLibrarysLifetimeLimitHoldsAcrossRuns",
                {"--login", "guest", "--buy-sku", "sku_free"},
                {"--login", "guest", "--buy-sku", "sku_free"},
                {R"(fake store: PURCHASE_SKU sku_free -> SKU_NOT_AVAILABLE)"},
                {R"(fake store: PURCHASE_SKU sku_free -> SUCCESS)"}},
        // A quest taken from its giver and its task finished: the next run's tracker lists it ready to claim.
        RunPair{"AQuestsProgressIsKept",
                {"--login", "guest", "--map-view", "top", "--tap-map-entity", "giver-35", "--quest-tracker",
                 "complete:FixtureQuest"},
                {"--login", "guest", "--quest-tracker", "campaign"},
                {R"(quest tracker: ready \[FixtureQuest\], campaign \[Story\], spawn \[\] \(max 1\))"},
                {R"(quest tracker: ready \[\], campaign \[Story\], spawn \[\] \(max 2\))"}},
        // The team-up the first run created (leaving the fixture's) is the one the next run finds.
        RunPair{"AMadeTeamUpStays",
                {"--login", "facebook", "--team-up", "create"},
                {"--team-up", "join"},
                {R"(team-up: TU-NEW-1, members \[1 Agent \(HOST\) - me\])", R"(team-up: join -> SUCCESS)"},
                {R"(team-up: TU_fake, members .*)"}},
        // The first run accepted Sorrel's invite and removed Brindle (a guest has no friends list: the Facebook
        // fake's player), and the next start, signed in again with the kept login, lists what the first left.
        RunPair{"ARemovedFriendIsNotInTheList",
                {"--login", "facebook", "--friends"},
                {"--friends", "list"},
                {R"(friends list: \[invite:Ulmo, friend:Quill, friend:Sorrel\] cap "2/100")"},
                {R"(friends list: \[invite:Sorrel, invite:Ulmo, friend:Brindle, friend:Quill\] cap "2/100")"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The player the first start made is every later start's, code name and all: no second name is tried.
TEST_F(RunsOnOneFolder, TheCodeNameIsTheOneTheFirstStartGot)
{
    const std::regex named(R"(player fake-player-1: (new|existing), codename (Hero\d+))");
    const auto codename = [&](const std::vector<std::string>& lines)
    {
        std::smatch match;
        for (const auto& line : lines)
            if (std::regex_match(line, match, named))
                return match[2].str();
        return std::string();
    };
    const auto first = codename(Run({"--login", "guest"}));
    ASSERT_FALSE(first.empty());
    for (int start = 2; start <= 3; ++start)
    {
        const auto lines = Run({"--login", "guest"});
        EXPECT_EQ(codename(lines), first) << "start " << start;
        EXPECT_TRUE(InOrder(lines, {"player fake-player-1: existing, codename " + first})) << "start " << start;
        EXPECT_FALSE(InOrder(lines, {"codename try .*"})) << "start " << start;
    }
}

} // namespace
} // namespace Ruvadi::App
