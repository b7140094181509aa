/*
 * Plays both the player and the server against the phone-number screens, the flow that chains them
 * and the onboarding step that starts the flow. Replies are scripted in two ways: a value put in
 * `Ready` beforehand answers a request when it is made, while `Give` and `Fail` answer one that is
 * already waiting. Time passes by `Step`, so whatever depends on an opening, a closing or a
 * countdown is checked after enough frames. The fixtures build on each other, from a single screen
 * to the flow and then the step, and share the scene, the scripted services and the blocker count.
 * That count has to be back at zero once nothing is pending.
 */
#include "contacts/import/CountryPhoneCodePicker.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/PhoneNumberOnboardingStep.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/PhoneScreenTemplates.h"
#include "contacts/import/SelectCountryPhoneCodeCell.h"
#include "contacts/import/VerificationCodeBox.h"
#include "contacts/import/VerificationConfirmationGuiController.h"
#include "contacts/import/tests/PhoneTestKit.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "login/gui/GuiTransition.h"
#include "login/gui/LocalizedText.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using GuiFrameworkCommon::TransitionState;
using Internal::CountryPickerAnimState;
using Internal::InputPhoneNumberGuiController;
using Internal::InputVerificationCodeGuiController;
using Internal::MaskedPhoneNumberInfo;
using Internal::PhoneNumberFlowType;
using Internal::PhoneNumberVerificationFlow;
using Internal::PhoneScreenTemplates;
using SmsStatus = P::SendSmsVerificationCodeResponse::Types::Status;
using UpdateStatus = P::UpdatePhoneNumberResponse::Types::Status;
using TutorialType = SocialClientApis::IOnboardingService::TutorialType;

// Creates single screens without the flow and records what their callbacks hand back. GoogleTest
// makes a new fixture object for each test, so the records below start empty every time.
class PhoneScreens : public PhoneScene
{
protected:
    void SetUp() override
    {
        PhoneScene::SetUp();
        // The reply order (United States, Thailand, Netherlands) is neither alphabetical nor the
        // order shown, and the codes mix upper and lower case. A test can therefore tell sorting
        // and case-insensitive matching from a list that is merely passed through.
        Pelvo.Settings.Ready =
            Countries({Country("United States", "", "1", "us"), Country("Thailand", "\u0E44\u0E17\u0E22", "66", "TH"),
                       Country("Netherlands", "Nederland", "31", "nl")});
    }
    // A number screen alone, initialized with callbacks that record what it hands back.
    InputPhoneNumberGuiController& NumberScreen(PhoneNumberFlowType type = PhoneNumberFlowType::NewNumberFlow)
    {
        // The screen is made from its template under the modal parent, then initialized, then
        // opened. The country list must be scripted before this call, because the screen asks for
        // it by the time the opening frames have run.
        auto& object = PhoneScreenTemplates::InputPhoneNumber()->Instantiate(*Runtime, &Modals->GetTransform());
        auto* screen = object.GetComponent<InputPhoneNumberGuiController>();
        // ASSERT_NE cannot stand here: it expands to a plain return, which does not compile in a
        // function that returns a value.
        EXPECT_NE(screen, nullptr);
        screen->Initialize(
            Locator, true,
            [this](const P::PhoneNumberCountryProto& country, const std::string& raw)
            { Submitted.emplace_back(country.CountryCode, raw); },
            [this] { ++Declined; }, [this](Promises::ExceptionPtr error) { Errors_.push_back(error->what()); }, type,
            std::nullopt);
        screen->Open();
        // Five frames are enough for the opening to finish and for a list in `Ready` to fill the
        // picker.
        Step(5);
        return *screen;
    }
    // Makes a code screen for a fixed number. Complete codes go to `Codes` and accepted resend
    // presses to `Resends`; the last callback does nothing.
    InputVerificationCodeGuiController& CodeScreen()
    {
        auto& object = PhoneScreenTemplates::InputVerificationCode()->Instantiate(*Runtime, &Modals->GetTransform());
        auto* screen = object.GetComponent<InputVerificationCodeGuiController>();
        EXPECT_NE(screen, nullptr);
        screen->Initialize(
            Locator, "+665550100", [this](const std::string& code) { Codes.push_back(code); }, [this] { ++Resends; },
            [] {});
        screen->Open();
        Step(5);
        return *screen;
    }
    static std::vector<std::string> BoxTexts(const InputVerificationCodeGuiController& screen)
    {
        std::vector<std::string> texts;
        for (const auto& box : screen.GetFields().VerificationCodeBoxes)
            texts.push_back(box.Get()->CodeText());
        return texts;
    }
    // Gives the index of the first highlighted box, which is where the next digit goes: 2 after
    // two digits. The result is -1 when no box is highlighted.
    static int ActiveBox(const InputVerificationCodeGuiController& screen)
    {
        const auto& boxes = screen.GetFields().VerificationCodeBoxes;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].Get()->IsActive())
                return static_cast<int>(i);
        return -1;
    }

    // Pairs of country code and number, the number exactly as it was typed, without the country's
    // phone code.
    std::vector<std::pair<std::string, std::string>> Submitted;
    int Declined = 0;
    // Messages in the order they arrived, so `back()` is the latest.
    std::vector<std::string> Errors_;
    std::vector<std::string> Codes;
    int Resends = 0;
};

TEST_F(PhoneScreens, TheDeviceCountryComesFirstWithItsSeparatorAndIsSelected)
{
    auto& screen = NumberScreen();
    auto cells = screen.Picker()->Cells();
    ASSERT_EQ(cells.size(), 3u);
    // The device says "th", the server "TH": the same country, put before the alphabetical rest.
    EXPECT_EQ(cells[0]->CountryPhoneCode(), "+66");
    EXPECT_TRUE(cells[0]->IsSeparatorShown());
    EXPECT_TRUE(cells[0]->IsSelected());
    // The rest is sorted by the English name, so the Netherlands comes before the United States
    // although the reply has them the other way round. A localized name, if there is one, follows
    // in brackets.
    EXPECT_EQ(cells[1]->CountryName(), "Netherlands (Nederland)");
    EXPECT_EQ(cells[2]->CountryName(), "United States");
    EXPECT_FALSE(cells[1]->IsSeparatorShown());
    EXPECT_FALSE(cells[1]->IsSelected());
    ASSERT_NE(screen.Picker()->GetSelectedCountryPhoneInfo(), nullptr);
    EXPECT_EQ(screen.Picker()->GetSelectedCountryPhoneInfo()->CountryCode, "TH");
    EXPECT_EQ(screen.Picker()->GetFields().CountryPhoneCodeText.Get()->GetText(), "+66");
    // The blocker raised for the country request is down again once the list has arrived.
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(PhoneScreens, ADeviceCountryNotListedKeepsTheAlphabeticalOrderWithoutSeparator)
{
    // The locale is replaced before the screen is made, since the picker orders its rows while the
    // screen opens. The code "jp" matches none of the three countries, so the first row in
    // alphabetical order, the Netherlands, is preselected.
    MockLocaleServiceSettings elsewhere;
    elsewhere.CountryCode = "jp";
    *Locale = MockLocaleService(elsewhere);
    auto& screen = NumberScreen();
    auto cells = screen.Picker()->Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->CountryName(), "Netherlands (Nederland)");
    EXPECT_FALSE(cells[0]->IsSeparatorShown());
    EXPECT_TRUE(cells[0]->IsSelected());
}

TEST_F(PhoneScreens, TwoShowPressesDuringTheOpeningOpenTheListOnce)
{
    auto* picker = NumberScreen().Picker();
    EXPECT_EQ(picker->AnimState(), CountryPickerAnimState::Hidden);
    // The tap targets that close the list are inactive while it is hidden and active once it
    // shows.
    EXPECT_FALSE(picker->GetFields().HideTapTargets.front()->ActiveSelf());
    picker->ShowCountryPhoneCodePicker();
    picker->ShowCountryPhoneCodePicker();
    picker->HideCountryPhoneCodePicker(); // dropped too: the list is still animating
    EXPECT_EQ(picker->AnimState(), CountryPickerAnimState::Animating);
    // Had the second press restarted the opening or the hide been queued, the list would not
    // necessarily rest at Showing with full alpha after these frames.
    Step(5);
    EXPECT_EQ(picker->AnimState(), CountryPickerAnimState::Showing);
    EXPECT_FLOAT_EQ(picker->GetFields().CountryPhoneCodePickerCanvasGroup.Get()->Alpha(), 1.0f);
    EXPECT_TRUE(picker->GetFields().HideTapTargets.front()->ActiveSelf());
}

TEST_F(PhoneScreens, ChoosingARowWhileTheListShowsSelectsItAndClosesTheList)
{
    auto* picker = NumberScreen().Picker();
    picker->ShowCountryPhoneCodePicker();
    Step(5);
    auto cells = picker->Cells();
    // The rows are Thailand, Netherlands, United States, so index 2 is the "us" entry.
    cells[2]->Select();
    // The selection and the code text change at once, before a frame of the closing animation has
    // run.
    EXPECT_EQ(picker->GetSelectedCountryPhoneInfo()->CountryCode, "us");
    EXPECT_EQ(picker->GetFields().CountryPhoneCodeText.Get()->GetText(), "+1");
    // Selection is exclusive: choosing a row takes the mark off the preselected one.
    EXPECT_FALSE(cells[0]->IsSelected());
    Step(5);
    EXPECT_EQ(picker->AnimState(), CountryPickerAnimState::Hidden);
    EXPECT_FLOAT_EQ(picker->GetFields().CountryPhoneCodePickerCanvasGroup.Get()->Alpha(), 0.0f);
}

TEST_F(PhoneScreens, AnEmptyCountryListFailsThePickerAndReachesTheScreensErrorCallback)
{
    Pelvo.Settings.Ready = Countries({});
    auto& screen = NumberScreen();
    // The comparison with a whole vector also proves that the error is reported once, not once by
    // the picker and again by the screen.
    EXPECT_EQ(Errors_, (std::vector<std::string>{Internal::CountryPhoneCodePicker::kEmptyListMessage}));
    EXPECT_EQ(screen.Picker()->GetSelectedCountryPhoneInfo(), nullptr);
    // Submitting without a selected country goes to the error callback with a message of its own,
    // and the submit callback is not called.
    screen.OnSubmitWithInfo();
    EXPECT_EQ(Errors_.back(), InputPhoneNumberGuiController::kNoCountryMessage);
    EXPECT_TRUE(Submitted.empty());
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(PhoneScreens, ANumberScreenGoneWhileItsCountriesAreOnTheirWayLowersTheBlocker)
{
    // Without a `Ready` value the request stays unanswered, so the blocker is still up after the
    // opening frames.
    Pelvo.Settings.Ready.reset();
    auto& screen = NumberScreen();
    EXPECT_EQ(BlockCount(), 1);
    Runtime->Destroy(screen.Owner());
    Step();
    EXPECT_EQ(BlockCount(), 0);
    // The reply comes after its screen is gone. It must not lower the blocker a second time, which
    // would upset the count for other users of it, and it must not reach the error callback of the
    // dead screen.
    Pelvo.Settings.Give(Countries({Country("United States", "", "1", "us")}));
    Step();
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_TRUE(Errors_.empty());
}

TEST_F(PhoneScreens, TheConfirmButtonIsEnabledExactlyWhileTheNumberIsNotEmpty)
{
    auto& screen = NumberScreen();
    EXPECT_FALSE(screen.IsConfirmInteractable());
    auto* input = screen.GetFields().PhoneNumberInput.Get();
    // One character is enough to enable the button; neither length nor format is checked here.
    // Emptying the field disables it again.
    input->SetText("5");
    EXPECT_TRUE(screen.IsConfirmInteractable());
    input->SetText("");
    EXPECT_FALSE(screen.IsConfirmInteractable());
    screen.SubmitAsPlayer("555 0100");
    // The number comes back with its space, next to the preselected country. Putting the phone
    // code in front is left to the flow.
    EXPECT_EQ(Submitted, (std::vector<std::pair<std::string, std::string>>{{"TH", "555 0100"}}));
}

TEST_F(PhoneScreens, TheDescriptionFollowsTheFlowType)
{
    auto& object = PhoneScreenTemplates::ExistingPhoneNumber()->Instantiate(*Runtime, &Modals->GetTransform());
    auto* screen = object.GetComponent<InputPhoneNumberGuiController>();
    ASSERT_NE(screen, nullptr);
    // Initialize sets the description by itself: the checks below run without Open or a frame. The
    // masked number is the last argument and ends up inside the localized text.
    screen->Initialize(Locator, true, {}, {}, {}, PhoneNumberFlowType::ExistingNumberFlow, "***0100");
    const auto* description = screen->GetFields().DescriptionText.Get();
    EXPECT_EQ(description->Key(), InputPhoneNumberGuiController::ExistingDescKey);
    EXPECT_NE(description->GetText()->GetText().find("***0100"), std::string::npos);

    // SkipFlow has no description of its own. The screen falls back to the first-time text and
    // logs one line instead of failing.
    auto& unexpected = NumberScreen(PhoneNumberFlowType::SkipFlow);
    EXPECT_EQ(unexpected.GetFields().DescriptionText.Get()->Key(), InputPhoneNumberGuiController::FirstTimeDescKey);
    EXPECT_EQ(PlatformLines("Submitting number for unexpected flow type SkipFlow"), 1);
}

TEST_F(PhoneScreens, ALongCodeIsUsedOnceAndACodeIsNotSentAgainUntilTheInputChanges)
{
    auto& screen = CodeScreen();
    EXPECT_EQ(ActiveBox(screen), 0);
    // Eight digits for six boxes: the surplus 7 and 8 are cut off, and filling the last box sends
    // "123456" without a confirm press.
    screen.TypeAsPlayer("12345678");
    EXPECT_EQ(Codes, (std::vector<std::string>{"123456"}));
    EXPECT_EQ(BoxTexts(screen), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // A held key or the same paste again: the boxes show the same code, nothing is sent.
    screen.TypeAsPlayer("1234567777");
    screen.TypeAsPlayer("123456");
    EXPECT_EQ(Codes.size(), 1u);
    EXPECT_EQ(screen.GetFields().InvisibleInputField.Get()->GetText(), "123456");
    // Cleared: the first box is highlighted again and a code typed anew is sent.
    screen.ClearVerificationBoxes();
    EXPECT_EQ(BoxTexts(screen), (std::vector<std::string>(6, "")));
    EXPECT_EQ(ActiveBox(screen), 0);
    // Eight characters but six digits: the spaces are dropped before the length is counted, so the
    // whole code survives and is sent.
    screen.TypeAsPlayer("65 43 21");
    EXPECT_EQ(Codes, (std::vector<std::string>{"123456", "654321"}));
}

TEST_F(PhoneScreens, OnlyDigitsReachTheBoxes)
{
    auto& screen = CodeScreen();
    // The letter takes no box: two digits fill boxes 0 and 1, and the highlight moves to index 2.
    screen.TypeAsPlayer("1a2");
    EXPECT_EQ(screen.CurrentInputCode(), "12");
    EXPECT_EQ(ActiveBox(screen), 2);
    auto* input = screen.GetFields().InvisibleInputField.Get();
    // Here the characters go through the input field one at a time, as from a keyboard, so the
    // filter is shown to work for single keys as well as for a whole text.
    input->ActivateInputField();
    input->Type(U'x');
    input->Type(U'3');
    EXPECT_EQ(screen.CurrentInputCode(), "123");
    // With three of six boxes filled the code is incomplete and is not handed on.
    EXPECT_TRUE(Codes.empty());
}

TEST_F(PhoneScreens, ResendRestsForItsSecondsAfterEachPress)
{
    auto& screen = CodeScreen();
    EXPECT_TRUE(screen.IsResendInteractable());
    screen.OnResend();
    screen.OnResend(); // resting: not sent
    EXPECT_EQ(Resends, 1);
    EXPECT_FALSE(screen.IsResendInteractable());
    // The rest is counted in frames and checked two frames before and one frame after its computed
    // end, so rounding in the division cannot decide the test. If the division gave 300, the
    // checks would fall at frames 298 and 301.
    const auto frames = static_cast<int>(screen.GetFields().SecondsBetweenResend / kFrameSeconds);
    Step(frames - 2);
    EXPECT_FALSE(screen.IsResendInteractable());
    Step(3);
    EXPECT_TRUE(screen.IsResendInteractable());
    // The rest is over, so this press counts again and brings the total to 2.
    screen.OnResend();
    EXPECT_EQ(Resends, 2);
}

TEST_F(PhoneScreens, TheConfirmationCallsBackAboutTwoPointSixSecondsAfterItsOpen)
{
    auto& object = PhoneScreenTemplates::VerificationConfirmation()->Instantiate(*Runtime, &Modals->GetTransform());
    auto* screen = object.GetComponent<Internal::VerificationConfirmationGuiController>();
    ASSERT_NE(screen, nullptr);
    int finished = 0;
    // The counter is captured by reference, which works because it lives in the test body as long
    // as the frames below are run.
    screen->Initialize(Locator, [&] { ++finished; });
    screen->Open();
    // The countdown is measured from the completed opening, so the loop waits for that state
    // instead of assuming how many frames the transition takes.
    while (screen->CurrentState() != TransitionState::OpenComplete)
        Step();
    Step(2);
    EXPECT_TRUE(screen->HasPlayedStar());
    Step(23); // 2.5 s of the star, less a frame
    EXPECT_EQ(finished, 0);
    // This brings the total to 27 frames after the opening was complete. The callback had not come
    // at 25 and must have come by now.
    Step(2);
    EXPECT_EQ(finished, 1);
    // Thirty more frames show that the countdown does not start over and call back a second time.
    Step(30);
    EXPECT_EQ(finished, 1);
}

// The flow on an object of the scene, its screens under the modal parent.
class PhoneFlow : public PhoneScreens
{
protected:
    void SetUp() override
    {
        PhoneScreens::SetUp();
        auto& object = MakeRect("Flow", Root).Owner();
        Flow = &object.AddComponent<PhoneNumberVerificationFlow>();
        // The component is added directly rather than instantiated from a template, so its fields
        // are filled by hand, and before Initialize.
        Flow->SetFields(PhoneScreenTemplates::VerificationFlowFields());
        Flow->Initialize(Locator, &Modals->GetTransform());
    }
    // Starts the flow and turns its outcome into one text: "true", "false" or "failed: " with the
    // message. `Result` stays empty as long as the flow runs. Dispose does not detach the
    // callbacks, as the tests see `Result` set long after this method has returned.
    void Show(PhoneNumberFlowType type, std::optional<MaskedPhoneNumberInfo> number = std::nullopt)
    {
        Flow->Show(type, std::move(number))
            .OnSucceeded([this](bool verified) { Result = verified ? "true" : "false"; })
            .OnFailed([this](const Promises::ExceptionPtr& error) { Result = std::string("failed: ") + error->what(); })
            .Dispose();
        Step(5);
    }
    // Types the number on the open number screen and confirms it.
    void SubmitNumber(const std::string& raw = "5550100")
    {
        auto* screen = Flow->CurrentInputPhoneNumberGui();
        // A failed ASSERT leaves this helper and not the test that called it, so the test's own
        // checks still run.
        ASSERT_NE(screen, nullptr);
        screen->SubmitAsPlayer(raw);
        // One frame is not meant to finish the request: the SMS reply stays pending until the test
        // gives it.
        Step();
    }
    // Needs an open number screen. It submits the default number, answers the SMS request with
    // success and waits for the change of screens, so one entry is already in `SmsSent` when the
    // test continues.
    void ToCodeScreen()
    {
        SubmitNumber();
        Pelvo.Sms.Give(SmsReply(SmsStatus::SUCCESS));
        Step(5);
        ASSERT_NE(Flow->CurrentInputVerificationCodeGui(), nullptr);
    }
    // Looking the text up by key keeps the expected toasts independent of their wording.
    [[nodiscard]] std::string Toast(const char* key) const { return Texts->Localize(key); }

    PhoneNumberVerificationFlow* Flow = nullptr;
    std::optional<std::string> Result;
};

TEST_F(PhoneFlow, ANewNumberIsSentVerifiedAndRecordsTheRegistration)
{
    Show(PhoneNumberFlowType::NewNumberFlow);
    SubmitNumber("555 0100");
    ASSERT_EQ(Pelvo.SmsSent.size(), 1u);
    // The full number is "+", the country's code 66 and the typed text, whose space is kept.
    EXPECT_EQ(Pelvo.SmsSent[0].PhoneNumber, "+66555 0100");
    EXPECT_EQ(Pelvo.SmsSent[0].CountryCode, "TH");
    EXPECT_EQ(Pelvo.SmsSent[0].TimeoutMs, 30000);
    EXPECT_EQ(Pelvo.SmsSent[0].RetryDelayMs, 5000);
    // The blocker stays up for as long as the SMS request is unanswered. It falls as soon as the
    // reply is given, before another frame runs.
    EXPECT_EQ(BlockCount(), 1);
    Pelvo.Sms.Give(SmsReply(SmsStatus::SUCCESS));
    EXPECT_EQ(BlockCount(), 0);
    Step(5);
    auto* code = Flow->CurrentInputVerificationCodeGui();
    ASSERT_NE(code, nullptr);
    // The two screens replace each other: the number screen is no longer current once the code
    // screen is.
    EXPECT_EQ(Flow->CurrentInputPhoneNumberGui(), nullptr);
    // The sixth digit sends the update request by itself. It carries the same full number as the
    // SMS request did.
    code->TypeAsPlayer("123456");
    ASSERT_EQ(Pelvo.Updates.size(), 1u);
    EXPECT_EQ(Pelvo.Updates[0].VerificationCode, "123456");
    EXPECT_EQ(Pelvo.Updates[0].PhoneNumber, "+66555 0100");
    EXPECT_EQ(Pelvo.Updates[0].ContactId, ""); // a new number
    EXPECT_EQ(Pelvo.Updates[0].TimeoutMs, 30000);
    EXPECT_EQ(Pelvo.Updates[0].RetryDelayMs, 5000);
    Pelvo.Update.Give(UpdateReply(UpdateStatus::SUCCESS));
    // Success leads to the confirmation screen first. The flow succeeds only when that screen
    // calls back, so these frames have to cover its opening and its wait.
    Step(40);
    EXPECT_NE(Flow->CurrentVerificationConfirmationGui(), nullptr);
    EXPECT_EQ(Result, "true");
    // The whole list is compared, so a registration recorded twice would fail here.
    EXPECT_EQ(Onboarding.Recorded, (std::vector<TutorialType>{TutorialType::ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION}));
    EXPECT_EQ(BlockCount(), 0);
}

struct SendCase
{
    // Becomes the suffix of the test's name through the generator at the instantiation, so it has
    // to be unique and made of letters and digits.
    const char* Name;
    std::optional<SmsStatus> Status; // none: the call itself fails
    const char* ToastKey;
};

// PhoneFlow is already a GoogleTest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second `testing::Test` base.
class PhoneFlowSendStatus : public PhoneFlow, public testing::WithParamInterface<SendCase>
{
};

TEST_P(PhoneFlowSendStatus, AFailedSendShowsItsToastAndKeepsThePlayerOnTheNumberScreen)
{
    Show(PhoneNumberFlowType::NewNumberFlow);
    SubmitNumber();
    if (GetParam().Status)
        Pelvo.Sms.Give(SmsReply(*GetParam().Status));
    else
        Pelvo.Sms.Fail("transport failure");
    Step(5);
    EXPECT_EQ(ToastText(), Toast(GetParam().ToastKey));
    EXPECT_NE(Flow->CurrentInputPhoneNumberGui(), nullptr);
    EXPECT_EQ(Flow->CurrentInputVerificationCodeGui(), nullptr);
    // A failed send does not end the flow. The number screen stays open, the blocker is down and
    // the player can submit again.
    EXPECT_EQ(Result, std::nullopt);
    EXPECT_EQ(BlockCount(), 0);
}

// Of these cases, ERROR_TOO_FREQUENT_ATTEMPTS alone has the rate-limit text.
// ERROR_TOO_MANY_ATTEMPTS gets the generic one, as do the cast value 99 and a call that fails
// without a status.
INSTANTIATE_TEST_SUITE_P(Ladder, PhoneFlowSendStatus,
                         testing::Values(SendCase{"Unset", SmsStatus::UNSET,
                                                  PhoneNumberVerificationFlow::SendVerificationGenericErrorKey},
                                         SendCase{"Unknown", SmsStatus::ERROR_UNKNOWN,
                                                  PhoneNumberVerificationFlow::SendVerificationGenericErrorKey},
                                         SendCase{"TooFrequent", SmsStatus::ERROR_TOO_FREQUENT_ATTEMPTS,
                                                  PhoneNumberVerificationFlow::GenericRateLimitErrorKey},
                                         SendCase{"TooMany", SmsStatus::ERROR_TOO_MANY_ATTEMPTS,
                                                  PhoneNumberVerificationFlow::SendVerificationGenericErrorKey},
                                         SendCase{"InvalidNumber", SmsStatus::ERROR_INVALID_PHONE_NUMBER,
                                                  PhoneNumberVerificationFlow::SendVerificationGenericErrorKey},
                                         SendCase{"OutOfRange", static_cast<SmsStatus>(99),
                                                  PhoneNumberVerificationFlow::SendVerificationGenericErrorKey},
                                         SendCase{"TransportFailure", std::nullopt,
                                                  PhoneNumberVerificationFlow::SendVerificationGenericErrorKey}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counterpart of SendCase for the second request. It is a type of its own because the update
// reply has a different status enum.
struct UpdateCase
{
    const char* Name;
    std::optional<UpdateStatus> Status; // none: the call itself fails
    const char* ToastKey;
};

class PhoneFlowUpdateStatus : public PhoneFlow, public testing::WithParamInterface<UpdateCase>
{
};

TEST_P(PhoneFlowUpdateStatus, AFailedUpdateShowsItsToastAndClearsTheBoxes)
{
    Show(PhoneNumberFlowType::NewNumberFlow);
    ToCodeScreen();
    auto* code = Flow->CurrentInputVerificationCodeGui();
    code->TypeAsPlayer("111111");
    if (GetParam().Status)
        Pelvo.Update.Give(UpdateReply(*GetParam().Status));
    else
        Pelvo.Update.Fail("transport failure");
    Step(5);
    EXPECT_EQ(ToastText(), Toast(GetParam().ToastKey));
    // The same screen object must still be current, not one made anew. The lines below go on using
    // `code`, which is why this check is an ASSERT.
    ASSERT_EQ(Flow->CurrentInputVerificationCodeGui(), code);
    EXPECT_EQ(code->CurrentInputCode(), "");
    EXPECT_EQ(code->NextIndex(), 0);
    EXPECT_EQ(Result, std::nullopt);
    EXPECT_EQ(BlockCount(), 0);
    // The player types again: the same code is sent again, as a new attempt.
    code->TypeAsPlayer("111111");
    // Without the clearing this code would be held back, since the screen does not send the same
    // code twice in a row.
    EXPECT_EQ(Pelvo.Updates.size(), 2u);
}

// Here two statuses have texts of their own: a wrong code and attempts that come too fast. The
// others, and a failed call, share the generic text.
INSTANTIATE_TEST_SUITE_P(Ladder, PhoneFlowUpdateStatus,
                         testing::Values(UpdateCase{"WrongCode", UpdateStatus::ERROR_WRONG_VERIFICATION_CODE,
                                                    PhoneNumberVerificationFlow::UpdateOrAddNumberInvalidCodeErrorKey},
                                         UpdateCase{"TooFrequent", UpdateStatus::ERROR_TOO_FREQUENT_ATTEMPTS,
                                                    PhoneNumberVerificationFlow::GenericRateLimitErrorKey},
                                         UpdateCase{"Unset", UpdateStatus::UNSET,
                                                    PhoneNumberVerificationFlow::UpdateOrAddNumberGenericErrorKey},
                                         UpdateCase{"Unknown", UpdateStatus::ERROR_UNKNOWN,
                                                    PhoneNumberVerificationFlow::UpdateOrAddNumberGenericErrorKey},
                                         UpdateCase{"ContactNotFound", UpdateStatus::ERROR_CONTACT_NOT_FOUND,
                                                    PhoneNumberVerificationFlow::UpdateOrAddNumberGenericErrorKey},
                                         UpdateCase{"TooMany", UpdateStatus::ERROR_TOO_MANY_ATTEMPTS,
                                                    PhoneNumberVerificationFlow::UpdateOrAddNumberGenericErrorKey},
                                         UpdateCase{"TransportFailure", std::nullopt,
                                                    PhoneNumberVerificationFlow::UpdateOrAddNumberGenericErrorKey}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhoneFlow, BackFromTheCodeScreenEntersFromTheLeftAndSendsANewSms)
{
    Show(PhoneNumberFlowType::NewNumberFlow);
    auto* first = Flow->CurrentInputPhoneNumberGui();
    ASSERT_NE(first, nullptr);
    // Going forward, a number screen comes in from the right; after going back it comes in from
    // the left.
    EXPECT_TRUE(first->GetFields().TransitionInFromRight.Get()->Enabled());
    ToCodeScreen();
    auto* code = Flow->CurrentInputVerificationCodeGui();
    code->OnBack();
    // The direction is set by OnBack itself and is read before the next frames, while the leaving
    // screen is still there.
    EXPECT_TRUE(code->GetFields().TransitionOutToRight.Get()->Enabled());
    EXPECT_FALSE(code->GetFields().TransitionOutToLeft.Get()->Enabled());
    Step(5);
    auto* again = Flow->CurrentInputPhoneNumberGui();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetFields().TransitionInFromLeft.Get()->Enabled());
    EXPECT_FALSE(again->GetFields().TransitionInFromRight.Get()->Enabled());
    // Submitting after going back sends a second SMS even though the number is unchanged; the
    // first send is not reused.
    SubmitNumber();
    EXPECT_EQ(Pelvo.SmsSent.size(), 2u);
    EXPECT_EQ(Result, std::nullopt);
}

TEST_F(PhoneFlow, DecliningTheExistingNumberKeepsItAndCompletesTheRegistration)
{
    // Show gets no number in this test, so the flow has to take "***0100" from the account reply.
    Pelvo.Account.Ready = AccountWith({{"Contact0", "***0100"}});
    Show(PhoneNumberFlowType::ExistingNumberFlow);
    auto* screen = Flow->CurrentInputPhoneNumberGui();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetFields().DescriptionText.Get()->GetText()->GetText().find("***0100"), std::string::npos);
    // In this flow declining means keeping the stored number. It therefore counts as success and
    // records the registration without an SMS.
    screen->OnSubmitWithoutInfo();
    Step();
    EXPECT_EQ(Result, "true");
    EXPECT_EQ(Onboarding.Recorded, (std::vector<TutorialType>{TutorialType::ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION}));
    EXPECT_TRUE(Pelvo.SmsSent.empty());
}

TEST_F(PhoneFlow, ANewNumberDeclinedEndsFalseWithoutTheRegistration)
{
    Show(PhoneNumberFlowType::NewNumberFlow);
    // With no stored number to fall back on, declining gives false. The result is there at once,
    // without a frame, and the tutorial stays unrecorded.
    Flow->CurrentInputPhoneNumberGui()->OnSubmitWithoutInfo();
    EXPECT_EQ(Result, "false");
    EXPECT_TRUE(Onboarding.Recorded.empty());
}

TEST_F(PhoneFlow, ChangingTheNumberFromTheSettingsReplacesThatNumber)
{
    // The contact id given to Show travels through both screens into the update request, where it
    // names the number to replace. For a new number that field is empty.
    Show(PhoneNumberFlowType::SettingsUpdateNumberFlow, MaskedPhoneNumberInfo{"Contact3", "***0100"});
    ToCodeScreen();
    Flow->CurrentInputVerificationCodeGui()->TypeAsPlayer("123456");
    ASSERT_EQ(Pelvo.Updates.size(), 1u);
    EXPECT_EQ(Pelvo.Updates[0].ContactId, "Contact3");
    Pelvo.Update.Give(UpdateReply(UpdateStatus::SUCCESS));
    Step(40);
    EXPECT_EQ(Result, "true");
    // A change from the settings is not part of the onboarding, so it succeeds without recording
    // the registration.
    EXPECT_TRUE(Onboarding.Recorded.empty());
}

TEST_F(PhoneFlow, AnUpdateFlowOfAnAccountWithoutNumbersFailsWithoutReadingAMissingEntry)
{
    Pelvo.Account.Ready = AccountWith({});
    // Without a number argument the flow asks the account, which has none. It must fail before it
    // opens a screen instead of taking the first entry of an empty list.
    Show(PhoneNumberFlowType::SettingsUpdateNumberFlow);
    EXPECT_EQ(Result, "failed: No phone numbers found to update");
    EXPECT_EQ(Flow->CurrentInputPhoneNumberGui(), nullptr);
}

TEST_F(PhoneFlow, OneShowAtATimeAndNoneOfAnUnexpectedType)
{
    // Unset and SkipFlow break the contract check of Show (the platform's assert line) and end the flow failed.
    for (const auto& [type, name] :
         {std::pair{PhoneNumberFlowType::SkipFlow, "SkipFlow"}, std::pair{PhoneNumberFlowType::Unset, "Unset"}})
    {
        const std::string assertLine =
            std::string("Assert hit!  Details: ") + PhoneNumberVerificationFlow::kUnexpectedShowTypeMessage;
        // Both passes write the same line to one log, so the count is taken before the call and
        // compared with one more afterwards.
        const int asserts = PlatformLines(assertLine);
        Show(type);
        EXPECT_EQ(Result, std::string("failed: Showing input number for unexpected flow type ") + name);
        EXPECT_EQ(PlatformLines(assertLine), asserts + 1) << name;
        // Cleared so that the next pass cannot be satisfied by the result of this one.
        Result.reset();
    }
    // The failed attempts above must not leave the flow marked as running, or this one would be
    // refused.
    Show(PhoneNumberFlowType::NewNumberFlow);
    std::string second;
    // The second call fails at once through its own future. The first flow is left running, so
    // `Result` stays empty.
    Flow->Show(PhoneNumberFlowType::NewNumberFlow, std::nullopt)
        .OnFailed([&](const Promises::ExceptionPtr& error) { second = error->what(); })
        .Dispose();
    EXPECT_EQ(second, "A phone number flow is running already");
    EXPECT_EQ(Result, std::nullopt);
}

TEST_F(PhoneFlow, AFlowDestroyedWhileARequestIsPendingLowersTheBlockerAndIgnoresTheLateReply)
{
    Show(PhoneNumberFlowType::NewNumberFlow);
    SubmitNumber();
    EXPECT_EQ(BlockCount(), 1);
    Runtime->Destroy(Flow->Owner());
    Step();
    EXPECT_EQ(BlockCount(), 0);
    // Destroying the flow cancels its promise, so a caller that waits on it gets an answer.
    EXPECT_EQ(Result, "failed: " + std::string(Promises::PromiseCancelledException().what()));
    // The late success must not open a code screen, show a toast or lower the blocker once more.
    Pelvo.Sms.Give(SmsReply(SmsStatus::SUCCESS));
    Step(5);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(ToastText(), "");
}

// The onboarding's step over the same scene, made from its template.
class PhoneStep : public PhoneFlow
{
protected:
    // Makes a step that has been initialized but not yet asked anything. It is not handed the
    // fixture's `Flow`; its own is reached through `step.Flow()`.
    Internal::PhoneNumberOnboardingStep& MakeStep()
    {
        auto& object =
            PhoneScreenTemplates::PhoneNumberOnboardingStep()->Instantiate(*Runtime, &Modals->GetTransform());
        auto* step = object.GetComponent<Internal::PhoneNumberOnboardingStep>();
        EXPECT_NE(step, nullptr);
        step->Initialize(Locator, {});
        return *step;
    }
    // Asks the step whether it applies. An empty result means that the question failed or is still
    // open, which differs from a plain false. Both lookups must be scripted beforehand, because
    // the callback writes to a local variable and one frame is all it gets.
    std::optional<bool> Applies(Internal::PhoneNumberOnboardingStep& step)
    {
        std::optional<bool> applies;
        step.ShouldBeShown().OnSucceeded([&](bool a) { applies = a; }).Dispose();
        Step();
        return applies;
    }
};

struct StepCase
{
    const char* Name;
    bool HasNumber;
    bool RegistrationCompleted;
    PhoneNumberFlowType Expected;
};

class PhoneStepFlowType : public PhoneStep, public testing::WithParamInterface<StepCase>
{
};

TEST_P(PhoneStepFlowType, TheAccountAndTheTutorialsChooseTheFlow)
{
    const auto& c = GetParam();
    Pelvo.Account.Ready = c.HasNumber ? AccountWith({{"Contact0", "***0100"}}) : AccountWith({});
    // The list for an uncompleted registration still holds another tutorial, so the step has to
    // look for the right entry and not just for a list that is not empty.
    Onboarding.Completed.Ready = c.RegistrationCompleted
                                     ? std::vector<TutorialType>{TutorialType::ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION}
                                     : std::vector<TutorialType>{TutorialType::ADDRESS_BOOK_IMPORT};
    auto& step = MakeStep();
    // SkipFlow is the one outcome that hides the step. An empty optional equals neither true nor
    // false, so an unanswered question fails this check too.
    EXPECT_EQ(Applies(step), c.Expected != PhoneNumberFlowType::SkipFlow);
    EXPECT_EQ(step.FlowType(), c.Expected);
}

// The completed tutorial matters only together with a stored number. Without a number the step
// asks for a new one in both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhoneStepFlowType,
    testing::Values(StepCase{"NoNumber", false, false, PhoneNumberFlowType::NewNumberFlow},
                    StepCase{"NoNumberButTutorial", false, true, PhoneNumberFlowType::NewNumberFlow},
                    StepCase{"NumberWithoutTutorial", true, false, PhoneNumberFlowType::ExistingNumberFlow},
                    StepCase{"NumberAndTutorial", true, true, PhoneNumberFlowType::SkipFlow}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhoneStep, EitherLookupFailingFailsTheQuestion)
{
    Pelvo.Account.Ready = AccountWith({});
    auto& step = MakeStep();
    std::string failure;
    step.ShouldBeShown().OnFailed([&](const Promises::ExceptionPtr& e) { failure = e->what(); }).Dispose();
    // The account has already answered, so the question hangs on the tutorials alone. Their error
    // reaches the caller with its message unchanged.
    Onboarding.Completed.Fail("settings unreadable");
    EXPECT_EQ(failure, "settings unreadable");
}

TEST_F(PhoneStep, ShowRunsTheFlowAndPassesItsAnswerOn)
{
    Pelvo.Account.Ready = AccountWith({{"Contact0", "***0100"}});
    Onboarding.Completed.Ready = std::vector<TutorialType>{};
    auto& step = MakeStep();
    std::optional<bool> shown;
    // Show is called without ShouldBeShown before it, so the step must work out the flow type by
    // itself: a number and no completed tutorial give the existing-number flow.
    step.Show().OnSucceeded([&](bool continued) { shown = continued; }).Dispose();
    Step(5);
    ASSERT_NE(step.Flow()->CurrentInputPhoneNumberGui(), nullptr);
    step.ChooseAsPlayer(false); // keeps the stored number
    Step();
    EXPECT_EQ(shown, true);
    EXPECT_EQ(BlockCount(), 0);
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
