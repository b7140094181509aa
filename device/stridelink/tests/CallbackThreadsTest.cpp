// The native answers racing the frames: the stand-in answers permissions, sessions and dialogs from its own worker
// threads (each with a duplicate the library should never send) while frames run. Every request completes exactly
// once, the bridge completes at most one answer per frame, in the order the answers arrived, and each duplicate is
// dropped with the tracker's own line. Also built with ThreadSanitizer by scripts/tsan-stridelink.

#include "device/stridelink/NativePermissionDialogService.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

// Each round sends one permission request, one session request and one dialog request, so the
// expected count of each duplicate's log line at the end is exactly this number.
constexpr int kRounds = 20;
// Upper limit on frames in one round. An answer that never arrives ends the loop here and fails
// the round's assertions instead of hanging the test.
constexpr int kFramesPerRound = 40;

// Workers only deliver answers. The test thread starts the requests and runs the frames, and the
// promise callbacks write plain counters without a lock, so a completion raised on a worker thread
// would be a data race that ThreadSanitizer can report.
class CallbackThreadsTest : public StrideLinkFixture
{
protected:
    void AnswerFromWorkers(std::int32_t kind, std::int64_t value, std::int32_t delayMs)
    {
        auto answer = Fake.DefaultAnswer();
        answer.delivery = Native::kStrideLinkDeliverWorker;
        answer.value = value;
        answer.delayMs = delayMs;
        answer.secondAnswer = 1;
        answer.secondDelayMs = 0;
        Fake.SetAnswer(kind, &answer);
    }
};

TEST_F(CallbackThreadsTest, EveryRequestCompletesOnceOnePerFrameAndDuplicatesAreDropped)
{
    auto& bridge = StartedBridge();
    auto& dialogs = StrideLinkHost::Instance(*Runtime).AddComponent<NativePermissionDialogService>(EntryPoints);
    dialogs.Initialize();
    // The loop enables a session by the context "walk", so this session has to exist before the
    // first round.
    ASSERT_TRUE(bridge.CreateBreadcrumbSession(
        {.context = "walk", .durationS = 600, .minUpdateIntervalS = 5, .notificationMessage = "m"}));
    // The raw values come back typed in the callbacks: 2 as GrantedInUse for the permission, 1 as
    // true for the session and 1 as Canceled for the dialog.
    AnswerFromWorkers(Native::kStrideLinkAnswerPermission, 2, 0);
    AnswerFromWorkers(Native::kStrideLinkAnswerSession, 1, 1);
    AnswerFromWorkers(Native::kStrideLinkAnswerInitialDialog, 1, 0);

    // Dialog answers are not counted here, because the one-per-frame rule is the bridge's and the
    // dialogs run in a component of their own.
    std::map<std::int64_t, int> bridgeCompletionsPerFrame;
    int permissions = 0;
    int sessions = 0;
    int dialogAnswers = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        // The handle is disposed at once, yet the callback must still run later, or the counts
        // asserted below would never rise.
        bridge.RequestPermission(BgPermission::Location)
            .OnSucceeded(
                [&](BgPermissionStatus status)
                {
                    EXPECT_EQ(status, BgPermissionStatus::GrantedInUse);
                    ++permissions;
                    ++bridgeCompletionsPerFrame[Runtime->FrameCount()];
                })
            .Dispose();
        // The requested flag alternates, true in round 0 and false in round 1, while the native
        // answer stays 1. The callback sees true each time, so the result follows the answer and
        // not the request.
        bridge.EnableBreadcrumbSession("walk", round % 2 == 0)
            .OnSucceeded(
                [&](bool active)
                {
                    EXPECT_TRUE(active);
                    ++sessions;
                    ++bridgeCompletionsPerFrame[Runtime->FrameCount()];
                })
            .Dispose();
        dialogs.ShowInitialPermissionDialog("T", "M")
            .OnSucceeded(
                [&](DialogResult result)
                {
                    EXPECT_EQ(result, DialogResult::Canceled);
                    ++dialogAnswers;
                })
            .Dispose();
        // Before round 3 each counter stands at 3, so "<= round" means that this round's answer is
        // still due. The queue must be empty as well, so that a queued duplicate does not spill
        // into the next round.
        for (int frame = 0; frame < kFramesPerRound && (permissions <= round || sessions <= round ||
                                                        dialogAnswers <= round || bridge.Queue()->Count() > 0);
             ++frame)
        {
            Fake.WaitIdle(2000);
            Frame();
        }
        // Equality catches both a missing completion and a duplicate that got through, which would
        // give round + 2. The assertion stops the test because later rounds build on these totals.
        ASSERT_EQ(permissions, round + 1) << "round " << round;
        ASSERT_EQ(sessions, round + 1) << "round " << round;
        ASSERT_EQ(dialogAnswers, round + 1) << "round " << round;
    }
    // The last duplicates may still be queued: let them drain.
    Fake.WaitIdle(2000);
    for (int frame = 0; frame < 8; ++frame)
        Frame();

    // Frames without a completion have no entry, so a count other than 1 can only mean that
    // several answers completed in one frame.
    for (const auto& [frame, count] : bridgeCompletionsPerFrame)
        EXPECT_EQ(count, 1) << "frame " << frame;
    // The exact count fails on a missing duplicate and also on a first answer wrongly dropped,
    // which would add a line.
    EXPECT_EQ(Log->Count("BackgroundApiServiceImpl Bad usage of callback: promise NULL in progress False"), kRounds);
    EXPECT_EQ(Log->Count("Bad usage of callback: NULL False"), kRounds);
    EXPECT_EQ(Log->Count("NativePermissionsDialogService Bad usage of callback: promise NULL in progress False"),
              kRounds);
}

TEST_F(CallbackThreadsTest, AnswersRacingDisposeAreDroppedAndThePendingRequestFails)
{
    auto& bridge = StartedBridge();
    // The delay keeps the answer outstanding while the test goes on to dispose the bridge.
    AnswerFromWorkers(Native::kStrideLinkAnswerPermission, 3, 50);
    std::string failure;

    bridge.RequestPermission(BgPermission::Location)
        .OnFailed([&](const Promises::ExceptionPtr& e) { failure = e->what(); })
        .Dispose();
    // Disposal must come before the wait, so that the answers find a bridge that is already
    // disposed.
    bridge.Dispose();
    Fake.WaitIdle(2000);
    Frame();
    Frame();

    EXPECT_EQ(failure, "Call InitializeAPIService before using");
    // Two lines, one for the late answer and one for its duplicate.
    EXPECT_EQ(Log->Count("PermissionsCallback: Call InitializeAPIService before using"), 2);
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
