// The permission dialogs and the settings deep link against the stand-in library, and the scripted dialog service:
// one dialog at a time, answers from the library's threads delivered at the end of a frame one per frame, refused
// dialogs read as Canceled, late answers after Dispose dropped; the settings page opened on the main thread in the
// next frame and its future one step later.

#include "device/stridelink/AndroidDeepLinkService.h"
#include "device/stridelink/LocationServices.h"
#include "device/stridelink/LoggingPermissionDialogService.h"
#include "device/stridelink/NativePermissionDialogService.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/tests/DeviceServiceFakes.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

// Exercises the dialog services, the settings deep link and the location services by calling them,
// releasing held library answers and advancing frames by hand. Watch turns a dialog's future into
// an Answer record that a test can read between steps. Where an answer is held, the order matters:
// set it up on Fake, show the dialog, call DeliverPending, then run Frame(), since a released
// answer reaches its future only in a frame. The native components sit on the host object of the
// fixture's Runtime and reach Fake through EntryPoints.
struct Answer
{
    std::optional<DialogResult> Result;
    std::string Failure;
    // Stays -1 until the future succeeds; a failure fills only Failure.
    std::int64_t Frame = -1;
};

// An outcome that already exists is in the record when this returns, which the tests of a second
// and of a refused dialog rely on. The success callback keeps a reference to the runtime, so the
// runtime must outlive the future.
std::shared_ptr<Answer> Watch(Promises::Future<DialogResult> future, Ruvadi::Engine::Runtime& runtime)
{
    // Shared with both callbacks, because they may write long after this function has returned.
    auto answer = std::make_shared<Answer>();
    // The Dispose at the end of the chain does not detach the callbacks: answers delivered frames
    // later still land in the record.
    future
        .OnSucceeded(
            [answer, &runtime](DialogResult result)
            {
                answer->Result = result;
                answer->Frame = runtime.FrameCount();
            })
        .OnFailed([answer](const Promises::ExceptionPtr& e) { answer->Failure = e->what(); })
        .Dispose();
    return answer;
}

class DialogsTest : public StrideLinkFixture
{
protected:
    // Each call goes through AddComponent and Initialize again, so a test calls this once and
    // keeps the reference.
    NativePermissionDialogService& Dialogs()
    {
        auto& dialogs = StrideLinkHost::Instance(*Runtime).AddComponent<NativePermissionDialogService>(EntryPoints);
        dialogs.Initialize();
        return dialogs;
    }
};

TEST_F(DialogsTest, ASecondDialogFailsAtOnceAndTheFirstStillGetsItsAnswer)
{
    auto& dialogs = Dialogs();
    // Holds the answer back until DeliverPending; the value 1 reads as Canceled.
    DeliverManually(Native::kStrideLinkAnswerInitialDialog, 1);

    auto first = Watch(dialogs.ShowInitialPermissionDialog("Title", "Message"), *Runtime);
    auto second = Watch(dialogs.ShowFinalPermissionDialog(true), *Runtime);
    // Checked before anything is delivered: the second call fails by itself and must leave the
    // first dialog's promise in place.
    EXPECT_EQ(second->Failure, "Dialog already being presented");
    Fake.DeliverPending();
    Frame();

    EXPECT_EQ(first->Result, DialogResult::Canceled);
    EXPECT_FALSE(dialogs.DialogInProgress());
}

TEST_F(DialogsTest, ARefusedDialogReadsAsCanceledAndTheNextCanBeShownAtOnce)
{
    auto& dialogs = Dialogs();
    auto refused = Fake.DefaultAnswer();
    // Makes the library's show call itself fail; the same number comes back in the log line.
    refused.refuseCode = 3;
    Fake.PushAnswer(Native::kStrideLinkAnswerDisableDialog, &refused);

    auto declined = Watch(dialogs.ShowDisableDialog("Off?", "Switch off"), *Runtime);
    // No frame has run yet. A refusal completes the future inside the call, whereas an accepted
    // dialog waits for its answer.
    EXPECT_EQ(declined->Result, DialogResult::Canceled);
    EXPECT_EQ(Log->Count("Show Dialog function returned failure: 3"), 1);

    DeliverManually(Native::kStrideLinkAnswerFinalDialog);
    auto next = Watch(dialogs.ShowFinalPermissionDialog(false), *Runtime);
    // True here means that the refused dialog did not block the new one.
    EXPECT_TRUE(dialogs.DialogInProgress());
    Fake.DeliverPending();
    Frame();
    EXPECT_EQ(next->Result, DialogResult::Ok);
}

TEST_F(DialogsTest, AWorkerThreadAnswerCompletesOnTheMainThreadAtTheEndOfTheFrame)
{
    auto& dialogs = Dialogs();
    auto answer = Fake.DefaultAnswer();
    answer.value = 1;
    Fake.SetAnswer(Native::kStrideLinkAnswerManualDialog, &answer);
    FakePermission permission(BgPermission::BackgroundLocation);

    auto shown = Watch(dialogs.ShowManualPermissionDialog(permission, ""), *Runtime);
    // The worker has answered by now, but the answer is only queued, so the result is still empty
    // until a frame runs.
    ASSERT_EQ(Fake.WaitIdle(2000), 1);
    EXPECT_FALSE(shown->Result.has_value());
    std::optional<DialogResult> afterUpdate;
    // Samples the result during the Render stage, which separates a delivery in Update from one
    // after rendering.
    const auto id =
        Runtime->AddFrameStage(Ruvadi::Engine::FrameStage::Render, "probe", [&] { afterUpdate = shown->Result; });
    Frame();
    // The probe captures locals by reference, so it must be gone before they leave scope.
    Runtime->RemoveFrameStage(id);

    EXPECT_FALSE(afterUpdate.has_value()) << "delivered after the frame's rendering, not in its Update";
    EXPECT_EQ(shown->Result, DialogResult::Canceled);
    EXPECT_EQ(Log->Count("ShowManualPermissionDialog for BackgroundLocation"), 1);
}

TEST_F(DialogsTest, TwoAnswersOfOneFrameAreDeliveredInTwoFramesTheSecondDropped)
{
    auto& dialogs = Dialogs();
    auto answer = Fake.DefaultAnswer();
    answer.delivery = Native::kStrideLinkDeliverManual;
    // Has the library answer the one dialog twice.
    answer.secondAnswer = 1;
    Fake.SetAnswer(Native::kStrideLinkAnswerInitialDialog, &answer);

    auto shown = Watch(dialogs.ShowInitialPermissionDialog("T", "M"), *Runtime);
    // Both answers are released before any frame runs, so two are waiting when the first Frame()
    // starts.
    Fake.DeliverPending();
    Fake.DeliverPending();
    Frame();
    const auto first = Runtime->FrameCount();
    Frame();

    EXPECT_EQ(shown->Result, DialogResult::Ok);
    // The recorded frame is the first one, so the later answer did not overwrite it. By then the
    // promise is gone and no dialog is in progress, which is what the log line reports.
    EXPECT_EQ(shown->Frame, first);
    EXPECT_EQ(Log->Count("NativePermissionsDialogService Bad usage of callback: promise NULL in progress False"), 1);
}

TEST_F(DialogsTest, AnAnswerAboveTheEnumerationReadsAsCanceled)
{
    auto& dialogs = Dialogs();
    DeliverManually(Native::kStrideLinkAnswerInitialDialog, 7);

    auto shown = Watch(dialogs.ShowInitialPermissionDialog("T", "M"), *Runtime);
    Fake.DeliverPending();
    Frame();

    // An unknown value still completes the future, so the caller is not left waiting; the raw 7
    // survives only in the log.
    EXPECT_EQ(shown->Result, DialogResult::Canceled);
    EXPECT_TRUE(Log->Contains("native answer 7 is neither Ok nor Canceled"));
}

TEST_F(DialogsTest, AfterDisposeANativeAnswerIsDropped)
{
    auto& dialogs = Dialogs();
    DeliverManually(Native::kStrideLinkAnswerInitialDialog);
    auto shown = Watch(dialogs.ShowInitialPermissionDialog("T", "M"), *Runtime);

    // The dialog is still open here, so its answer arrives at a service that has already been
    // disposed.
    dialogs.Dispose();
    Fake.DeliverPending();
    Frame();

    EXPECT_FALSE(shown->Result.has_value());
    EXPECT_EQ(Log->Count("DialogCallback: Call InitializeAPIService before using"), 1);
}

TEST(LoggingPermissionDialogService, AnswersItsPresetResultsAtOnce)
{
    LoggingPermissionDialogService dialogs;
    FakePermission permission(BgPermission::Location);
    std::vector<DialogResult> results;
    const auto keep = [&](DialogResult result)
    {
        results.push_back(result);
    };

    // There is no runtime and no frame: each future is complete when the call returns, so the
    // results are stored in call order.
    dialogs.ShowInitialPermissionDialog("", "").OnSucceeded(keep).Dispose();
    dialogs.ShowManualPermissionDialog(permission, "").OnSucceeded(keep).Dispose();
    dialogs.ShowFinalPermissionDialog(true).OnSucceeded(keep).Dispose();
    dialogs.ShowDisableDialog("", "").OnSucceeded(keep).Dispose();
    // The preset is read at each call, so the same dialog gives Canceled before this line and Ok
    // after it.
    dialogs.DisableDialogResult = DialogResult::Ok;
    dialogs.ShowDisableDialog("", "").OnSucceeded(keep).Dispose();

    EXPECT_EQ(results, (std::vector<DialogResult>{DialogResult::Ok, DialogResult::Ok, DialogResult::Ok,
                                                  DialogResult::Canceled, DialogResult::Ok}));
}

class DeepLinkTest : public StrideLinkFixture
{
};

TEST_F(DeepLinkTest, TwoSettingsCallsOpenThePageInTwoFramesAndSucceedInTheTwoAfterInCallOrder)
{
    auto& links = DeepLinkServiceFactory::Make(*Runtime, EntryPoints);
    std::vector<std::pair<int, std::int64_t>> done;

    links.ToAppSettings().OnSucceeded([&] { done.emplace_back(1, Runtime->FrameCount()); }).Dispose();
    links.ToAppSettings().OnSucceeded([&] { done.emplace_back(2, Runtime->FrameCount()); }).Dispose();
    EXPECT_EQ(Fake.CallCount("BGAndroidDeepLinkToSettings"), 0) << "never in the calling frame";
    Frame();
    const auto opened = Runtime->FrameCount();
    EXPECT_EQ(Fake.CallCount("BGAndroidDeepLinkToSettings"), 1);
    Frame();
    EXPECT_EQ(Fake.CallCount("BGAndroidDeepLinkToSettings"), 2);
    Frame();
    Frame();

    // The numbers fit one queue that runs one step per frame. Frame N opens the page for call 1
    // and frame N+1 for call 2; the success of call 1 waits behind that second opening until N+2,
    // and that of call 2 follows in N+3.
    EXPECT_EQ(done, (std::vector<std::pair<int, std::int64_t>>{{1, opened + 2}, {2, opened + 3}}));
}

TEST_F(DeepLinkTest, TheSettingsCallSucceedsWhenTheLibraryReportsAFailure)
{
    Fake.ForceResult("BGAndroidDeepLinkToSettings", 4);
    auto& links = DeepLinkServiceFactory::Make(*Runtime, EntryPoints);
    bool done = false;

    links.ToAppSettings().OnSucceeded([&] { done = true; }).Dispose();
    // With a single call queued, the first frame opens the page and the second completes the
    // future. The forced result 4 does not reach the caller.
    Frame();
    Frame();

    EXPECT_TRUE(done);
}

TEST_F(DeepLinkTest, TheHealthAppIsNotSupportedAndQueuesNothing)
{
    auto& links = DeepLinkServiceFactory::Make(*Runtime, EntryPoints);

    auto opened = links.OpenHealthApp();

    // An assertion rather than an expectation, because Error() is read next and needs a failed
    // result.
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.Error().Message, "This method is only supported on iOS");
    EXPECT_EQ(links.Queue()->Count(), 0u);
}

TEST(LocationServices, TheAndroidFormAnswersTheBackgroundPermissionsGrantTheOthersTheBridge)
{
    FakeBridge bridge;
    FakePermission background(BgPermission::BackgroundLocation);
    auto android = LocationServiceFactory::Make(bridge, background);
    IosLocationService ios(bridge);
    FakeLocationService fake(bridge);

    // The permission and the bridge are set to opposite values, then both are swapped, so an
    // answer taken from the wrong source would fail in either half.
    background.IsGranted = true;
    EXPECT_TRUE(android->LocationDataIsAvailableInBackground());
    EXPECT_FALSE(ios.LocationDataIsAvailableInBackground());
    bridge.BackgroundLocation = true;
    background.IsGranted = false;
    EXPECT_FALSE(android->LocationDataIsAvailableInBackground());
    EXPECT_TRUE(fake.LocationDataIsAvailableInBackground());
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
