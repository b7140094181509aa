/*
 * Checks the text printed for what happens on the tutorial road. Attach puts an observer on a
 * runtime and makes it reachable through the static TutorialRoad::Observer(); the fixture swaps
 * its print function for one that collects lines, and the tests call the observer directly, with
 * no tutorial running. The observer lasts as long as its object in the runtime.
 */
#include "roads/progression/TutorialRoadLines.h"

#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Progression::Tutorial::TutorialRoad;

class TutorialRoadLinesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TutorialRoadLines::Attach(m_runtime);
        ASSERT_NE(TutorialRoad::Observer(), nullptr);
        // The cast holds only because Attach has just installed a TutorialRoadLines as the
        // observer.
        static_cast<TutorialRoadLines*>(TutorialRoad::Observer())
            ->SetPrint([this](const std::string& line) { Lines.push_back(line); });
    }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::vector<std::string> Lines;
};

TEST_F(TutorialRoadLinesTest, PrintsTheLinesTargetsAndRepliesOfAStep)
{
    // Line indexes count from 0 and print from 1, screen positions are rounded (899.6 to 900,
    // 2101.2 to 2101), and a reply flagged true prints as failed with its text as the reason.
    auto& road = *TutorialRoad::Observer();
    road.OnDialogueLine("Welcome", 0, "CI_Vexa");
    road.OnDialogueLine("Welcome", 1, "");
    road.OnTargetLifted("Missions", "Hub_Controller.hub_missions_btn", 899.6F, 2101.2F, "ARROW_DOWN");
    road.OnCompleteTutorialReply("Missions", "SUCCESS", false);
    road.OnCompleteTutorialReply("Missions", "server unreachable", true);

    EXPECT_EQ(Lines,
              (std::vector<std::string>{
                  "tutorial Welcome: line 1 \"CI_Vexa\"",
                  "tutorial Welcome: line 2 \"\"",
                  "tutorial Missions: target Hub_Controller.hub_missions_btn lifted at screen (900, 2101), arrow "
                  "ARROW_DOWN",
                  "tutorial Missions: COMPLETE_TUTORIAL -> SUCCESS",
                  "tutorial Missions: COMPLETE_TUTORIAL -> failed: server unreachable",
              }));
}

TEST_F(TutorialRoadLinesTest, StopsObservingWhenItsObjectGoes)
{
    m_runtime.Destroy(*m_runtime.Find("[tutorial road]"));
    // The pointer is read only after a full tick, which leaves the runtime time to carry out the
    // destruction.
    m_runtime.Tick();

    EXPECT_EQ(TutorialRoad::Observer(), nullptr);
}

} // namespace
} // namespace Ruvadi::App
