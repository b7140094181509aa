// The map on the main road, whole runs of the client: the recentre scenario's lines (the first view at the fix, the
// origin moved once by the walk north, the tiles built one a frame and some deleted behind the walk, the nearest
// spawn shown and hidden again once left behind, the closing counts that add up the tile lines), the top view's
// picture of the streets at the fix, the device-side entities and their polls, and the line of a maps kit that
// does not start.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/Texture2D.h"
#include "mapskit/KeelmarkControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

constexpr std::string_view kApp = "I [app] ";

// The app's lines of a run, without their level and group.
std::vector<std::string> AppLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> app;
    for (const auto& line : lines)
        if (line.rfind(kApp, 0) == 0)
            app.push_back(line.substr(kApp.size()));
    return app;
}

// The index of the first line at or after `from` matching the pattern whole, or the lines' size.
std::size_t Find(const std::vector<std::string>& lines, const std::string& pattern, std::size_t from = 0)
{
    const std::regex wanted(pattern);
    for (std::size_t i = from; i < lines.size(); ++i)
        if (std::regex_match(lines[i], wanted))
            return i;
    return lines.size();
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& pattern)
{
    const std::regex wanted(pattern);
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&wanted](const std::string& line) { return std::regex_match(line, wanted); });
    return found;
}

// The closing count of POI subscriptions, the third-last line (the crash reports' count and the last line follow):
// both POIs stay in view all along, so there is one subscription every 2 s of the run at most, the first after 2 s.
// The count sent; 0 when the line is missing.
int ExpectPoiSubscriptionRate(const std::vector<std::string>& lines)
{
    if (lines.size() < 3)
    {
        ADD_FAILURE() << "the run ended without its closing lines";
        return 0;
    }
    const std::string& poiCounts = lines[lines.size() - 3];
    std::smatch poi;
    if (!std::regex_match(poiCounts, poi, std::regex(R"(poi subscriptions: (\d+) sent for 2 POIs in (\d+\.\d) s)")))
    {
        ADD_FAILURE() << poiCounts;
        return 0;
    }
    const int sent = std::stoi(poi[1].str());
    const double seconds = std::stod(poi[2].str());
    EXPECT_GE(sent, 1);
    EXPECT_LE(sent, static_cast<int>(seconds / 2.0) + 1);
    return sent;
}

class MapRoadRun : public Testing::RoadTest
{
protected:
    MapRoadRun() : RoadTest("ruvadi-map-road-") {}
};

TEST_F(MapRoadRun, TheRecentreWalkMovesTheOriginOnceAndStreamsTilesAndEntitiesAroundIt)
{
    auto options = Options("guest");
    options.Scenario = "recentre";
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0);
    const auto lines = AppLines(run.Lines);

    EXPECT_LT(Find(lines, R"(frame \d+: system map_manager Up)"), lines.size());
    EXPECT_EQ(Matching(lines, "map view .*"),
              (std::vector<std::string>{"map view 51.50740, -0.12780: map 886 m, game 500 m"}));
    EXPECT_LT(Find(lines, R"(primary threshold \[60, 40\])"), lines.size());

    // The first origin is the fix; the walk moves it once, past a kilometre north, the longitude kept.
    const auto origins = Matching(lines, "map origin .*");
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[0], "map origin 51.50740, -0.12780");
    double lat = 0;
    double lng = 0;
    ASSERT_EQ(std::sscanf(origins[1].c_str(), "map origin %lf, %lf", &lat, &lng), 2) << origins[1];
    EXPECT_GT(lat, 51.5074 + 0.008983);
    EXPECT_LT(lat, 51.5074 + 1100.0 / 111000.0);
    EXPECT_DOUBLE_EQ(lng, -0.1278);

    // One tile a frame at most.
    const auto built = Matching(lines, R"(map tile \d+/\d+/\d+ built at frame \d+)");
    EXPECT_GE(built.size(), 9u);
    std::set<long long> frames;
    for (const auto& line : built)
        EXPECT_TRUE(frames.insert(std::stoll(line.substr(line.rfind(' ') + 1))).second) << "two in one frame: " << line;

    const auto walked = Find(lines, R"(recentre: walk of 1100 m north started at frame \d+)");
    ASSERT_LT(walked, lines.size());
    EXPECT_LT(Find(lines, "map entity Visible EncounterSpawnProto spawn-30"), walked);
    EXPECT_LT(Find(lines, R"(map tile \d+/\d+/\d+ deleted)", walked), lines.size()) << "tiles left behind";
    EXPECT_LT(Find(lines, "map entity Hidden EncounterSpawnProto spawn-30", walked), lines.size());
    EXPECT_LT(Find(lines, R"(recentre: walk ended, no tile queued at frame \d+)", walked), lines.size());

    // The closing counts add up the lines, just before the subscriptions' count, the crash reports' count and the
    // last line.
    ASSERT_GE(lines.size(), 4u);
    const auto deleted = Matching(lines, R"(map tile \d+/\d+/\d+ deleted)");
    const std::regex counts(R"(map tiles: (\d+) built, 0 queued, (\d+) deleted; \d+ entities)");
    std::smatch found;
    const std::string& tileCounts = lines[lines.size() - 4];
    ASSERT_TRUE(std::regex_match(tileCounts, found, counts)) << tileCounts;
    EXPECT_EQ(std::stoul(found[1].str()), built.size());
    EXPECT_EQ(std::stoul(found[2].str()), deleted.size());
    const int sent = ExpectPoiSubscriptionRate(lines);
    // Every subscription is answered, but one sent in the last frames may still be on its way.
    const auto answered = Matching(lines, R"(poi subscribe (base-50|site-450) -> SUCCESS)").size();
    EXPECT_LE(answered, static_cast<std::size_t>(sent));
    EXPECT_GE(answered + 1, static_cast<std::size_t>(sent));
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(map ready at frame \d+ \(\d+\.\d s\))"))) << lines.back();
}

Engine::Texture2D ReadPng(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Engine::Texture2D picture;
    EXPECT_TRUE(picture.LoadImage(bytes)) << file;
    return picture;
}

// The top view keeps the player at the screen's centre: the street at the fix runs south past it, in road surface.
TEST_F(MapRoadRun, TheTopViewShowsTheStreetAtTheFix)
{
    auto options = Options("guest");
    options.MapView = "top";
    options.ScreenshotFile = (m_dataDir.parent_path() / (m_dataDir.filename().string() + "-top.png")).string();
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0);
    const auto lines = AppLines(run.Lines);
    EXPECT_LT(Find(lines, R"(map view top: \d+ tiles built at frame \d+)"), lines.size());

    const Engine::Texture2D picture = ReadPng(options.ScreenshotFile);
    std::filesystem::remove(options.ScreenshotFile);
    ASSERT_EQ(picture.Width(), 1080);
    ASSERT_EQ(picture.Height(), 2340);
    // Screen pixels from the bottom left, as the scripted input's points are.
    const auto at = [&picture](int x, int y)
    {
        return picture.GetPixel(x, picture.Height() - 1 - y);
    };
    EXPECT_EQ(at(540, 1150), (Engine::Color32{255, 255, 255, 255})) << "road surface 20 m south of the fix";
}

// The villain spawn overview of the spawn 300 m away, as the tap opens it: the faceoff shows the player's avatar and
// the enemy, each through its camera element's picture, and go is drawn grey, since the player is too far to go.
TEST_F(MapRoadRun, TheOverviewOfAFarSpawnShowsItsFaceoffAndAGreyGo)
{
    auto options = Options("guest");
    options.TapMapEntity = "spawn-300";
    const std::string stem = (m_dataDir.parent_path() / (m_dataDir.filename().string() + "-overview")).string();
    options.ScreenshotFile = stem + ".png";
    options.UiDumpFile = stem + ".jsonl";
    options.ScreenshotOn = "villain overview spawn-300 opened";
    options.ScreenshotAfter = 5;
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0);
    const auto lines = AppLines(run.Lines);
    EXPECT_LT(Find(lines, "villain overview spawn-300: cost 25, affordable true, go disabled"), lines.size());

    std::ifstream dump(options.UiDumpFile);
    std::vector<std::string> graphics;
    for (std::string line; std::getline(dump, line);)
        graphics.push_back(line);
    std::filesystem::remove(options.UiDumpFile);
    const Engine::Texture2D picture = ReadPng(options.ScreenshotFile);
    std::filesystem::remove(options.ScreenshotFile);
    ASSERT_EQ(picture.Height(), 2340);
    // The dump's rectangles are pixels from the top left, as the picture's rows are.
    const auto at = [&picture](int x, int y)
    {
        return picture.GetPixel(x, y);
    };
    const auto graphic = [&graphics](const std::string& pathEnd) -> std::smatch
    {
        static const std::regex shown(
            R"re(\{"path":"([^"]*)","kind":"[a-z_]+","rect":\[(\d+),(\d+),(\d+),(\d+)\].*)re");
        std::smatch match;
        for (const auto& line : graphics)
            if (std::regex_match(line, match, shown) && match[1].str().ends_with(pathEnd))
                return match;
        ADD_FAILURE() << "nothing drawn at " << pathEnd;
        return match;
    };
    for (const char* camera : {"Faceoff/camera_avatar/View", "Faceoff/camera_enemy/View"})
    {
        SCOPED_TRACE(camera);
        const std::smatch view = graphic(camera);
        if (view.empty())
            continue;
        const int x0 = std::stoi(view[2].str());
        const int y0 = std::stoi(view[3].str());
        const int w = std::stoi(view[4].str());
        const int h = std::stoi(view[5].str());
        // The environment's background shows at the picture's corner; the model is what differs from it.
        const Engine::Color32 background = at(x0 + 2, y0 + 2);
        int model = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                model += at(x, y) == background ? 0 : 1;
        EXPECT_GT(model, 500) << "the camera's picture shows its model";
    }
    // Go is grey: every channel alike, unlike the close button beside it.
    const std::smatch go = graphic("Buttons/btn_go");
    const std::smatch close = graphic("Buttons/btn_close");
    if (!go.empty() && !close.empty())
    {
        const Engine::Color32 goPixel = at(std::stoi(go[2].str()) + 6, std::stoi(go[3].str()) + 6);
        EXPECT_EQ(goPixel.r, goPixel.g);
        EXPECT_EQ(goPixel.g, goPixel.b);
        const Engine::Color32 closePixel = at(std::stoi(close[2].str()) + 6, std::stoi(close[3].str()) + 6);
        EXPECT_FALSE(closePixel.r == closePixel.g && closePixel.g == closePixel.b)
            << "the close button keeps its colour";
    }
}

// A maps kit that does not start: the road says so, and the run still lands.
// Seventy game seconds of play at 20 frames a second: the device-side entities the fake's poll hands out are placed
// once each, the POI and the spawn reach the map, the upgrades box turns hidden once its minute is up, and the poll
// goes out again and again, never twice within 15 s.
TEST_F(MapRoadRun, TheDeviceSideEntitiesArePlacedOnceExpireAndArePolledEveryFifteenSeconds)
{
    auto options = Options("guest");
    options.PlaySeconds = 70;
    options.FrameSeconds = 0.05;
    options.FrameSecondsGiven = true;
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0);
    const auto lines = AppLines(run.Lines);

    EXPECT_EQ(Matching(lines, R"(local entity local-poi Poi at 51\.5078\d, -0\.1270\d \(static\))").size(), 1u);
    EXPECT_EQ(
        Matching(lines, R"(local entity local-spawn EncounterSpawn at -?\d+\.\d{5}, -?\d+\.\d{5} \(follow\))").size(),
        1u);
    EXPECT_EQ(Matching(lines, R"(local entity local-upgrades MaterialSpawn at .* \(static\))").size(), 1u);
    EXPECT_EQ(Matching(lines, "local entity local-upgrades hidden \\(expired\\)").size(), 1u);
    EXPECT_EQ(Matching(lines, "map entity Visible ClientStaticMapObjectProto local-poi").size(), 1u);
    EXPECT_EQ(Matching(lines, "map entity Visible EncounterSpawnProto local-spawn").size(), 1u);

    std::vector<long> polls;
    const std::regex poll(R"(local map poll at frame (\d+))");
    for (const auto& line : lines)
        if (std::smatch found; std::regex_match(line, found, poll))
            polls.push_back(std::stol(found[1]));
    ASSERT_GE(polls.size(), 2u);
    for (std::size_t i = 1; i < polls.size(); ++i)
        EXPECT_GT(polls[i] - polls[i - 1], 300) << "polls at frames " << polls[i - 1] << " and " << polls[i];
}

TEST_F(MapRoadRun, AMapsKitThatDoesNotStartIsOnTheRoad)
{
    Corvane::Platform::Keelmark::KeelmarkControl control;
    control.FailInitialize = true;
    const auto slot = Core::Singleton<Corvane::Platform::Keelmark::IKeelmarkControl>::Temp(control);
    const auto run = Testing::RunCapturingLines(Options("guest"));
    const auto lines = AppLines(run.Lines);
    EXPECT_EQ(Matching(lines, "map kit failed: .+").size(), 1u);
    EXPECT_TRUE(Matching(lines, R"(map tile .* built at frame \d+)").empty());
    const int sent = ExpectPoiSubscriptionRate(lines);
    EXPECT_EQ(Matching(lines, R"(poi subscribe (base-50|site-450) -> SUCCESS)").size(), static_cast<std::size_t>(sent));
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(map ready at frame \d+ \(\d+\.\d s\))"))) << lines.back();
}

} // namespace
} // namespace Ruvadi::App
