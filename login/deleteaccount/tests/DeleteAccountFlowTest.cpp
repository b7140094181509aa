#include "engine/UrlOpener.h"
#include "login/deleteaccount/ConfirmDeleteGuiController.h"
#include "login/deleteaccount/tests/DeletionFixture.h"
#include "login/deleteaccount/tests/ScratchContent.h"
#include "login/gui/InputEventService.h"
#include "platform/native/NativeProxy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::DeleteAccount::Testing
{
namespace
{

using Strings = std::vector<std::string>;
using EmailStatus = DeletionFixture::EmailStatus;
using DeletionStatus = DeletionFixture::DeletionStatus;

// One road through the conversation: what the services answer, what the player does, what it sees and how it ends.
struct PathCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* Name;
    EmailStatus OnFile;
    // With the address not on file, a lock leads to the Phone auth screen and no lock to Confirm
    // delete.
    bool HasLock;
    // Kept as raw text so that a row can also give an answer the flow does not recognise.
    const char* PromptStatus; // the device-lock prompt's answer
    // One entry is used up for each turn on the confirm screen, so a wrong name needs a further
    // entry after it.
    Strings Typed;            // the names typed on the confirm screen, in order
    DeletionStatus Deletion;
    bool ContactSupport; // on the error screen: contact support (else try again later)
    // A screen that stays up for a second try is listed once.
    Strings Screens;
    DeleteAccountStatus Status;
    // Counts deletions alone; the earlier request with the address on file is not included.
    int Deletions; // deletion requests sent
};

// Play drives the flow by screen name, so a new screen needs a branch there as well as a row in
// the table.
class DeleteAccountPaths : public DeletionFixture, public testing::WithParamInterface<PathCase>
{
protected:
    // Answers each screen as the row says until the flow ends.
    void Play(const Outcome& outcome)
    {
        std::size_t typed = 0;
        // The cap keeps a stuck flow from looping forever. Turns spent waiting for a screen count
        // too, and so does each name typed.
        for (int turn = 0; turn < 20 && !outcome.Completed; ++turn)
        {
            // With no screen open there is nothing to press, so the turn just lets a frame pass.
            if (OpenScreen() == nullptr)
            {
                Step();
                continue;
            }
            // Copied into a string, because the name is still used in the failure message after
            // the press.
            const std::string name(Manager->CurrentScreenName());
            // An ASSERT in this helper returns from Play alone, not from the test that called it;
            // the test notices through its own check of Completed.
            if (name == "Intro" || name == "Phone auth")
                ASSERT_TRUE(Press("Continue")) << name;
            else if (name == "Helpshift confirmation" || name == "Scheduled delete")
                ASSERT_TRUE(Press("Ok")) << name;
            else if (name == "Error")
                ASSERT_TRUE(Press(GetParam().ContactSupport ? "Contact" : "TryAgain"));
            else if (name == "Confirm delete")
            {
                // Guards the index below: a flow that asks for more names than the row holds fails
                // here and does not read past the end.
                ASSERT_LT(typed, GetParam().Typed.size());
                // The index moves on with each visit: for "ruvadi", "RUVADI" the first turn types
                // the wrong name and the second the right one.
                Type(GetParam().Typed[typed++]);
                ASSERT_TRUE(Press("Delete"));
            }
            Step();
        }
        Finish(outcome);
    }
};

TEST_P(DeleteAccountPaths, ShowTheirScreensAndEndWithTheirResult)
{
    const auto& row = GetParam();
    EmailOnFile(row.OnFile);
    Deletion(row.Deletion);
    PhoneApi->SetHasPhoneAuth(row.HasLock);
    PhoneApi->SetStatusText(row.PromptStatus);
    const auto outcome = StartFlow();
    Play(*outcome);
    // Also catches a Play that gave up early, since its own assertions do not stop this test.
    ASSERT_TRUE(outcome->Completed);
    // Must stay an ASSERT: the lines below dereference the value. The failure text tells why there
    // is none.
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(outcome->Value->Status, row.Status) << ToString(outcome->Value->Status);
    // The choice counts just when the road ends on the error screen, the one place where the
    // player can make it.
    EXPECT_EQ(outcome->Value->ContactSupport, row.ContactSupport && row.Screens.back() == "Error");
    // Compares the whole list, so an extra, missing or repeated screen fails as well as a wrong
    // order.
    EXPECT_EQ(Shown, row.Screens);
    EXPECT_EQ(static_cast<int>(Crm.Deletions.size()), row.Deletions);
    // Holds for the typed-name road and the device-lock road alike; for a row without deletions
    // the loop checks nothing.
    for (const auto& deletion : Crm.Deletions)
    {
        EXPECT_TRUE(deletion.Email.empty());
        EXPECT_EQ(deletion.LanguageShortCode, "en");
        EXPECT_FALSE(deletion.IsDryRun);
    }
    // Every screen is gone once the result is there.
    EXPECT_EQ(Manager->CurrentScreen(), nullptr);
}

// Pairs of rows show one difference each. A duplicate keeps its own status when the address is on
// file, but a duplicate deletion ends like a fresh one. The typed name gives SuccessWithoutAuth, a
// passed lock gives Success. The prompt answer "success" in lower case is not recognised and ends
// like "Fail". The numbers 42 and 9 lie beyond their tables: the deletion table stops at 7, so 9
// becomes ErrorUnknown, although the on-file table does have a slot 9.
INSTANTIATE_TEST_SUITE_P(Paths, DeleteAccountPaths,
                         testing::Values(PathCase{"EmailOnFile",
                                                  EmailStatus::SUCCESS,
                                                  false,
                                                  "Success",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Helpshift confirmation"},
                                                  DeleteAccountStatus::Success,
                                                  0},
                                         PathCase{"EmailOnFileDuplicate",
                                                  EmailStatus::ERROR_DUPLICATE_REQUEST,
                                                  false,
                                                  "Success",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Helpshift confirmation"},
                                                  DeleteAccountStatus::SuccessDuplicateRequest,
                                                  0},
                                         PathCase{"TypedNameAfterAWrongOne",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  false,
                                                  "Success",
                                                  {"ruvadi", "RUVADI"},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Confirm delete", "Scheduled delete"},
                                                  DeleteAccountStatus::SuccessWithoutAuth,
                                                  1},
                                         PathCase{"TypedNameDuplicate",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  false,
                                                  "Success",
                                                  {"RUVADI"},
                                                  DeletionStatus::ERROR_DUPLICATE_REQUEST,
                                                  false,
                                                  {"Intro", "Confirm delete", "Scheduled delete"},
                                                  DeleteAccountStatus::SuccessWithoutAuth,
                                                  1},
                                         PathCase{"DeviceLockPassed",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  true,
                                                  "Success",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Phone auth", "Scheduled delete"},
                                                  DeleteAccountStatus::Success,
                                                  1},
                                         PathCase{"DeviceLockCancelled",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  true,
                                                  "UserCancelled",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Phone auth"},
                                                  DeleteAccountStatus::UserCancelled,
                                                  0},
                                         PathCase{"DeviceLockFailed",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  true,
                                                  "Fail",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Phone auth", "Error"},
                                                  DeleteAccountStatus::ErrorPhoneAuthLibError,
                                                  0},
                                         PathCase{"DeviceLockUnreadable",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  true,
                                                  "success",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  true,
                                                  {"Intro", "Phone auth", "Error"},
                                                  DeleteAccountStatus::ErrorPhoneAuthLibError,
                                                  0},
                                         PathCase{"InvalidEmailDeletionContactsSupport",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  false,
                                                  "Success",
                                                  {"RUVADI"},
                                                  DeletionStatus::ERROR_INVALIDEMAIL,
                                                  true,
                                                  {"Intro", "Confirm delete", "Error"},
                                                  DeleteAccountStatus::ErrorUnknown,
                                                  1},
                                         PathCase{"InvalidPlayerOnFile",
                                                  EmailStatus::ERROR_INVALID_PLAYER,
                                                  false,
                                                  "Success",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Error"},
                                                  DeleteAccountStatus::ErrorInvalidPlayer,
                                                  0},
                                         PathCase{"UnnamedOnFileStatus",
                                                  static_cast<EmailStatus>(42),
                                                  false,
                                                  "Success",
                                                  {},
                                                  DeletionStatus::SUCCESS,
                                                  false,
                                                  {"Intro", "Error"},
                                                  DeleteAccountStatus::ErrorUnknown,
                                                  0},
                                         PathCase{"UnnamedDeletionStatus",
                                                  EmailStatus::ERROR_EMAIL_NOT_ON_FILE,
                                                  true,
                                                  "Success",
                                                  {},
                                                  static_cast<DeletionStatus>(9),
                                                  false,
                                                  {"Intro", "Phone auth", "Error"},
                                                  DeleteAccountStatus::ErrorUnknown,
                                                  1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Checks two moments, just after the press and after Finish, because the result must not arrive
// while the intro is still closing.
TEST_F(DeletionFixture, BackOnTheIntroCancelsAfterItsCloseTransition)
{
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Back"));
    // The result waits for the intro's fade out.
    EXPECT_FALSE(outcome->Completed);
    Finish(*outcome);
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(*outcome->Value, (DeleteAccountResult{DeleteAccountStatus::UserCancelled, false}));
    // Leaving before Continue means that the CRM service was never asked anything.
    EXPECT_EQ(Crm.Asked.size(), 0u);
}

// Here the envelope around the reply fails, not the reply's own status, so the result is
// ErrorServerError, which neither status table contains.
TEST_F(DeletionFixture, APermissionDeniedEnvelopeShowsTheServerError)
{
    Crm.Answers[kEmailOnFile].Envelope =
        Internal::Protos::CrmProxyResponseProto::Types::Status::ERROR_PERMISSION_DENIED;
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    ASSERT_NE(OpenScreen(), nullptr);
    EXPECT_EQ(Manager->CurrentScreenName(), "Error");
    // The reason must be logged exactly once, since the error screen's status alone does not tell
    // it.
    EXPECT_EQ(ChannelLines("DeleteAccount", "SendProxyRequest failed; permission denied"), 1);
    ASSERT_TRUE(Press("TryAgain"));
    Finish(*outcome);
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(outcome->Value->Status, DeleteAccountStatus::ErrorServerError);
}

// The clock is moved by hand, so the time-out is reached without a real wait.
TEST_F(DeletionFixture, ADeviceLockQuestionThatNeverAnswersEndsOnTheErrorScreenAfterTheBridgeTimeOut)
{
    PhoneApi->SetNoAnswer("checkHasPhoneAuth", true);
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    // Ten frames without an answer must change nothing: the flow still waits on the intro and has
    // not given up early.
    for (int frame = 0; frame < 10; ++frame)
        Step();
    EXPECT_EQ(Manager->CurrentScreenName(), "Intro");
    // One second past the limit, so the check does not hang on whether the limit itself already
    // counts as expired.
    m_clock->Advance(NativeUtil::NativeProxy::kDefaultRequestTimeoutSeconds + 1);
    ASSERT_NE(OpenScreen(), nullptr);
    EXPECT_EQ(Manager->CurrentScreenName(), "Error");
    ASSERT_TRUE(Press("TryAgain"));
    Finish(*outcome);
    ASSERT_TRUE(outcome->Value);
    // A question left unanswered ends with the same status as a prompt that failed.
    EXPECT_EQ(outcome->Value->Status, DeleteAccountStatus::ErrorPhoneAuthLibError);
}

// Replies are held back here to keep the deletion in flight while the button is pressed again;
// with prompt replies the window for a second press would close too soon to test.
TEST_F(DeletionFixture, ADoubleContinueOnThePhoneAuthScreenSendsOneDeletion)
{
    PhoneApi->SetHasPhoneAuth(true);
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    ASSERT_NE(OpenScreen(), nullptr);
    ASSERT_EQ(Manager->CurrentScreenName(), "Phone auth");
    auto* screen = dynamic_cast<DeleteAccountScreen*>(Manager->CurrentScreen());
    // The button is fetched once and kept, so the later presses go to the very same control while
    // the step is running.
    auto* continueButton =
        DeleteAccountTemplates::Find(screen->Owner(), "Continue")->GetComponent<Ruvadi::Engine::Button>();
    continueButton->Press();
    // The prompt's answer arrives; the deletion goes out, and its reply waits in the stand-in.
    for (int frame = 0; frame < 5 && Fake.SentRpcCount() < 2; ++frame)
        StepHoldingReplies();
    // One request with the address on file and one deletion make 2.
    ASSERT_EQ(Fake.SentRpcCount(), 2);
    // Confirms that the window is really open; without this the presses below could pass for the
    // wrong reason.
    EXPECT_TRUE(screen->StepRunning());
    EXPECT_TRUE(InputBlocked());
    continueButton->Press();
    continueButton->Press();
    // A frame passes after the presses, so a request that was merely queued by them would show in
    // the count.
    StepHoldingReplies();
    EXPECT_EQ(Fake.SentRpcCount(), 2);
    // The extra presses must not bring up a second device-lock prompt either.
    EXPECT_EQ(PhoneApi->PromptTitles().size(), 1u);
    // The reply releases the input and leads on.
    ASSERT_NE(OpenScreen(), nullptr);
    // A block left in place after the reply would make the next screen's OK unreachable.
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(Manager->CurrentScreenName(), "Scheduled delete");
    ASSERT_TRUE(Press("Ok"));
    Finish(*outcome);
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(outcome->Value->Status, DeleteAccountStatus::Success);
    // Counted again at the end, in case a press that was held back had sent a deletion later.
    EXPECT_EQ(Crm.Deletions.size(), 1u);
}

// The confirm screen guards itself in another way than the device-lock screen: its controls stop
// being interactable at the first press.
TEST_F(DeletionFixture, ADoubleDeleteOnTheConfirmScreenSendsOneDeletion)
{
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    Type("RUVADI");
    auto* screen = Manager->CurrentScreen();
    auto* remove = DeleteAccountTemplates::Find(screen->Owner(), "Delete")->GetComponent<Ruvadi::Engine::Button>();
    remove->Press();
    // Checked with no frame in between, because a second press may come within the same frame.
    EXPECT_FALSE(remove->IsInteractable());
    // The name is locked too, so it can't be changed once the deletion has been asked for.
    EXPECT_FALSE(NameInput()->IsInteractable());
    remove->Press();
    Finish(*outcome);
    // Again one request with the address on file plus one deletion; a second deletion would make
    // 3.
    EXPECT_EQ(Fake.SentRpcCount(), 2);
}

// The flow on a scratch copy of the screens' documents that a test damages before the screen is made.
class DamagedDocuments : public DeletionFixture
{
protected:
    // The path is set before the fixture's own SetUp runs, so that the set-up already works on the
    // scratch folder.
    void SetUp() override
    {
        App.ContentPath = Content.Folder().string();
        DeletionFixture::SetUp();
    }

    // A member, so it is constructed before SetUp asks for its folder, and each test gets its own
    // object to damage.
    ScratchContent Content;
};

// A failed step forward must not strand the player: the old screen stays, the input is free again
// and Back still works.
TEST_F(DamagedDocuments, ANextScreenThatDoesNotReadLeavesTheFlowOnTheScreenItShows)
{
    // Cut off after the key, so the file exists but does not parse; the removed file of the next
    // test is the other kind of failure.
    Content.Write("ui/deleteaccount/HelpshiftConfirmation.layout.json", "{\"name\": ");
    // An address on file makes the damaged Helpshift confirmation the next screen.
    EmailOnFile(EmailStatus::SUCCESS);
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    // Gives the flow several frames in which it could wrongly move on, end or log the failure
    // again.
    for (int frame = 0; frame < 10; ++frame)
        Step();
    EXPECT_EQ(Manager->CurrentScreenName(), "Intro");
    EXPECT_EQ(Shown, (Strings{"Intro"}));
    // The failure does not end the flow; that is left to the player.
    EXPECT_FALSE(outcome->Completed);
    // Continue had started a step, and its block must be lifted even though no new screen came.
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(ChannelLines("DeleteAccount", "The Helpshift confirmation screen is not shown: layout "
                                            "ui/deleteaccount/HelpshiftConfirmation.layout: not JSON"),
              1);
    // The intro still answers: the player can leave.
    ASSERT_TRUE(Press("Back"));
    Finish(*outcome);
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(outcome->Value->Status, DeleteAccountStatus::UserCancelled);
}

// With no earlier screen to fall back on, the flow has to end by itself, unlike in the test above.
TEST_F(DamagedDocuments, AnIntroThatDoesNotReadEndsTheFlowWithTheReason)
{
    Content.Remove("ui/deleteaccount/Intro.layout.json");
    const auto outcome = StartFlow();
    // Completed straight after StartFlow, with no frame stepped by the test and no press.
    ASSERT_TRUE(outcome->Completed);
    // A failure carries a reason and no value, so it can't be mistaken for a player who cancelled.
    EXPECT_FALSE(outcome->Value);
    EXPECT_EQ(outcome->Failure, "The Intro screen could not be made");
    EXPECT_EQ(Manager->CurrentScreen(), nullptr);
    EXPECT_EQ(ChannelLines("DeleteAccount", "The Intro screen is not shown: layout ui/deleteaccount/Intro.layout"), 1);
}

} // namespace
} // namespace Corvane::Platform::DeleteAccount::Testing
