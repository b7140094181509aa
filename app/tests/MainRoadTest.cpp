#include "app/ClientApp.h"
#include "app/Services.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "roads/login/ScriptedPlayer.h"
#include "state/api/MessageName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

// The fixture's templates and records, which the road's lines count.
const Plugin::FakeGame::FakeGameData& Fixtures()
{
    static const Plugin::FakeGame::FakeGameData s_data =
        Plugin::FakeGame::FakeGameData::Load(Plugin::FakeGame::FakeGameData::DefaultFolder())
            .ValueOr(Plugin::FakeGame::FakeGameData{});
    return s_data;
}

std::size_t TemplatePages()
{
    return Plugin::FakeGame::FakeGameServer::TemplatePageCount(Fixtures().Templates,
                                                               Plugin::FakeGame::TemplatePageSize{});
}

std::string TemplatesReady()
{
    return "templates ready: " + std::to_string(Fixtures().Templates.size()) + " templates, basis " +
           std::to_string(Plugin::FakeGame::FakeGameServer::kFirstTemplateBatchId);
}

// The whole-inventory line for the fixture's records: the count of each kind, in kind order.
std::string InventoryWhole()
{
    std::map<std::int32_t, std::size_t> counts;
    for (const auto& bytes : Fixtures().InventoryItems)
        if (const auto item = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(bytes))
            ++counts[static_cast<std::int32_t>(item->TypeCase())];
    std::size_t total = 0;
    std::string kinds;
    for (const auto& [kind, count] : counts)
    {
        total += count;
        const auto* type = Protos::Inventory::Enum2Type(kind);
        kinds += (kinds.empty() ? "" : ", ") + std::string(type != nullptr ? State::SimpleName(*type) : "?") + " " +
                 std::to_string(count);
    }
    return "inventory: whole, " + std::to_string(total) + " records (" + kinds + ")";
}

// The game calls of the managers as the fake backend receives them on a cold start: the marketing newsfeed's
// first fetch (sent as the login completes), player, code name, the template pages, the settings download, then the
// inventory in a batch that carries the settings action again.
std::vector<std::int32_t> ColdMethods()
{
    // The player (2) before the newsfeed's fetch (5049): "player_manager" starts before "newsfeed_manager" in the
    // systems' order since the team-up manager joined them. Then the social status the push token's registration
    // sends (1807).
    std::vector<std::int32_t> methods = {2, 5049, 1807, 3};
    methods.insert(methods.end(), TemplatePages(), 340000);
    // Then the inventory, the team-up manager's rejoin (450, once the inventory is up: the call changes it), the two
    // local reminders' reports (900), the free keys' tracker update of the key panel's countdown, the save of the
    // look the first inventory repaired (500), the device-side map entities' first poll, the alias the profile's
    // alias panel draws for the new player, who has none (502), and the daily missions' first update.
    methods.insert(methods.end(), {380000, 450, 900, 900, 95, 500, 851, 502, 240});
    return methods;
}

// The calls after the template pages, which a printed list leaves out.
std::vector<std::int32_t> AfterTemplates(const std::vector<std::int32_t>& methods)
{
    const auto last = std::find(methods.rbegin(), methods.rend(), 340000);
    return {last.base(), methods.end()};
}

std::vector<char> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The calls of the game, without the platform's telemetry actions (settings 5026, uploads 5018), whose timing
// follows the telemetry's own rules, and without the settings action (10) that rides with every batch once the
// settings are known, the telemetry's batches too, so that its count follows the wall clock; and without the social
// proxy's actions (5012), which the friends system sends once its templates are up, each after the reply before it,
// so they interleave with the inventory as the replies come (MakesTheFirstGameCallsOnTheStandInInOrder counts them).
std::vector<std::int32_t> GameCalls(std::vector<std::int32_t> methods)
{
    std::erase_if(methods, [](std::int32_t method)
                  { return method == 5018 || method == 5026 || method == 10 || method == 5012; });
    return methods;
}

// A run that outlasts the templates' poll interval (a loaded machine's runs do) polls them once the set is held:
// each poll says so with one line and asks for one page. The methods without those requests, which are the last
// template requests of the run.
std::size_t TemplatePolls(const Core::Testing::LogCapture& capture)
{
    return capture.Containing("I [app] template poll").size();
}

std::vector<std::int32_t> WithoutTemplatePolls(std::vector<std::int32_t> methods, std::size_t polls)
{
    for (auto it = methods.end(); polls > 0 && it != methods.begin();)
    {
        --it;
        if (*it == 340000)
        {
            it = methods.erase(it);
            --polls;
        }
    }
    return methods;
}

std::size_t CountOf(const std::vector<std::int32_t>& methods, std::int32_t method)
{
    return static_cast<std::size_t>(std::count(methods.begin(), methods.end(), method));
}

TEST(MainRoad, MakesTheFirstGameCallsOnTheStandInInOrder)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road");
    AppOptions options;
    // A budget past the landing but short of the frames after it: the run ends at the budget, its job done. The
    // template download takes a frame a page, so the landing moves with the fixture's template count, and the
    // player looks at the age gate before submitting it.
    const int budget = 54 + static_cast<int>(ScriptedPlayer::kReadAgeGateFrames) + static_cast<int>(TemplatePages());
    options.Frames = budget;
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    EXPECT_EQ(report.Landings, 1);
    // The landing's first POI subscription (in a batch with the settings action) may follow within the budget.
    auto calls = GameCalls(report.Received);
    if (calls.size() == ColdMethods().size() + 1 && calls.back() == 106)
        calls.resize(ColdMethods().size());
    EXPECT_EQ(calls, ColdMethods()) << "after the templates: " << testing::PrintToString(AfterTemplates(calls));
    // The friends system's start (the friends list, then its details), the push token's registration and the
    // add-friend screen's one request of the player's friend code.
    EXPECT_EQ(CountOf(report.Received, 5012), 4u);
    EXPECT_EQ(report.Frames, budget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, AColdStartPrintsTheGameStateAndWritesTheTemplateCache)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-cold");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    ASSERT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    // A new player arrives without a code name; the line comes again once the generated one is set.
    EXPECT_EQ(capture.Containing("player fake-player-1: no codename yet").size(), 1u);
    EXPECT_EQ(capture.Containing("player fake-player-1: codename ").size(), 1u);
    const auto polls = TemplatePolls(capture);
    EXPECT_EQ(capture.Containing(TemplatesReady()).size(), 1u + polls);
    EXPECT_EQ(capture.Containing(InventoryWhole()).size(), 1u);
    EXPECT_EQ(capture.Containing("settings: sha1 fake-settings-1").size(), 1u);
    EXPECT_EQ(capture.Containing("system inventorydata_manager Up").size(), 1u);
    EXPECT_EQ(capture.Containing("main road: ").size(), 1u);
    // Before the settings manager is up: the player, the code name and the template pages, the team-up's rejoin, and
    // the free keys' tracker update when it goes out before the settings manager's start (the systems that come up in the templates' frame
    // decide which); after it has stopped, up to two POI unsubscriptions of the map going down. Every batch between
    // carries the settings action: the inventory, the save of the repaired look, the device-side map entities' poll,
    // the POI subscriptions, the report of the device's fix and the telemetry's uploads, whose number follows the wall
    // clock (a loaded machine sends more of them), so only their least is pinned.
    const auto batches = capture.Containing(" with the settings action");
    ASSERT_EQ(batches.size(), 1u);
    std::smatch sent;
    ASSERT_TRUE(
        std::regex_search(batches[0], sent, std::regex(R"(batches: (\d+) sent, (\d+) with the settings action)")))
        << batches[0];
    const auto total = std::stoul(sent[1].str());
    const auto withSettings = std::stoul(sent[2].str());
    ASSERT_LE(withSettings, total) << batches[0];
    EXPECT_GE(withSettings, 9u) << batches[0];
    EXPECT_GE(total - withSettings, TemplatePages() + 2) << batches[0];
    EXPECT_LE(total - withSettings, TemplatePages() + 6) << batches[0];
    EXPECT_EQ(capture.Containing("location report 51.5074, -0.1278").size(), 1u);
    EXPECT_EQ(CountOf(report.Received, 340000), TemplatePages() + polls); // the whole set, then the polls
    const auto cache = FileBytes(dataDir / "gmt.dat");
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache[0], 3); // the cache's version
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ASecondRunAsksOnlyForTheChangesSinceTheCachedBatch)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-warm");
    AppOptions options;
    options.DataDir = dataDir.string();
    ASSERT_EQ(ClientApp(options).Run(), 0);
    const auto written = FileBytes(dataDir / "gmt.dat");
    ASSERT_FALSE(written.empty());

    Core::Testing::LogCapture capture;
    const auto report = ClientApp(options).RunWithReport();
    ASSERT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    // The cached batch is the basis: the server has nothing newer, one request answers it.
    EXPECT_EQ(CountOf(report.Received, 340000), 1u);
    EXPECT_EQ(capture.Containing(TemplatesReady()).size(), 1u);
    EXPECT_EQ(FileBytes(dataDir / "gmt.dat"), written);
    std::filesystem::remove_all(dataDir);
}

// The short run the README shows: 120 frames of 16 ms, about 2 s of game time, take a first start and a start with
// the cached templates to the map.
TEST(MainRoad, TheShortRunOfTheReadmeLandsFreshAndCached)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-short");
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Frames = 120;
    options.FrameSeconds = 0.016;
    options.FrameSecondsGiven = true;
    const std::regex ready(R"(I \[app\] map ready at frame (\d+) \((\d+\.\d) s\))");
    for (const char* start : {"fresh", "cached"})
    {
        SCOPED_TRACE(start);
        Core::Testing::LogCapture capture;
        const auto report = ClientApp(options).RunWithReport();
        EXPECT_EQ(report.ExitCode, 0);
        EXPECT_EQ(report.Landings, 1);
        const auto lines = capture.Texts();
        ASSERT_FALSE(lines.empty());
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines.back(), match, ready)) << lines.back();
        EXPECT_LT(std::stoi(match[1].str()), 120);
        EXPECT_LE(std::stod(match[2].str()), 2.0);
    }
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, TheOutageScenarioDelaysTheRoadButItStillComesUp)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-outage");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Scenario = "outage";
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    EXPECT_EQ(capture.Containing("outage: every game call fails").size(), 1u);
    EXPECT_EQ(capture.Containing("outage over at frame ").size(), 1u);
    // The player was asked for again after the failed tries; the road ends only after the outage.
    EXPECT_GT(CountOf(report.Received, 2), 1u);
    EXPECT_GT(static_cast<double>(report.Frames) * options.FrameSeconds, Services::kOutageSeconds);
    EXPECT_EQ(capture.Containing(TemplatesReady()).size(), 1u + TemplatePolls(capture));
    EXPECT_FALSE(FileBytes(dataDir / "gmt.dat").empty());
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, TheRosterDumpListsTheUnlockedHeroesFirstWithMoreShardsFirst)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-roster");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.Login = "guest";
    options.Dump = "roster";
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    ASSERT_EQ(report.ExitCode, 0);
    const auto lines = capture.Containing("I [app] hero ");
    ASSERT_EQ(lines.size(), 12u);
    // Vexa holds 12 shards and Torrin 5; Mirel's first combat version is a collectible one; the locked heroes follow
    // in the order of their template ids and fight at the player's level; the avatar is never listed.
    const char* const expected[] = {
        "hero Vexa: unlocked, level 4, rank 2, shards 12, next 160, health 134, shield 28, attack 44, defense 36",
        "hero Torrin: unlocked, level 2, rank 1, shards 5, next 40, health 144, shield 30, attack 16, defense 26",
        "hero Mirel: unlocked, level 6, rank 3, shards 0, next 0, health -1, shield -1, attack -1, defense -1",
        "hero Brisk: locked, level 0, rank 0, shards 0, next 10, health 70, shield 18, attack 11, defense 7",
        "hero Elgara: locked, level 0, rank 0, shards 0, next 10, health 88, shield 26, attack 10, defense 9",
        "hero Gavrin: locked, level 0, rank 0, shards 0, next 10, health 114, shield 24, attack 9, defense 12",
        "hero Halden: locked, level 0, rank 0, shards 0, next 10, health 123, shield 22, attack 8, defense 13",
        "hero Nyx: locked, level 0, rank 0, shards 0, next 10, health 97, shield 29, attack 12, defense 10",
        "hero Pell: locked, level 0, rank 0, shards 0, next 10, health 79, shield 20, attack 13, defense 8",
        "hero Quill: locked, level 0, rank 0, shards 0, next 10, health 79, shield 18, attack 12, defense 7",
        "hero Sorrel: locked, level 0, rank 0, shards 0, next 10, health 88, shield 20, attack 10, defense 10",
        "hero Tamsin: locked, level 0, rank 0, shards 0, next 10, health 106, shield 22, attack 11, defense 11"};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    EXPECT_TRUE(capture.Containing("hero PlayerAvatar").empty());
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ARunWithoutAFrameCountStopsWhenTheRoadEnds)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-until-done");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    // The device's fix is reported 5 s into play and the POIs are subscribed 2 s apart from the map's opening, so
    // how many subscriptions, and whether the fix, come before the road ends follows the template download's length
    // and the machine's pace: the calls up to the map entities' poll are compared in order, then at most one fix and
    // at least one subscription.
    const auto cold = ColdMethods();
    // The subscriptions before the fix and the map's unsubscriptions at the shutdown are both POI calls, so what
    // follows the cold calls is only those and the fix, however many subscriptions the machine's pace let in first.
    const auto calls = GameCalls(WithoutTemplatePolls(report.Received, TemplatePolls(capture)));
    ASSERT_GE(calls.size(), cold.size()) << "after the templates: " << testing::PrintToString(AfterTemplates(calls));
    EXPECT_TRUE(std::equal(cold.begin(), cold.end(), calls.begin()))
        << "after the templates: " << testing::PrintToString(AfterTemplates(calls));
    const std::vector<std::int32_t> after(calls.begin() + static_cast<std::ptrdiff_t>(cold.size()), calls.end());
    EXPECT_LE(CountOf(after, 38), 1u) << testing::PrintToString(after);
    EXPECT_GE(CountOf(after, 106), 1u) << testing::PrintToString(after);
    EXPECT_EQ(CountOf(after, 38) + CountOf(after, 106), after.size()) << testing::PrintToString(after);
    EXPECT_LT(report.Frames, ClientApp::kFrameBudget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ARunWithoutAFrameCountGivesUpAtTheBudgetWhenTheRoadCannotEnd)
{
    // The location prompt is never accepted: the plug-in never starts, so nobody can log in.
    const auto dataDir = FreshDataDir("ruvadi-main-road-budget");
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Scenario = "no-prompt";
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_FALSE(report.RoadDone);
    EXPECT_EQ(report.ExitCode, 1);
    EXPECT_EQ(report.Frames, ClientApp::kFrameBudget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ARunWithoutAFrameCountOrASessionEndsOnceTheSystemsAreUp)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-no-session");
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = "none";
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.Received.empty());
    EXPECT_LT(report.Frames, ClientApp::kFrameBudget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, MakesNoCallWithoutASession)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-none");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.Frames = 10;
    options.DataDir = dataDir.string();
    options.Login = "none";
    const auto report = ClientApp(options).RunWithReport();
    // Ten frames are too few for the login scene to show its provider choice.
    EXPECT_EQ(report.ExitCode, 1);
    EXPECT_TRUE(report.Received.empty());
    EXPECT_TRUE(capture.Containing("main road: ").empty());
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace Ruvadi::App
