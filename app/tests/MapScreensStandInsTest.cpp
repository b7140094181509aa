// The app's parts of the map screens: the map screens' lines on the road.

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "roads/map/MapScreenRoadLines.h"
#include "ui/framework/api/EvtShowMapInteractionNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Drives the globally registered map screen observer by hand and checks the two things that come
// out of it: log lines ending in "[app] " plus a fixed text, and events on static channels. Each
// test subscribes to its channel first, then adds MapScreenRoadLines to an object, which makes an
// observer available, and starts the log capture before the first report. Destroying the object
// and running a frame ends the test.
class MapScreenRoadLinesTest : public Engine::TestRuntime
{
};

TEST_F(MapScreenRoadLinesTest, PrintsTheMapScreensLinesWhileItIsTheObserver)
{
    std::vector<EvtVillainOverviewRoad> overviews;
    Core::ChList subscription = Core::StaticCh<EvtVillainOverviewRoad>::Subscribe(
        [&overviews](const EvtVillainOverviewRoad& overview) { overviews.push_back(overview); });
    // The observer is never set here: adding the component is what makes MapScreenRoadObserver()
    // return one.
    auto& object = Runtime->CreateObject("[road-lines]");
    object.AddComponent<MapScreenRoadLines>();
    auto* observer = Map::Screens::MapScreenRoadObserver();
    ASSERT_NE(observer, nullptr);
    Core::Testing::LogCapture capture;
    observer->OnMapScreenButton("map_btn_inbox");
    observer->OnVillainOverviewOpened("spawn-300");
    observer->OnVillainOverviewState("spawn-300", "25", true, false);
    observer->OnVillainOverviewState("spawn-300", "", false, true);
    // This notice goes through its static channel instead of the observer, so its line appears
    // only if the component listens there too. Its place between the state and closed lines also
    // checks the order.
    Core::StaticCh<UI::Framework::EvtShowMapInteractionNotice>::Send(
        {"UI.Map.Map_Controller.move_closer_text", "", UI::Framework::MapInteractionType::MOVE_CLOSER});
    observer->OnVillainOverviewClosed("spawn-300");
    observer->OnCommunication(2);
    const std::vector<std::string> expected = {
        "map screen: map_btn_inbox pressed",
        "villain overview spawn-300 opened",
        "villain overview spawn-300: cost 25, affordable true, go disabled",
        "villain overview spawn-300: cost none, affordable false, go enabled",
        "map notice: MOVE_CLOSER",
        "villain overview spawn-300 closed",
        "communication: 2",
    };
    std::vector<std::string> printed;
    // The captured texts form the outer loop, so printed keeps log order and holds a line twice if
    // it was logged twice; either a swap or a repeat fails the comparison. Log texts matching no
    // expected line are skipped, not reported.
    for (const std::string& text : capture.Texts())
        for (const std::string& line : expected)
            if (text.ends_with("[app] " + line))
                printed.push_back(line);
    EXPECT_EQ(printed, expected);
    // Only opening and closing send an event; the two state reports between them add none. The
    // size is asserted because the next lines index the vector.
    ASSERT_EQ(overviews.size(), 2U);
    EXPECT_TRUE(overviews[0].Opened);
    EXPECT_FALSE(overviews[1].Opened);
    EXPECT_EQ(overviews[1].SpawnId, "spawn-300");
    Runtime->Destroy(object);
    Frame();
    // The observer pointer taken above must not be used from here on: the registration went with
    // the object.
    EXPECT_EQ(Map::Screens::MapScreenRoadObserver(), nullptr);
    subscription.Dispose();
}

// The landing screen and the construction panel report on every refresh; the road prints only what changed, and the
// answers of both calls each time.
TEST_F(MapScreenRoadLinesTest, PrintsTheFactionBaseLinesOnlyWhenWhatTheyShowChanges)
{
    std::vector<EvtPoiAnswerRoad> answers;
    Core::ChList subscription = Core::StaticCh<EvtPoiAnswerRoad>::Subscribe([&answers](const EvtPoiAnswerRoad& answer)
                                                                            { answers.push_back(answer); });
    auto& object = Runtime->CreateObject("[road-lines]");
    object.AddComponent<MapScreenRoadLines>();
    auto* observer = Map::Screens::MapScreenRoadObserver();
    ASSERT_NE(observer, nullptr);
    Core::Testing::LogCapture capture;
    // Three equal reports must give one line.
    for (int frame = 0; frame < 3; ++frame)
        observer->OnFactionBaseState("base-50", 1000, 1000, "ready");
    observer->OnSupplyDrop("base-50", "SUCCESS");
    observer->OnFactionBaseState("base-50", 1000, 1000, "cooldown 02:00");
    observer->OnFactionBaseState("base-50", 1000, 1000, "cooldown 02:00");
    // Health falls from 1000 to 995 along with the new cooldown text, and both changes share one
    // line.
    observer->OnFactionBaseState("base-50", 995, 1000, "cooldown 01:59");
    observer->OnFactionBaseRoomDefeated("base-50", "attacking", 1);
    observer->OnSupplyDrop("base-50", "Timeout");
    observer->OnConstructionState("site-450", 2, 50, 200);
    observer->OnConstructionState("site-450", 2, 50, 200);
    observer->OnContribute("Building supplies", 5, "POI_ATTACK_SUCCESS");
    observer->OnConstructionState("site-450", 2, 55, 200);
    // Thirteen calls give nine lines: two repeats in the loop, the second "cooldown 02:00" and the
    // second 50/200 print nothing.
    const std::vector<std::string> expected = {
        "faction base base-50: health 1000/1000, supply drop ready",
        "supply drop base-50 -> SUCCESS",
        "faction base base-50: health 1000/1000, supply drop cooldown 02:00",
        "faction base base-50: health 995/1000, supply drop cooldown 01:59",
        "room attacking/1 defeated",
        "supply drop base-50 -> Timeout",
        "construction site-450: level 2, progress 50/200",
        "contribute Building supplies x5 -> POI_ATTACK_SUCCESS",
        "construction site-450: level 2, progress 55/200",
    };
    std::vector<std::string> printed;
    for (const std::string& text : capture.Texts())
        for (const std::string& line : expected)
            if (text.ends_with("[app] " + line))
                printed.push_back(line);
    EXPECT_EQ(printed, expected);
    // Two supply drops and one contribution, in call order; the state and room reports send no
    // answer. A "Timeout" is delivered just like a success.
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers[0].What, EvtPoiAnswerRoad::Kind::SupplyDrop);
    EXPECT_EQ(answers[1].Status, "Timeout");
    EXPECT_EQ(answers[2].What, EvtPoiAnswerRoad::Kind::Contribution);
    EXPECT_EQ(answers[2].Status, "POI_ATTACK_SUCCESS");
    Runtime->Destroy(object);
    Frame();
    subscription.Dispose();
}

} // namespace
} // namespace Ruvadi::App
