// The onboarding road: it stands in front of the tutorial road's observer, hands every hook on, and schedules the
// player's taps 20 frames after a dialogue line or a lifted target shows; without --onboarding it is not there.

#include "roads/login/OnboardingRoad.h"

#include "app/common/AppOptions.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Progression::Tutorial::TutorialRoad;

// Turns each hook call into one line of text in a shared list, so a single comparison checks which
// hooks were called, their ids and their order. Speaker, position and the other trailing arguments
// are left out.
class RecordingTutorialRoad final : public Progression::Tutorial::ITutorialRoadObserver
{
public:
    std::vector<std::string> Heard;

    void OnDialogueLine(std::string_view id, std::int32_t lineIndex, std::string_view) override
    {
        std::string line(id);
        line += " line ";
        line += std::to_string(lineIndex);
        Heard.push_back(std::move(line));
    }
    void OnTargetLifted(std::string_view id, std::string_view element, float, float, std::string_view) override
    {
        std::string line(id);
        line += " lifted ";
        line += element;
        Heard.push_back(std::move(line));
    }
    void OnCompleteTutorialReply(std::string_view id, std::string_view statusOrMessage, bool) override
    {
        std::string line(id);
        line += " -> ";
        line += statusOrMessage;
        Heard.push_back(std::move(line));
    }
};

// The recorder is installed before a test attaches the road, so the road finds an observer to
// stand in front of. The observer is static and holds a bare pointer, so the destructor clears it
// before m_lines dies.
class OnboardingRoadTest : public testing::Test
{
protected:
    OnboardingRoadTest() { TutorialRoad::SetObserver(&m_lines); }
    ~OnboardingRoadTest() override { TutorialRoad::SetObserver(nullptr); }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    RecordingTutorialRoad m_lines;
};

TEST_F(OnboardingRoadTest, WithoutTheOptionNothingIsAttached)
{
    OnboardingRoad::Attach(m_runtime, AppOptions{});
    // Compares addresses: the observer must be the recorder itself, not something that forwards to
    // it.
    EXPECT_EQ(TutorialRoad::Observer(), &m_lines);
    EXPECT_FALSE(m_runtime.Extension<RoadSteps>().AnyPending());
}

TEST_F(OnboardingRoadTest, HandsEveryHookOnAndSchedulesATapForEachLineAndTarget)
{
    AppOptions options;
    options.Onboarding = true;
    OnboardingRoad::Attach(m_runtime, options);
    auto* road = dynamic_cast<OnboardingRoad*>(TutorialRoad::Observer());
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(m_runtime.Extension<RoadSteps>().AnyPending()); // until the first landing

    // Read once, as no tick runs during the three calls. From frame 0 with a delay of 20, the line
    // and the target both fall due at frame 20; the reply schedules nothing, so three hooks leave
    // two entries.
    const auto frame = m_runtime.FrameCount();
    road->OnDialogueLine("Welcome", 0, "Vexa");
    road->OnTargetLifted("Missions", "Hub_Controller.hub_missions_btn", 921, 1928, "ARROW_DOWN");
    road->OnCompleteTutorialReply("Missions", "SUCCESS", false);
    EXPECT_EQ(m_lines.Heard,
              (std::vector<std::string>{"Welcome line 0", "Missions lifted Hub_Controller.hub_missions_btn",
                                        "Missions -> SUCCESS"}));
    EXPECT_EQ(road->PendingFrames(),
              (std::vector<std::int64_t>{frame + OnboardingRoad::kDelayFrames, frame + OnboardingRoad::kDelayFrames}));

    // The landing alone clears the pending step, even though the two taps scheduled above have not
    // come due.
    m_runtime.Extension<RoadSteps>().MarkLanded();
    EXPECT_FALSE(m_runtime.Extension<RoadSteps>().AnyPending());
    // The tick after Destroy gives the runtime a frame to finish the removal; only then is the
    // observer compared with the recorder.
    m_runtime.Destroy(*m_runtime.Find("[onboarding road]"));
    m_runtime.Tick();
    EXPECT_EQ(TutorialRoad::Observer(), &m_lines); // the tutorial lines hear the road again
}

} // namespace
} // namespace Ruvadi::App
