#pragma once
// The team-up panel on the app's road (--team-up create|join|leave): once the game has landed, the map screen is
// current and its prompts have stayed closed (kPromptsSettleFrames), presses the map's team-up button as a tap does
// and prints the panel's state, "team-up: ID, members [N NAME (HOST) - me, ...]" or "team-up: none", then again on
// every refresh of the panel. The panel's buttons are pressed as the player would, only while shown: a player
// already in a team-up leaves it first; create presses "btn_create"; join holds the QR code of the fixture's
// team-up up to the camera and presses "btn_join"; leave joins, then presses "btn_leave". Each reply prints
// "team-up: CALL -> STATUS". A button that is hidden, a reply that is not a success or none within kAnswerFrames
// fails the step. A component on a persistent object, a step of the run's RoadSteps until its work is done (and
// kPushFrames more, for the pushes that follow the last reply). Main thread only.
//
//     TeamUpRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class TeamUpRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "team-up";
    // The team-up id the join scans: the fake game server's fixture team-up.
    static constexpr std::string_view kFixtureTeamUpId = "TU-FIXTURE";
    static constexpr int kPromptsSettleFrames = 10;
    static constexpr int kAnswerFrames = 600;
    static constexpr int kPushFrames = 30;
    static constexpr int kCameraWidth = 480;
    static constexpr int kCameraHeight = 640;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --team-up, nothing to do.
    explicit TeamUpRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;

    // Told of each reply to the panel's own calls (shared with the panel's observer, which may outlive the road).
    struct Answers
    {
        int Count = 0;
        bool Failed = false;
    };

private:
    enum class Step
    {
        WaitForMap,
        Next,
        WaitForAnswer,
        WaitForPushes,
    };

    void OpenPanel();
    void PressNext();

    std::string m_action;
    std::deque<std::string_view> m_presses; // the panel's calls still to make, in order
    Step m_step = Step::WaitForMap;
    int m_frames = 0;
    int m_answersBefore = 0;
    std::shared_ptr<Answers> m_answers = std::make_shared<Answers>();
};

} // namespace Ruvadi::App
