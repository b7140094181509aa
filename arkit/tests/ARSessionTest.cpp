/*
 * Covers the session's life from creation through running and pausing to disposal, and what its
 * subscribers hear on the way. The factory makes sessions and announces them, and the control then
 * raises frames and anchors on them as a device would. Sessions, their announcements and the
 * device's answers all belong to the test's runtime, so each test sets up its own. Session events
 * arrive within the call that raises them, whereas a capability answer needs the runtime to step.
 */
#include "arkit/ARSession.h"

#include "arkit/SpatikControl.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::Spatik
{
namespace
{

using Ruvadi::Engine::Matrix4x4;
using Ruvadi::Engine::Quaternion;
using Ruvadi::Engine::Vector3;

class ARSessionTest : public Ruvadi::Engine::TestRuntime
{
protected:
    struct Answer
    {
        ARHardwareCapability Capability;
        ARSoftwareSupport Support;
    };

    // Asks once and gathers the replies in a list, so that a missing or repeated answer shows in
    // its size. The callback writes to this function's local list, so the frames have to run
    // before it returns.
    std::vector<Answer> CheckOnce()
    {
        std::vector<Answer> answers;
        ARWorldTrackingConfigurationFactory::CheckCapabilityAndSupport(
            *Runtime,
            [&answers](ARHardwareCapability c, ARSoftwareSupport s) {
                answers.push_back({c, s});
            });
        EXPECT_TRUE(answers.empty()) << "answered within the call";
        Frame();
        Frame();
        return answers;
    }
};

TEST_F(ARSessionTest, CapabilityCheckAnswersOnceOnTheNextFrameNotCapableUnlessTheControlSaysOtherwise)
{
    // Has to come before the control sets anything, as it checks the kit's defaults.
    auto answers = CheckOnce();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Capability, ARHardwareCapability::NotCapable);
    EXPECT_EQ(answers[0].Support, ARSoftwareSupport::NotSupported);

    SpatikControl(*Runtime).SetDeviceAnswer(ARHardwareCapability::Capable, ARSoftwareSupport::SupportedNeedsUpdate);
    // The second check reports the new setting, so the first answer is not remembered.
    answers = CheckOnce();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Capability, ARHardwareCapability::Capable);
    EXPECT_EQ(answers[0].Support, ARSoftwareSupport::SupportedNeedsUpdate);
}

TEST_F(ARSessionTest, SessionRunsPausesAndIsDisposedWithItsEventsInOrder)
{
    auto session = ARSessionFactory::Create(*Runtime, RuntimeEnvironment::Default, "");
    std::vector<std::string> events;
    auto ran = session->Ran().Add([&events] { events.emplace_back("Ran"); });
    auto paused = session->Paused().Add([&events] { events.emplace_back("Paused"); });
    auto gone = session->Deinitialized().Add([&events] { events.emplace_back("Deinitialized"); });
    EXPECT_EQ(session->State(), ARSessionState::None);
    EXPECT_EQ(session->Configuration(), nullptr);

    auto configuration = ARWorldTrackingConfigurationFactory::Create();
    // The configuration is shared, and the same one serves again for the run after the pause.
    configuration->PlaneDetection = PlaneDetection::Horizontal;
    session->Run(configuration, ARSessionRunOptions::None);
    EXPECT_EQ(session->State(), ARSessionState::Running);
    session->Pause();
    session->Pause(); // a paused session does not pause again
    EXPECT_EQ(session->State(), ARSessionState::Paused);
    session->Run(configuration, ARSessionRunOptions::None);
    // The session is running at this point and goes straight to Deinitialized with no Paused in
    // between. The second Dispose adds no event.
    session->Dispose();
    session->Dispose();
    session->Run(configuration, ARSessionRunOptions::None); // a disposed session never runs again

    EXPECT_EQ(events, (std::vector<std::string>{"Ran", "Paused", "Ran", "Deinitialized"}));
    // Disposal returns the state to None, the same value as before the first run, so State alone
    // cannot tell a new session from a disposed one.
    EXPECT_EQ(session->State(), ARSessionState::None);
    // The test still holds the session, so it is the disposal, not the loss of the last owner,
    // that leaves none current.
    EXPECT_EQ(SpatikControl(*Runtime).CurrentSession(), nullptr);
}

TEST_F(ARSessionTest, SessionInitializedAnnouncesNewSessionsAndHandsTheCurrentOneToLateSubscribers)
{
    // Bare pointers serve only to compare identity; the shared pointers below keep the sessions
    // alive.
    std::vector<IARSession*> early;
    auto earlySubscription = ARSessionFactory::SessionInitialized(
        *Runtime, [&early](const std::shared_ptr<IARSession>& s, bool) { early.push_back(s.get()); });
    EXPECT_TRUE(early.empty()) << "no session yet";

    auto first = ARSessionFactory::Create(*Runtime, RuntimeEnvironment::Default, "");
    auto second = ARSessionFactory::Create(*Runtime, RuntimeEnvironment::Default, "");
    EXPECT_EQ(early, (std::vector<IARSession*>{first.get(), second.get()}));

    std::vector<IARSession*> late;
    auto lateSubscription = ARSessionFactory::SessionInitialized(
        *Runtime, [&late](const std::shared_ptr<IARSession>& s, bool) { late.push_back(s.get()); });
    // The handler is called while it subscribes, once, and with the newest session only, although
    // the first is still alive.
    EXPECT_EQ(late, (std::vector<IARSession*>{second.get()}));

    // Once the newest is disposed there is nothing current to hand out; a removed handler hears nothing more.
    second->Dispose();
    std::vector<IARSession*> afterDispose;
    // This is a subscription, not a session. The first session is still undisposed here, yet it is
    // not offered: there is no falling back to an older one.
    auto third = ARSessionFactory::SessionInitialized(
        *Runtime, [&afterDispose](const std::shared_ptr<IARSession>& s, bool) { afterDispose.push_back(s.get()); });
    EXPECT_TRUE(afterDispose.empty());
    earlySubscription.Dispose();
    auto fourth = ARSessionFactory::Create(*Runtime, RuntimeEnvironment::Default, "");
    // The removed handler stays at the two sessions it heard before, while the newer subscriber
    // hears of the last one.
    EXPECT_EQ(early.size(), 2u);
    EXPECT_EQ(afterDispose, (std::vector<IARSession*>{fourth.get()}));
}

TEST_F(ARSessionTest, FramesAndAnchorsArriveOnlyWhileTheSessionRuns)
{
    auto session = ARSessionFactory::Create(*Runtime, RuntimeEnvironment::Default, "");
    SpatikControl control(*Runtime);
    std::vector<Vector3> framePositions;
    std::vector<std::string> anchors;
    auto frames = session->FrameUpdated().Add(
        [&framePositions](const IARFrame& frame)
        { framePositions.push_back(frame.Camera().GetViewMatrix(ScreenOrientation::Portrait).Translation()); });
    auto added = session->AnchorsAdded().Add(
        [&anchors](const ARAnchorBatch& batch)
        {
            for (const auto& anchor : batch)
                anchors.push_back("added " + anchor->Identifier().ToString());
        });
    auto removed = session->AnchorsRemoved().Add(
        [&anchors](const ARAnchorBatch& batch)
        {
            for (const auto& anchor : batch)
                anchors.push_back("removed " + anchor->Identifier().ToString());
        });
    // The identifier prints as hexadecimal in groups of 8-4-4-4-12 digits. The first number fills
    // the first three groups, leading zero included, and the second fills the other two.
    const ARAnchorBatch batch{std::make_shared<ARPlaneAnchor>(Guid{0x0123456789abcdefull, 0x1122334455667788ull},
                                                              Matrix4x4{}, Vector3{1, 0, 1})};
    // Passed as a finished view matrix and not as a pose, so its translation reaches the handler
    // as (1, 2, 3) without being inverted.
    const Matrix4x4 view = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {1, 1, 1});

    // Events refused before the run are dropped, not kept for later: of the three frames tried in
    // this test, only the one during the run is recorded.
    EXPECT_FALSE(control.RaiseFrame(*session, view));
    EXPECT_FALSE(control.AddAnchors(*session, batch));
    session->Run(ARWorldTrackingConfigurationFactory::Create(), ARSessionRunOptions::None);
    EXPECT_TRUE(control.RaiseFrame(*session, view));
    EXPECT_TRUE(control.AddAnchors(*session, batch));
    EXPECT_TRUE(control.RemoveAnchors(*session, batch));
    session->Pause();
    EXPECT_FALSE(control.RaiseFrame(*session, view));

    EXPECT_EQ(framePositions, (std::vector<Vector3>{{1, 2, 3}}));
    EXPECT_EQ(anchors, (std::vector<std::string>{"added 01234567-89ab-cdef-1122-334455667788",
                                                 "removed 01234567-89ab-cdef-1122-334455667788"}));
}

TEST_F(ARSessionTest, AHandlerThatThrowsIsReportedAndTheOthersStillRun)
{
    auto session = ARSessionFactory::Create(*Runtime, RuntimeEnvironment::Default, "");
    int later = 0;
    // Subscribed ahead of the counter so that the throw comes first; in the other order the count
    // would prove nothing.
    auto failing = session->Ran().Add([] { throw std::runtime_error("broken handler"); });
    auto counting = session->Ran().Add([&later] { ++later; });
    session->Run(ARWorldTrackingConfigurationFactory::Create(), ARSessionRunOptions::None);
    EXPECT_EQ(later, 1);
    // The exception does not escape from Run. It leaves exactly one line in the log.
    EXPECT_EQ(LinesContaining("broken handler"), 1);
}

} // namespace
} // namespace Corvane::Platform::Spatik
