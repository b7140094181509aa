/*
 * Runs the contact-import onboarding against scripted services, first as a whole sequence led by
 * the manager, then as single permission and discoverability steps built from their templates. In
 * a sequence test Start begins the run, Answer replies to what it asked, and presses on the shown
 * steps move it on until Result holds true, false or an error. The services are fixture members
 * that the manager and steps reach through Locator, so a test sets their replies and afterwards
 * reads what they recorded. Give reaches only questions already asked, and transitions advance
 * only while Step runs frames, so the order of these calls matters.
 */
#include "contacts/common/ContentPicture.h"
#include "contacts/import/AbiOnboardingContent.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/AbiOnboardingManager.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/DiscoverabilityOnboardingStep.h"
#include "contacts/import/InitialOnboardingGuiControllers.h"
#include "contacts/import/InitialOnboardingStep.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/ManualPermissionInstructionWidget.h"
#include "contacts/import/PermissionOnboardingStep.h"
#include "contacts/import/PhoneNumberOnboardingStep.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/tests/ContactImportTestKit.h"
#include "contacts/import/tests/OnboardingTestKit.h"
#include "contacts/import/tests/PhoneTestKit.h"
#include "core/StaticCh.h"
#include "engine/ContentFolder.h"
#include "engine/UrlOpener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/gui/LocalizedText.h"
#include "platform/promises/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Internal::AbiOnboardingManager;
using Internal::AbiOnboardingStep;
using Internal::DiscoverabilityOnboardingStep;
using Internal::InitialOnboardingStep;
using Internal::PermissionOnboardingStep;
using Tutorial = SocialClientApis::IOnboardingService::TutorialType;
using ConsentStatus = P::SocialSettings::Types::ConsentStatus;

// Keeps the end of one run. A false Value is a normal end, such as a player who declined, and must
// be told apart from a run still going, which has neither Value nor Error.
struct Outcome
{
    std::optional<bool> Value;
    Promises::ExceptionPtr Error;
    [[nodiscard]] bool Completed() const { return Value.has_value() || Error != nullptr; }
};

// Puts a real manager with the content's own step sequence on the scene. Locator receives plain
// pointers to the fixture's members, so these must live as long as a step may look them up.
class OnboardingFlow : public OnboardingScene
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Runtime, Root, Modals and the locator's basic
        // services are used from here on. A failed ASSERT below ends the set-up, and gtest then
        // skips the test body.
        OnboardingScene::SetUp();
        std::string error;
        auto list = Internal::AbiOnboardingContent::ReadManualPermissionInfoList(*Runtime, &error);
        ASSERT_NE(list, nullptr) << error;
        // Copied into a member because the locator gets only a raw pointer. The copy lives as long
        // as the fixture, and a test can compare what a step shows with the same list.
        PermissionList = std::make_shared<Internal::ManualPermissionInfoList>(*list);
        Locator.AddInstance<Internal::ManualPermissionInfoList>(PermissionList.get());
        Locator.AddInstance<SocialClientApis::ICrossGameSocialService>(&Social);
        // An account with a number: the phone-number step applies only when a test leaves its tutorial out.
        Pelvo.Account.Ready = AccountWith({{"Contact0", "***0100"}});
        Locator.AddInstance<PelvoClientApis::IPelvoService>(&Pelvo);
        // Accounts and Countries_ are initialized from the locator, so IPelvoService is registered
        // before them.
        Accounts.Initialize(Locator);
        Locator.AddInstance<Internal::UserAccountService>(&Accounts);
        Countries_.Initialize(Locator);
        Locator.AddInstance<Internal::PelvoClientSettingsService>(&Countries_);
        Locator.AddInstance<ILocaleService>(&Locale);
        auto sequence = Internal::AbiOnboardingContent::ReadSequence(*Runtime, &error);
        ASSERT_NE(sequence, nullptr) << error;
        Manager = &Root->AddComponent<AbiOnboardingManager>();
        Manager->SetOnboardingSequence(sequence);
        AppInfo.TranslatedAppTitle = "Valorgrid";
        AppInfo.AbiHelpArticleLink = "support.example.com/contacts";
        Manager->Initialize(Locator, &Modals->GetTransform(), true, AppInfo);
    }

    // Begins the run and notes its end in Result. The handlers may run inside this call, as with
    // an empty sequence, or many frames later.
    void Start()
    {
        Manager->ShowOnboarding()
            .OnSucceeded([this](bool finished) { Result.Value = finished; })
            .OnFailed([this](const Promises::ExceptionPtr& error) { Result.Error = error; })
            .Dispose();
    }
    // The steps' answers: permission missing or not, the consent, the tutorials done (with the number's
    // registration, unless the test asks for the phone-number step).
    void Answer(bool hasPermission, ConsentStatus consent, std::vector<Tutorial> completed = {},
                bool numberRegistered = true)
    {
        // By default the phone tutorial joins the caller's list: Answer(true, OPT_IN) gives
        // {ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION}, and the phone step does not apply. With false
        // the list stays as passed.
        if (numberRegistered)
            completed.push_back(Tutorial::ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION);
        // Give answers only questions that are already waiting, so Start has to run before Answer;
        // a value given too early is dropped and the run would keep waiting.
        Native.Permission.Give(hasPermission);
        P::AccountSettingsProto settings;
        settings.ContactListConsent = consent;
        Account.Settings.Give(settings);
        Onboarding.Completed.Give(std::move(completed));
        Step();
    }
    // Finds the first T that is opening or open. One that is closing gives null as well, so null
    // does not mean that the object is gone; LiveSteps tells that.
    template <typename T> T* Shown() const
    {
        for (auto* step : Modals->GetComponentsInChildren<T>(Ruvadi::Engine::IncludeInactive::Yes))
            if (step->CurrentState() == GuiFrameworkCommon::TransitionState::Opening ||
                step->CurrentState() == GuiFrameworkCommon::TransitionState::OpenComplete)
                return step;
        return nullptr;
    }
    [[nodiscard]] std::size_t LiveSteps() const
    {
        std::size_t live = 0;
        // Inactive steps count too, so one left behind hidden is noticed. The check leaves out
        // components that the search may still find though they are already marked destroyed.
        for (auto* step : Modals->GetComponentsInChildren<AbiOnboardingStep>(Ruvadi::Engine::IncludeInactive::Yes))
            live += step->IsDestroyed() ? 0 : 1;
        return live;
    }
    // Answers the settings update sent by a press on continue, then runs five frames so that the
    // step can close and the run can end.
    void Stored(P::SetAccountSettingsOutProto::Types::Result result)
    {
        P::SetAccountSettingsOutProto reply;
        reply.Result = result;
        Account.Stored.Give(reply);
        Step(5);
    }

    std::shared_ptr<Internal::ManualPermissionInfoList> PermissionList;
    PagedSocialService Social;
    ScriptedPelvoService Pelvo;
    Internal::UserAccountService Accounts;
    Internal::PelvoClientSettingsService Countries_;
    MockLocaleService Locale{MockLocaleServiceSettings{}};
    AbiAppInfo AppInfo;
    AbiOnboardingManager* Manager = nullptr;
    Outcome Result;
};

// The path of a new player: with the permission missing and the consent unknown, introduction,
// permission and discoverability all apply, while Answer marks the phone tutorial as done.
TEST_F(OnboardingFlow, WalksTheThreeStepsInOrderAndStoresTheConsent)
{
    Native.Request.Ready = true; // the system dialog grants
    Start();
    Answer(false, ConsentStatus::UNKNOWN);
    auto* intro = Shown<Internal::NewUserInitialOnboardingGuiController>();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->GetFields().TitleText.Get(), nullptr);
    EXPECT_EQ(intro->GetFields().TitleText.Get()->GetText()->GetText(), "Find your friends in Valorgrid");
    EXPECT_TRUE(intro->GetFields().LearnMoreObject->ActiveSelf());
    intro->OnContinue();
    Step(5);
    // The permission step never shows for a granted dialog; the discoverability step comes next.
    auto* discoverability = Shown<DiscoverabilityOnboardingStep>();
    ASSERT_NE(discoverability, nullptr);
    EXPECT_EQ(Native.Request.Asked, 1);
    discoverability->OnContinue();
    // Input stays blocked from the press until the reply arrives, so this check has to come before
    // Stored.
    EXPECT_TRUE(Blocked());
    ASSERT_EQ(Account.Sent.size(), 1U);
    EXPECT_EQ(Account.Sent[0].VisibleInAbi, std::optional<bool>(true));
    // Settings that this step does not decide are left empty in the update; only the visibility
    // carries a value.
    EXPECT_FALSE(Account.Sent[0].OnlineStatus.has_value());
    EXPECT_EQ(Account.Sent[0].FullName, "");
    Stored(P::SetAccountSettingsOutProto::Types::Result::SUCCESS);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Social.NotifyCalls, 1);
    EXPECT_EQ(Result.Value, std::optional<bool>(true));
    EXPECT_EQ(LiveSteps(), 0U);
}

TEST_F(OnboardingFlow, AScriptedPlayerGoesThroughEveryStepAndTheStepsAreToldInOrder)
{
    Native.Request.Ready = true;
    std::vector<std::string> told;
    AbiOnboardingStep* latest = nullptr;
    // The handler captures told and latest by reference. The subscription is declared after them,
    // so it is destroyed before they are.
    auto subscription = Ruvadi::Core::StaticCh<EvtAbiOnboardingStepShown>::Subscribe(
        [&](const EvtAbiOnboardingStepShown& e)
        {
            told.emplace_back(e.Step->StepName());
            latest = e.Step;
        });
    Start();
    Answer(false, ConsentStatus::UNKNOWN);
    ASSERT_NE(latest, nullptr);
    latest->ChooseAsPlayer(true); // the introduction: continue
    Step(5);
    // One choice takes the count from one to three: the permission step is announced too, but the
    // granted dialog finishes it at once, and latest now points to the discoverability step.
    ASSERT_EQ(told.size(), 3U);
    latest->ChooseAsPlayer(false); // discoverable off, then continue
    Stored(P::SetAccountSettingsOutProto::Types::Result::SUCCESS);
    EXPECT_EQ(told, (std::vector<std::string>{"introduction", "permission", "discoverability"}));
    ASSERT_EQ(Account.Sent.size(), 1U);
    EXPECT_EQ(Account.Sent[0].VisibleInAbi, std::optional<bool>(false));
    // Turning discoverability off is an answer, not a refusal of the onboarding, so the run still
    // ends with true.
    EXPECT_EQ(Result.Value, std::optional<bool>(true));
}

// Besides the introduction only the phone step applies: the permission is there, the consent is
// known, and the last argument of Answer leaves the phone tutorial out.
TEST_F(OnboardingFlow, AnAccountWithoutANumberIsAskedForOneLast)
{
    Native.Request.Ready = true;
    // Replaces the account with a number that SetUp put there, before Start lets a step look at
    // it.
    Pelvo.Account.Ready = AccountWith({});
    Pelvo.Settings.Ready = Countries({Country("United States", "", "1", "us")});
    Pelvo.Sms.Ready = SmsReply(P::SendSmsVerificationCodeResponse::Types::Status::SUCCESS);
    Pelvo.Update.Ready = UpdateReply(P::UpdatePhoneNumberResponse::Types::Status::SUCCESS);
    std::vector<std::string> told;
    AbiOnboardingStep* latest = nullptr;
    auto subscription = Ruvadi::Core::StaticCh<EvtAbiOnboardingStepShown>::Subscribe(
        [&](const EvtAbiOnboardingStepShown& e)
        {
            told.emplace_back(e.Step->StepName());
            latest = e.Step;
        });
    Start();
    Answer(true, ConsentStatus::OPT_IN, {Tutorial::ADDRESS_BOOK_DISCOVERABILITY}, false);
    Step(5);
    EXPECT_EQ(told, (std::vector<std::string>{"introduction"}));
    latest->ChooseAsPlayer(true);
    Step(5);
    ASSERT_EQ(told, (std::vector<std::string>{"introduction", "phone"}));
    auto* phone = dynamic_cast<Internal::PhoneNumberOnboardingStep*>(latest);
    ASSERT_NE(phone, nullptr);
    // The streamed text is evaluated only when the assertion fails, that is when Error is not
    // null, so what() is not called on a null pointer.
    ASSERT_EQ(Result.Error, nullptr) << Result.Error->what();
    ASSERT_NE(phone->Flow()->CurrentInputPhoneNumberGui(), nullptr);
    phone->Flow()->CurrentInputPhoneNumberGui()->SubmitAsPlayer("5550100");
    Step(5);
    ASSERT_NE(phone->Flow()->CurrentInputVerificationCodeGui(), nullptr);
    phone->Flow()->CurrentInputVerificationCodeGui()->TypeAsPlayer("123456");
    // Forty frames instead of the usual five leave room for everything that follows the code, up
    // to the end of the run.
    Step(40);
    EXPECT_EQ(Result.Value, std::optional<bool>(true));
    // Recorded holds what CompleteTutorials was called with, not the list that Answer gave, so
    // this entry comes from the run itself.
    EXPECT_EQ(Onboarding.Recorded, (std::vector<Tutorial>{Tutorial::ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION}));
    EXPECT_FALSE(Blocked());
}

// The introduction is not shown on its own: with the permission there, OPT_IN and the phone
// tutorial done, no other step applies, and the run ends with true without a press.
TEST_F(OnboardingFlow, OnlyTheIntroductionApplyingShowsNothingAndSucceeds)
{
    Start();
    Answer(true, ConsentStatus::OPT_IN);
    EXPECT_EQ(Result.Value, std::optional<bool>(true));
    EXPECT_EQ(Shown<Internal::NewUserInitialOnboardingGuiController>(), nullptr);
    EXPECT_EQ(LiveSteps(), 0U);
}

TEST_F(OnboardingFlow, WithoutAHelpLinkTheIntroductionHidesLearnMore)
{
    AppInfo.AbiHelpArticleLink.clear();
    // SetUp already initialized the manager with a link, so it is initialized again with the
    // cleared one before the run starts.
    Manager->Initialize(Locator, &Modals->GetTransform(), true, AppInfo);
    Start();
    Answer(false, ConsentStatus::UNKNOWN);
    auto* intro = Shown<Internal::NewUserInitialOnboardingGuiController>();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->GetFields().LearnMoreObject, nullptr);
    EXPECT_FALSE(intro->GetFields().LearnMoreObject->ActiveSelf());
}

TEST_F(OnboardingFlow, AnEarlierUserSeesTheEarlierUserIntroduction)
{
    Start();
    // The completed discoverability tutorial marks the earlier user. The consent is still unknown,
    // so the discoverability step applies and there is something to introduce.
    Answer(true, ConsentStatus::UNKNOWN, {Tutorial::ADDRESS_BOOK_DISCOVERABILITY});
    EXPECT_EQ(Shown<Internal::NewUserInitialOnboardingGuiController>(), nullptr);
    EXPECT_NE(Shown<Internal::V1UserInitialOnboardingGuiController>(), nullptr);
}

TEST_F(OnboardingFlow, DecliningTheFirstShownStepEndsFalseAfterItsCloseAndShowsNoMore)
{
    Start();
    Answer(false, ConsentStatus::UNKNOWN);
    auto* intro = Shown<Internal::NewUserInitialOnboardingGuiController>();
    ASSERT_NE(intro, nullptr);
    intro->OnCancel();
    EXPECT_FALSE(Result.Completed()); // the close transition plays first
    Step(5);
    EXPECT_EQ(Result.Value, std::optional<bool>(false));
    // The first refusal ends the whole run: the permission step is not reached, so the system
    // dialog is not requested.
    EXPECT_EQ(Native.Request.Asked, 0);
    EXPECT_EQ(Shown<DiscoverabilityOnboardingStep>(), nullptr);
    EXPECT_EQ(LiveSteps(), 0U);
}

TEST_F(OnboardingFlow, AFailedQuestionFailsTheSequenceBeforeAnythingShows)
{
    Start();
    // One question fails while the other two are answered normally, so the run has all its replies
    // and still has to end with the failed question's own message.
    Native.Permission.Fail("no phone");
    P::AccountSettingsProto settings;
    Account.Settings.Give(settings);
    Onboarding.Completed.Give({});
    Step();
    ASSERT_NE(Result.Error, nullptr);
    EXPECT_STREQ(Result.Error->what(), "no phone");
    EXPECT_EQ(LiveSteps(), 0U);
}

TEST_F(OnboardingFlow, AnEmptySequenceSucceedsWithAWarning)
{
    // Replaces the sequence from SetUp. No Answer follows Start, because without steps there is no
    // reply to wait for and the run completes within the call.
    Manager->SetOnboardingSequence(std::make_shared<Internal::AbiOnboardingSequenceData>());
    Start();
    EXPECT_EQ(Result.Value, std::optional<bool>(true));
    EXPECT_EQ(PlatformLines("Passing in an empty list of onboarding steps. Completing sequence successfully"), 1);
}

TEST_F(OnboardingFlow, AManagerDestroyedMidwayFailsAsCancelledAndTakesItsSteps)
{
    Start();
    Answer(false, ConsentStatus::UNKNOWN);
    // Only the manager component is destroyed, not Modals, under which the steps live, so
    // LiveSteps reaches zero only if the manager takes its steps along. The open future has to
    // fail rather than stay open.
    Runtime->Destroy(*Manager);
    Step();
    ASSERT_NE(Result.Error, nullptr);
    EXPECT_TRUE(Promises::IsCancellation(Result.Error));
    EXPECT_EQ(LiveSteps(), 0U);
}

// Runs the permission step without the manager, so its end lands in StepResult and no other step
// takes part. The base set-up still builds the manager, but these tests do not start it.
class PermissionStep : public OnboardingFlow
{
protected:
    // A permission step alone, shown as the manager would show it.
    PermissionOnboardingStep& Make()
    {
        auto& object =
            Internal::AbiScreenTemplates::PermissionOnboardingStep()->Instantiate(*Runtime, &Modals->GetTransform());
        auto* step = object.GetComponent<PermissionOnboardingStep>();
        // Make returns a reference, and gtest's ASSERT macros work only in functions returning
        // void, hence EXPECT.
        EXPECT_NE(step, nullptr);
        Internal::AbiOnboardingParams params{.CurrentAppInfo = AppInfo, .ShouldShowInitialOnboarding = true};
        step->Initialize(Locator, params);
        return *step;
    }
    // A second run after the system dialog was denied once: the step asks for the version of its instructions.
    PermissionOnboardingStep& SecondRunAfterADenial()
    {
        // Ready is an optional, so false means a dialog that denies at once, not one without an
        // answer. The first run therefore ends inside ShowIt.
        Native.Request.Ready = false;
        ShowIt(Make());
        // A new step object holds nothing from the first one, so the denial has to be remembered
        // outside the steps. The returned step waits for the version with input blocked until the
        // test gives or fails Native.Version.
        auto& step = Make();
        // Cleared so that the first run's false is not taken for the end of the second.
        StepResult = {};
        ShowIt(step);
        return step;
    }
    // The content's files by key, as the boot registers them for the pictures.
    void RegisterContentFiles()
    {
        // Needed before a picture is loaded, so tests call this before they make their steps.
        // Success is judged by the error text, not by the return value.
        std::string error;
        (void)Ruvadi::Engine::LayoutContent::RegisterFolder(Runtime->Content(), Runtime->App().ContentPath, &error,
                                                            Ruvadi::Engine::ContentFolder::Keys::AlsoWithoutExtension);
        ASSERT_EQ(error, "");
    }
    void ShowIt(PermissionOnboardingStep& step)
    {
        step.Show()
            .OnSucceeded([this](bool value) { StepResult.Value = value; })
            .OnFailed([this](const Promises::ExceptionPtr& error) { StepResult.Error = error; })
            .Dispose();
    }
    Outcome StepResult;
};

TEST_F(PermissionStep, IsNotShownWhenThePermissionIsThere)
{
    auto& step = Make();
    Native.Permission.Ready = true;
    // Empty means no answer yet, so the check below fails for a missing answer as well as for a
    // wrong one. With Ready set the future completes without a frame.
    std::optional<bool> applies;
    step.ShouldBeShown().OnSucceeded([&](bool shown) { applies = shown; }).Dispose();
    EXPECT_EQ(applies, std::optional<bool>(false));
}

TEST_F(PermissionStep, DeniedEndsFalseThenTheNextRunShowsTheInstructionsForTheVersion)
{
    Native.Request.Ready = false;
    ShowIt(Make());
    EXPECT_EQ(StepResult.Value, std::optional<bool>(false));
    // The next run: the system would not ask again.
    auto& second = Make();
    StepResult = {};
    ShowIt(second);
    // Still one: the second run asks for the version instead of asking the system again.
    EXPECT_EQ(Native.Request.Asked, 1);
    EXPECT_TRUE(Blocked());
    Native.Version.Give("30"); // no range holds 30: the default entry's four instructions
    EXPECT_FALSE(Blocked());
    Step(3);
    EXPECT_EQ(second.InstructionCount(), 4U);
    EXPECT_EQ(second.CurrentState(), GuiFrameworkCommon::TransitionState::OpenComplete);
    // Showing the instructions does not end the step; it now waits for the player.
    EXPECT_FALSE(StepResult.Completed());
}

// Version 25 lies in a range with three instructions of its own, against the default entry's four
// for version 30. The rows are made while the reply is given, so counting needs no frame.
TEST_F(PermissionStep, TheVersionRangeSelectsItsOwnInstructions)
{
    auto& second = SecondRunAfterADenial();
    Native.Version.Give("25");
    EXPECT_EQ(second.InstructionCount(), 3U);
}

TEST_F(PermissionStep, EachInstructionShowsItsOwnPicture)
{
    RegisterContentFiles();
    auto& second = SecondRunAfterADenial();
    Native.Version.Give("25");
    Step(5); // the pictures load from the content
    std::vector<std::string> shown;
    // Collects the pictures of active objects in the order the search finds them, so the
    // comparison below checks the order as well as the keys.
    for (auto* picture :
         second.Owner().GetComponentsInChildren<Internal::ContentPicture>(Ruvadi::Engine::IncludeInactive::No))
    {
        const auto* image = picture->Owner().GetComponent<Ruvadi::Engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->Enabled()) << picture->Key();
        EXPECT_NE(image->GetSprite(), nullptr) << picture->Key();
        shown.push_back(picture->Key());
    }
    // The range's three instructions, in their order, from the content's list.
    const auto* instructions = PermissionList->GetAndroidInstructions(Internal::PermissionType::READ_CONTACTS, 25);
    ASSERT_NE(instructions, nullptr);
    std::vector<std::string> listed;
    for (const auto& instruction : *instructions)
        listed.push_back(instruction.InstructionSprite);
    EXPECT_EQ(shown, listed);
    EXPECT_EQ(shown.size(), 3U);
}

TEST_F(PermissionStep, AnInstructionWithoutAPictureKeepsItsTextAloneAndABadKeyDrawsNothing)
{
    const auto instruction = Internal::AbiScreenTemplates::ManualPermissionInstruction();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},                                     // no picture authored: the image leaves the row
        {"contacts/NoSuchInstructionPicture.png", true}, // a key the content lacks: the row keeps its room, blank
    };
    RegisterContentFiles();
    for (const auto& [key, active] : cases)
    {
        auto& row = instruction->Instantiate(*Runtime, &Modals->GetTransform());
        auto* widget = row.GetComponent<Internal::ManualPermissionInstructionWidget>();
        ASSERT_NE(widget, nullptr);
        widget->Initialize(Locator, key, "abi_permission_manual_step_contacts", {"Valorgrid"});
        Step(5);
        // The search includes inactive objects because the first case switches the image's object
        // off. In both cases the image is disabled and has no sprite; the difference is whether
        // its object stays active and keeps its room.
        auto* image = row.GetComponentInChildren<Ruvadi::Engine::Image>(Ruvadi::Engine::IncludeInactive::Yes);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Owner().ActiveSelf(), active) << key;
        EXPECT_EQ(image->GetSprite(), nullptr) << key;
        EXPECT_FALSE(image->Enabled()) << key;
    }
    // The key that does not load is reported once, although several frames pass after its row is
    // made.
    EXPECT_EQ(PlatformLines("The instruction picture contacts/NoSuchInstructionPicture.png does not load"), 1);
}

TEST_F(PermissionStep, ChecksAgainOnlyAfterTheAppRegainedTheFocusAndTheDelay)
{
    auto& step = SecondRunAfterADenial();
    Native.Version.Give("30");
    Step(3);
    step.Confirm();
    EXPECT_EQ(Native.SettingsOpened, 1);
    EXPECT_TRUE(Blocked());
    // Taken as a starting count, because earlier parts of the run may have asked too.
    const int askedBefore = Native.Permission.Asked;
    Step(3); // 0.3 s: the old fixed delay would have checked by now
    EXPECT_EQ(Native.Permission.Asked, askedBefore);
    // Plays the settings screen coming to the front, since the scripted OpenAppSettings only
    // counts. Ten frames, one second at 0.1 s each, must bring no check while the focus is away;
    // three frames after its return bring exactly one.
    Runtime->SetFocused(false);
    Step(10);
    EXPECT_EQ(Native.Permission.Asked, askedBefore);
    Runtime->SetFocused(true);
    Step(3);
    EXPECT_EQ(Native.Permission.Asked, askedBefore + 1);
    Native.Permission.Give(false); // still denied in the settings
    EXPECT_EQ(StepResult.Value, std::optional<bool>(false));
    EXPECT_FALSE(Blocked());
}

TEST_F(PermissionStep, SettingsThatNeverTookTheFocusAreCheckedAfterAWhile)
{
    auto& step = SecondRunAfterADenial();
    Native.Version.Give("30");
    step.Confirm();
    // The focus does not change here, so only the time limit can start the check. The cast drops
    // any fraction of a frame, and five more frames carry the clock past the limit.
    Step(static_cast<int>(PermissionOnboardingStep::kSettingsNotOpenedSeconds / kFrameSeconds) + 5);
    // Give reaches only a question already asked, so the true result also proves that the step had
    // checked by now.
    Native.Permission.Give(true);
    EXPECT_EQ(StepResult.Value, std::optional<bool>(true));
    EXPECT_FALSE(Blocked());
}

TEST_F(PermissionStep, ALostVersionReplyUnblocksInputAndFailsTheStep)
{
    auto& step = SecondRunAfterADenial();
    EXPECT_TRUE(Blocked());
    // Without a version there is nothing to choose instructions by, so no rows exist yet. A failed
    // reply must end the step and also release the input block, or the player could press nothing.
    EXPECT_EQ(step.InstructionCount(), 0U);
    Native.Version.Fail("timed out");
    EXPECT_FALSE(Blocked());
    ASSERT_NE(StepResult.Error, nullptr);
    EXPECT_STREQ(StepResult.Error->what(), "timed out");
}

TEST_F(PermissionStep, AStepThatGoesWhileWaitingUnblocksInput)
{
    auto& step = SecondRunAfterADenial();
    EXPECT_TRUE(Blocked());
    // The step goes while its question is still held, so its going has to release the block; the
    // reply that would otherwise do so may never come.
    Runtime->Destroy(step.Owner());
    Step();
    EXPECT_FALSE(Blocked());
    Native.Version.Give("30"); // the late reply finds nothing to do
    EXPECT_FALSE(Blocked());
}

// Runs the discoverability step without the manager. Each test attaches its own handlers to Show,
// so StepResult holds only the kind of end that the test listens for.
class DiscoverabilityStep : public OnboardingFlow
{
protected:
    DiscoverabilityOnboardingStep& Make()
    {
        auto& object = Internal::AbiScreenTemplates::DiscoverabilityOnboardingStep()->Instantiate(
            *Runtime, &Modals->GetTransform());
        auto* step = object.GetComponent<DiscoverabilityOnboardingStep>();
        EXPECT_NE(step, nullptr);
        step->Initialize(Locator, {.CurrentAppInfo = AppInfo, .ShouldShowInitialOnboarding = true});
        return *step;
    }
    Outcome StepResult;
};

TEST_F(DiscoverabilityStep, OffStoresOptOutContinuesAndNotifiesNobody)
{
    auto& step = Make();
    step.Show().OnSucceeded([this](bool value) { StepResult.Value = value; }).Dispose();
    // Set before the press, because the update sent by OnContinue carries the toggle's state. Left
    // alone the toggle is on, as the full run shows by sending true.
    step.GetFields().DiscoverableToggle.Get()->SetIsOn(false);
    step.OnContinue();
    Stored(P::SetAccountSettingsOutProto::Types::Result::SUCCESS);
    ASSERT_EQ(Account.Sent.size(), 1U);
    EXPECT_EQ(Account.Sent[0].VisibleInAbi, std::optional<bool>(false));
    EXPECT_EQ(StepResult.Value, std::optional<bool>(true));
    EXPECT_EQ(Social.NotifyCalls, 0);
}

TEST_F(DiscoverabilityStep, ARefusedUpdateFailsWithTheResultsName)
{
    auto& step = Make();
    step.Show().OnFailed([this](const Promises::ExceptionPtr& error) { StepResult.Error = error; }).Dispose();
    step.OnContinue();
    step.OnContinue(); // a second press while the first is on its way sends nothing more
    // The request itself succeeds and the refusal is only a value in the reply, which the step has
    // to turn into a failure of its own.
    Stored(P::SetAccountSettingsOutProto::Types::Result::ERROR_UNKNOWN);
    EXPECT_EQ(Account.Sent.size(), 1U);
    ASSERT_NE(StepResult.Error, nullptr);
    EXPECT_STREQ(StepResult.Error->what(), "Failed to set account settings with result ERROR_UNKNOWN");
    EXPECT_FALSE(Blocked());
}

TEST_F(DiscoverabilityStep, ASecondShowFailsAndTheLinkOpensSafely)
{
    auto& step = Make();
    // Left unanswered, so its promise is still open when Show is called again; the second call
    // then fails at once.
    step.Show().Dispose();
    std::string failure;
    step.Show().OnFailed([&](const Promises::ExceptionPtr& error) { failure = error->what(); }).Dispose();
    EXPECT_EQ(failure,
              "Discoverability onboarding promise non null when starting flow. This would cause memory leaks.");
    // The link from SetUp has no scheme, and the opener receives it with http in front.
    step.OnClickLearnMore();
    EXPECT_EQ(Runtime->Extension<Ruvadi::Engine::UrlOpener>().Opened(),
              (std::vector<std::string>{"http://support.example.com/contacts"}));
}

TEST_F(DiscoverabilityStep, IsShownOnlyWhileTheConsentIsUnknown)
{
    for (const auto& [consent, expected] :
         {std::pair{ConsentStatus::UNKNOWN, true}, std::pair{ConsentStatus::OPT_IN, false},
          std::pair{ConsentStatus::OPT_OUT, false}})
    {
        auto& step = Make();
        P::AccountSettingsProto settings;
        settings.ContactListConsent = consent;
        // Set anew in each pass for a fresh step, so each consent value is judged on its own:
        // UNKNOWN gives true, either decision gives false.
        Account.Settings.Ready = settings;
        std::optional<bool> applies;
        step.ShouldBeShown().OnSucceeded([&](bool shown) { applies = shown; }).Dispose();
        EXPECT_EQ(applies, std::optional<bool>(expected));
    }
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
