/*
 * Drives the settings screen and its name, discoverability and phone-number rows against scripted
 * servers. The fixture makes the screen from its document and opens it, and the test then settles
 * two held requests, the account's numbers and its settings, before the rows can be used. Further
 * replies are settled the same way, so each test can look at the state while a request is pending
 * and again after it. The common thread is that the screen shows only what the server has
 * confirmed, and that the input block is gone once a request ends, in success or failure.
 */
#include "contacts/import/AbiSettingsGuiController.h"
#include "contacts/import/AbiSettingsWidgets.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/SettingsScreenTemplates.h"
#include "contacts/import/tests/PhoneTestKit.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/TransitionState.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Internal::AbiSettingsGuiController;
using Internal::PhoneNumberFlowType;
using Internal::SettingsScreenTemplates;
using ConsentStatus = P::SocialSettings::Types::ConsentStatus;
using SetResult = P::SetAccountSettingsOutProto::Types::Result;
using SmsStatus = P::SendSmsVerificationCodeResponse::Types::Status;
using UpdateStatus = P::UpdatePhoneNumberResponse::Types::Status;

// The other settings keep their defaults, since these tests look at the name and the consent
// alone.
P::AccountSettingsProto AccountSettings(const std::string& fullName, ConsentStatus consent)
{
    P::AccountSettingsProto settings;
    settings.FullName = fullName;
    settings.ContactListConsent = consent;
    return settings;
}

// The server's answer to a change of settings; a call that fails outright is scripted with Fail
// instead.
P::SetAccountSettingsOutProto Stored(SetResult result)
{
    P::SetAccountSettingsOutProto reply;
    reply.Result = result;
    return reply;
}

// The settings screen from its document under the modal parent, with the account's numbers and settings given by
// each test.
class SettingsScreen : public PhoneScene
{
protected:
    void SetUp() override
    {
        PhoneScene::SetUp();
        // Country lists are answered at once, so a phone flow gets to its number screen without
        // help. A test that wants the list to fail clears this value first.
        Pelvo.Settings.Ready = Countries({Country("Thailand", "\u0E44\u0E17\u0E22", "66", "TH")});
    }
    // Returns with both data requests still pending and the panel hidden. A test that needs filled
    // rows uses OpenWith or gives the two replies itself.
    AbiSettingsGuiController& Open()
    {
        auto& object = SettingsScreenTemplates::Settings()->Instantiate(*Runtime, &Modals->GetTransform());
        Screen = object.GetComponent<AbiSettingsGuiController>();
        EXPECT_NE(Screen, nullptr);
        // The callback stands in for the screen's owner: the names it is handed are collected in
        // Names, in order.
        Screen->Initialize(Locator, &Modals->GetTransform(),
                           [this](const std::string& name) { Names.push_back(name); });
        Screen->Open();
        Step();
        return *Screen;
    }
    // Opens the screen and answers both requests; the rows show after their heights are rebuilt.
    AbiSettingsGuiController& OpenWith(const std::string& fullName, ConsentStatus consent,
                                       std::vector<std::pair<std::string, std::string>> numbers)
    {
        Open();
        Pelvo.Account.Give(AccountWith(std::move(numbers)));
        Account.Settings.Give(AccountSettings(fullName, consent));
        Step(10);
        return *Screen;
    }
    [[nodiscard]] float PanelAlpha() const { return Screen->GetFields().CanvasGroup.Get()->Alpha(); }
    [[nodiscard]] Internal::EditNameWidget& NameRow() const { return *Screen->GetFields().EditNameSettingWidget.Get(); }
    [[nodiscard]] Internal::EditPhoneNumberWidget& PhoneRow() const
    {
        return *Screen->GetFields().EditPhoneNumberWidget.Get();
    }
    // Found by its path in the document, so renaming an object along that path breaks the tests
    // that use the switch.
    [[nodiscard]] Ruvadi::Engine::Toggle& Switch() const
    {
        auto* toggle = Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Toggle>(
            Screen->Owner(), "Panel/Discoverability/ToggleRow/Switch");
        EXPECT_NE(toggle, nullptr);
        return *toggle;
    }
    [[nodiscard]] std::string NumberShown() const { return PhoneRow().GetFields().NumberText.Get()->GetText(); }
    // The player flips the switch (its click changes the toggle and fires the change).
    void Flip() { Switch().SetIsOn(!Switch().IsOn()); }

    // Points at a component the runtime owns. It is stale once the screen's object is destroyed,
    // until the next Open sets it again.
    AbiSettingsGuiController* Screen = nullptr;
    std::vector<std::string> Names;
};

// The parameter says which request fails: true for the account's numbers, false for the account
// settings.
class SettingsDataFailure : public SettingsScreen, public ::testing::WithParamInterface<bool>
{
};

// One good reply must not be enough to show the screen. In the numbers case the failure comes
// first and the good reply follows it; in the settings case the good reply comes first.
TEST_P(SettingsDataFailure, LeavesTheScreenHiddenWithTheGenericToast)
{
    const bool numbersFail = GetParam();
    Open();
    // Two requests are pending, yet the block is raised once for both.
    EXPECT_EQ(BlockCount(), 1);
    if (numbersFail)
    {
        Pelvo.Account.Fail("transport");
        Account.Settings.Give(AccountSettings("Ari", ConsentStatus::OPT_IN));
    }
    else
    {
        Pelvo.Account.Give(AccountWith({{"c1", "***0143"}}));
        Account.Settings.Fail("transport");
    }
    Step(10);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_FALSE(Screen->IsShown());
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    // Both failures give the same generic text, so the player is not told which request went
    // wrong.
    EXPECT_EQ(ToastText(), Texts->Localize("abi_generic_error"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDataFailure, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Numbers" : "Settings"); });

// Checks the order of events: replies, input unblocked, heights rebuilt, panel shown.
TEST_F(SettingsScreen, TheRowsAreFilledAndTheScreenShowsOnlyAfterTheirHeightsAreRebuilt)
{
    Open();
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    // The account has two numbers, and the row is expected to show the first one in the reply.
    Pelvo.Account.Give(AccountWith({{"c1", "***0143"}, {"c2", "***9999"}}));
    Account.Settings.Give(AccountSettings("Ari Tan", ConsentStatus::OPT_IN));
    // Read without a step after the second reply, so the block is lowered as that reply is
    // handled, while the panel is still hidden.
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_FALSE(Screen->IsShown()); // the rows' heights first
    Step(10);
    EXPECT_TRUE(Screen->IsShown());
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(NameRow().GetFields().NameText.Get()->GetText(), "Ari Tan");
    EXPECT_FALSE(NameRow().GetFields().NamePlaceholderText.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(Switch().IsOn());
    EXPECT_EQ(NumberShown(), "***0143");
    EXPECT_EQ(Screen->GetFields().TitleText.Get()->GetText()->GetText(), Texts->Localize("abi_settings_title"));
}

// An unknown consent counts as off, just like a refusal, so discoverability is never displayed as
// on without an explicit opt-in.
TEST_F(SettingsScreen, OnlyAnOptInShowsTheSwitchOn)
{
    for (const auto& [consent, on] : {std::pair{ConsentStatus::OPT_IN, true}, std::pair{ConsentStatus::OPT_OUT, false},
                                      std::pair{ConsentStatus::UNKNOWN, false}})
    {
        OpenWith("", consent, {{"c1", "***0143"}});
        EXPECT_EQ(Switch().IsOn(), on) << static_cast<int>(consent);
        // An empty name shows the placeholder instead.
        EXPECT_TRUE(NameRow().GetFields().NamePlaceholderText.Get()->Owner().ActiveSelf());
        EXPECT_FALSE(NameRow().GetFields().NameText.Get()->Owner().ActiveSelf());
        // Each pass opens a new screen in the same scene, so the old one is removed before the
        // next round sets Screen again.
        Runtime->Destroy(Screen->Owner());
        Step();
    }
}

struct ToggleCase
{
    const char* Name;
    std::optional<SetResult> Reply; // none: the call fails
    // The state of the switch after the reply, and also the stored state the event has to report.
    bool EndsOn;
    bool Toast;
    const char* Reported; // the result the change's event names
};

class SettingsToggle : public SettingsScreen, public ::testing::WithParamInterface<ToggleCase>
{
};

// The switch follows the server and not the click. In the "Refused" case the player asks for on,
// the reply is ERROR_UNKNOWN, the switch stays off, the toast appears and the event reports a
// request for on with off stored.
TEST_P(SettingsToggle, TheSwitchChangesOnlyAfterTheServerStoredTheConsent)
{
    const auto& c = GetParam();
    // Starting from an opt-out, the flip is a request to turn the switch on in each of the cases.
    OpenWith("Ari", ConsentStatus::OPT_OUT, {{"c1", "***0143"}});
    std::vector<EvtAbiDiscoverabilityChanged> heard;
    // Declared after the list it fills, so it is destroyed first and the callback does not outlast
    // its target.
    Ruvadi::Core::ChList subscriptions;
    subscriptions.Move(Ruvadi::Core::StaticCh<EvtAbiDiscoverabilityChanged>::Subscribe(
        [&heard](const EvtAbiDiscoverabilityChanged& e) { heard.push_back(e); }));
    Flip();
    // While the server answers the switch shows the stored state and input is blocked.
    EXPECT_FALSE(Switch().IsOn());
    EXPECT_EQ(BlockCount(), 1);
    ASSERT_EQ(Account.Sent.size(), 1u);
    // Only the discoverability setting is filled in. The other switches stay unset and the name
    // empty, so the request carries no other change.
    EXPECT_EQ(Account.Sent[0].VisibleInAbi, std::optional<bool>(true));
    EXPECT_FALSE(Account.Sent[0].OnlineStatus || Account.Sent[0].LastPlayed || Account.Sent[0].CodeName);
    EXPECT_EQ(Account.Sent[0].FullName, "");
    if (c.Reply)
        Account.Stored.Give(Stored(*c.Reply));
    else
        Account.Stored.Fail("transport");
    Step();
    EXPECT_EQ(Switch().IsOn(), c.EndsOn);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(ToastText(), c.Toast ? Texts->Localize("abi_generic_error") : std::string());
    // Exactly one event for each attempt, also when the call fails and there is no result from the
    // server.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].Requested);
    EXPECT_EQ(heard[0].Stored, c.EndsOn);
    EXPECT_EQ(heard[0].Result, c.Reported);
}

// UNSET arrives in a successful call but is handled as a refusal. "TRANSPORT" is reported when the
// call itself fails and no server result exists to name.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsToggle,
                         ::testing::Values(ToggleCase{"Stored", SetResult::SUCCESS, true, false, "SUCCESS"},
                                           ToggleCase{"Refused", SetResult::ERROR_UNKNOWN, false, true,
                                                      "ERROR_UNKNOWN"},
                                           ToggleCase{"Unset", SetResult::UNSET, false, true, "UNSET"},
                                           ToggleCase{"TransportFailure", std::nullopt, false, true, "TRANSPORT"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsScreen, TurningDiscoverabilityOffSendsOptOut)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    Flip();
    ASSERT_EQ(Account.Sent.size(), 1u);
    // An explicit false, which differs from an unset optional: unset would mean that the setting
    // is not part of the request.
    EXPECT_EQ(Account.Sent[0].VisibleInAbi, std::optional<bool>(false));
    Account.Stored.Give(Stored(SetResult::SUCCESS));
    Step();
    EXPECT_FALSE(Switch().IsOn());
}

// Follows a name from the dialog to the server, and then to the row and the owner.
TEST_F(SettingsScreen, ASavedNameIsShownAndHandedToTheOwner)
{
    OpenWith("", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    NameRow().OpenFullNameInputModal();
    Step(5);
    auto* dialog = NameRow().FullNameInput();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetFields().TipText.Get()->Owner().ActiveSelf()); // settings mode
    dialog->GetFields().NameInputField.Get()->SetText("Ari Tan");
    dialog->OnSubmit();
    Account.Stored.Give(Stored(SetResult::SUCCESS));
    Step(10);
    // Comparing the whole list also proves that the owner was told once and not twice.
    EXPECT_EQ(Names, std::vector<std::string>{"Ari Tan"});
    EXPECT_EQ(NameRow().GetFields().NameText.Get()->GetText(), "Ari Tan");
    EXPECT_TRUE(NameRow().GetFields().NameText.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(NameRow().GetFields().NamePlaceholderText.Get()->Owner().ActiveSelf());
    EXPECT_EQ(NameRow().FullNameInput(), nullptr); // destroyed after its close
    EXPECT_EQ(BlockCount(), 0);
}

struct NameRefusal
{
    const char* Name;
    std::optional<SetResult> Result; // none: the call itself fails
    // A localization key, which the test looks up to get the text it expects in the toast.
    const char* ToastKey;
};

class FullNameRefused : public SettingsScreen, public ::testing::WithParamInterface<NameRefusal>
{
};

// A refused name leaves everything ready for another attempt: input is free, the dialog is open,
// and neither the row nor the owner has seen the name.
TEST_P(FullNameRefused, ShowsItsToastAndKeepsTheDialogOpenForAnotherTry)
{
    const auto& c = GetParam();
    OpenWith("", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    NameRow().OpenFullNameInputModal();
    Step(5);
    auto* dialog = NameRow().FullNameInput();
    ASSERT_NE(dialog, nullptr);
    dialog->GetFields().NameInputField.Get()->SetText("Ari Tan");
    dialog->OnSubmit();
    EXPECT_EQ(BlockCount(), 1);
    ASSERT_EQ(Account.Sent.size(), 1u);
    // The name alone: all four switches unset.
    const auto& sent = Account.Sent.front();
    EXPECT_EQ(sent.FullName, "Ari Tan");
    EXPECT_FALSE(sent.OnlineStatus || sent.LastPlayed || sent.CodeName || sent.VisibleInAbi);
    if (c.Result)
        Account.Stored.Give(Stored(*c.Result));
    else
        Account.Stored.Fail("transport");
    Step(10);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(ToastText(), Texts->Localize(c.ToastKey));
    // Compared by address, so a dialog that was closed and replaced by a new one would fail here.
    EXPECT_EQ(NameRow().FullNameInput(), dialog); // still open
    EXPECT_EQ(dialog->CurrentState(), GuiFrameworkCommon::TransitionState::OpenComplete);
    EXPECT_TRUE(Names.empty());
    EXPECT_TRUE(NameRow().GetFields().NamePlaceholderText.Get()->Owner().ActiveSelf());
}

// Only the inappropriate name has a message of its own. An unknown error, an unset result and a
// failed call share the general one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullNameRefused,
    ::testing::Values(NameRefusal{"Inappropriate", SetResult::ERROR_INAPPROPRIATE_NAME,
                                  "inappropriate_receiver_name_error_message"},
                      NameRefusal{"Unknown", SetResult::ERROR_UNKNOWN, "generic_set_full_name_error_message"},
                      NameRefusal{"Unset", SetResult::UNSET, "generic_set_full_name_error_message"},
                      NameRefusal{"CallFailed", std::nullopt, "generic_set_full_name_error_message"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsScreen, TheBackKeyCancelsTheNameDialogAndChangesNothing)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    NameRow().OpenFullNameInputModal();
    Step(5);
    auto* dialog = NameRow().FullNameInput();
    ASSERT_NE(dialog, nullptr);
    dialog->GetFields().NameInputField.Get()->SetText("Someone Else");
    // The key press is scripted for the frame after the current one, so it falls inside the steps
    // that follow.
    Runtime->Extension<Ruvadi::Engine::InputState>().Play(
        Ruvadi::Engine::InputScript().KeyPress(Runtime->FrameCount() + 1, Ruvadi::Engine::InputState::kBackKey));
    Step(20);
    EXPECT_EQ(NameRow().FullNameInput(), nullptr); // closed and destroyed
    // The text was typed but not submitted, so closing the dialog must send nothing and leave the
    // old name in the row.
    EXPECT_TRUE(Account.Sent.empty());
    EXPECT_TRUE(Names.empty());
    EXPECT_EQ(NameRow().GetFields().NameText.Get()->GetText(), "Ari");
}

struct NameInputCase
{
    const char* Name;
    std::string Typed;
    // What the field holds after filtering and cutting. CanSubmit depends on this text and not on
    // what was typed: emoji alone leave nothing, so there is nothing to submit.
    std::string Kept;
    bool CanSubmit;
};

class FullNameInput : public SettingsScreen, public ::testing::WithParamInterface<NameInputCase>
{
};

// Uses the dialog by itself, without the settings screen, so no account data has to be answered
// first.
TEST_P(FullNameInput, EmojiGoAtOnceAndTheNameIsCutToFiftyUnits)
{
    const auto& c = GetParam();
    auto& object = Internal::ContactListTemplates::FullNameInput()->Instantiate(*Runtime, &Modals->GetTransform());
    auto* dialog = object.GetComponent<Internal::FullNameInputGuiController>();
    ASSERT_NE(dialog, nullptr);
    dialog->Initialize(Locator, true, {}, {}, {});
    auto* input = dialog->GetFields().NameInputField.Get();
    input->SetText(c.Typed);
    // Read with no step in between, so the filter has to act as part of the text change and not on
    // a later frame.
    EXPECT_EQ(input->GetText(), c.Kept);
    EXPECT_EQ(dialog->GetFields().SubmitButton.Get()->IsInteractable(), c.CanSubmit);
    // Called directly and not through the button, so the handler has to reject an empty name
    // itself even though the button is already disabled.
    dialog->OnSubmit();
    EXPECT_EQ(Account.Sent.size(), c.CanSubmit ? 1u : 0u);
}

// The limit counts units, not characters. In the last case 49 letters and a pair of two units make
// 51, one over the limit of 50; cutting at 50 would split the pair, so 49 remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullNameInput,
    ::testing::Values(NameInputCase{"EmojiRemoved", "Ari \xf0\x9f\x98\x80Tan", "Ari Tan", true},
                      NameInputCase{"OnlyEmoji", "\xf0\x9f\x98\x80\xf0\x9f\x8e\x89", "", false},
                      NameInputCase{"SixtyCharacterPaste", std::string(60, 'a'), std::string(50, 'a'), true},
                      // A pair that would straddle the limit is left out whole.
                      NameInputCase{"SurrogateAtTheLimit", std::string(49, 'a') + "\xf0\x90\x90\xb7",
                                    std::string(49, 'a'), true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The number row's flow, driven to its end: the number, the SMS, the code and the confirmation.
class SettingsPhone : public SettingsScreen
{
protected:
    // Opens the flow from the row, submits a number and accepts the SMS, which leaves the code
    // screen on display. The returned flow belongs to the row's host, so the reference is good
    // only until that host is destroyed.
    Internal::PhoneNumberVerificationFlow& RunFlowToTheCode()
    {
        PhoneRow().OpenPhoneNumberFlow();
        Step(5);
        auto* host = PhoneRow().FlowHost();
        EXPECT_NE(host, nullptr);
        auto& flow = *host->Flow();
        auto* number = flow.CurrentInputPhoneNumberGui();
        // ASSERT cannot be used in a function that returns a value, so the failure is added by
        // hand. FinishFlow then stops on its own check for the code screen.
        if (number == nullptr)
        {
            ADD_FAILURE() << "the flow shows no number screen";
            return flow;
        }
        number->SubmitAsPlayer("5550177");
        Step();
        Pelvo.Sms.Give(SmsReply(SmsStatus::SUCCESS));
        Step(5);
        return flow;
    }
    // Needs the flow at its code screen, as RunFlowToTheCode leaves it. Afterwards the host has
    // closed, so callers must not use the flow any more.
    void FinishFlow(Internal::PhoneNumberVerificationFlow& flow)
    {
        ASSERT_NE(flow.CurrentInputVerificationCodeGui(), nullptr) << "the flow shows no code screen";
        // Typing the six digits is enough to start the update: no submit is called before the
        // reply is given.
        flow.CurrentInputVerificationCodeGui()->TypeAsPlayer("123456");
        Pelvo.Update.Give(UpdateReply(UpdateStatus::SUCCESS));
        Step(40); // the confirmation, then the host's close
    }
};

// After a change the row does not make up the masked number itself but reads the account again,
// and input stays blocked until that reply.
TEST_F(SettingsPhone, AChangedNumberIsReadBackIntoTheRow)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {{"c1", "***0143"}, {"c2", "***9999"}});
    auto& flow = RunFlowToTheCode();
    EXPECT_EQ(flow.FlowType(), PhoneNumberFlowType::SettingsUpdateNumberFlow);
    FinishFlow(flow);
    ASSERT_EQ(Pelvo.Updates.size(), 1u);
    // The row shows the first number, so it is the contact "c1" that is updated and not "c2".
    EXPECT_EQ(Pelvo.Updates[0].ContactId, "c1");
    EXPECT_EQ(BlockCount(), 1); // the numbers are read again
    // The changed number comes second this time. A row that simply took the first entry would show
    // "***9999", so this proves that the number is found by its contact id.
    Pelvo.Account.Give(AccountWith({{"c2", "***9999"}, {"c1", "***0177"}}));
    Step(5);
    EXPECT_EQ(NumberShown(), "***0177");
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(PhoneRow().FlowHost(), nullptr); // destroyed with the flow's screens after its close
}

// No number is a valid account and not a failure: the screen still shows, with an empty label, and
// the row starts the flow for a new number instead of an update.
TEST_F(SettingsPhone, AnAccountWithoutANumberShowsNoneAndRegistersANewOne)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {});
    EXPECT_TRUE(Screen->IsShown());
    EXPECT_EQ(NumberShown(), "");
    EXPECT_FALSE(PhoneRow().CurrentMaskedPhoneNumber().has_value());
    auto& flow = RunFlowToTheCode();
    EXPECT_EQ(flow.FlowType(), PhoneNumberFlowType::NewNumberFlow);
    FinishFlow(flow);
    ASSERT_EQ(Pelvo.Updates.size(), 1u);
    // Empty because no existing contact is being replaced. The reply then brings a contact id the
    // row has not seen before, and its number is shown all the same.
    EXPECT_EQ(Pelvo.Updates[0].ContactId, "");
    Pelvo.Account.Give(AccountWith({{"c7", "***0177"}}));
    Step(5);
    EXPECT_EQ(NumberShown(), "***0177");
    EXPECT_EQ(BlockCount(), 0);
}

// Leaving the flow without a change must cost nothing: the row keeps its number and the account is
// not read again.
TEST_F(SettingsPhone, DecliningInTheFlowLeavesTheRowAsItWas)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    PhoneRow().OpenPhoneNumberFlow();
    Step(5);
    PhoneRow().OpenPhoneNumberFlow(); // one host at a time
    auto* host = PhoneRow().FlowHost();
    ASSERT_NE(host, nullptr);
    auto* number = host->Flow()->CurrentInputPhoneNumberGui();
    ASSERT_NE(number, nullptr);
    // Opening the screen has already read the account, so the later check compares with this value
    // and not with zero.
    const int accountReads = Pelvo.Account.Asked;
    number->OnSubmitWithoutInfo(); // "Not now"
    Step(40);
    EXPECT_EQ(PhoneRow().FlowHost(), nullptr);
    EXPECT_EQ(NumberShown(), "***0143");
    EXPECT_EQ(Pelvo.Account.Asked, accountReads);
    EXPECT_EQ(BlockCount(), 0);
}

// The update itself succeeds and only the read afterwards fails. The row then keeps the last
// number it has read, and the block raised for the reading is lowered.
TEST_F(SettingsPhone, AFailedReadBackShowsTheGenericToastAndUnblocks)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    FinishFlow(RunFlowToTheCode());
    Pelvo.Account.Fail("transport");
    Step();
    EXPECT_EQ(NumberShown(), "***0143");
    EXPECT_EQ(ToastText(), Texts->Localize("abi_generic_error"));
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(SettingsPhone, AFlowThatFailsShowsTheGenericToastAndLeavesTheRow)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    // Clears the ready country list before the flow opens, so the request stays pending and can be
    // failed by hand below.
    Pelvo.Settings.Ready.reset();
    PhoneRow().OpenPhoneNumberFlow();
    Step(5);
    ASSERT_NE(PhoneRow().FlowHost(), nullptr);
    Pelvo.Settings.Fail("transport"); // no country list: the flow cannot go on
    Step(40);
    EXPECT_EQ(PhoneRow().FlowHost(), nullptr);
    EXPECT_EQ(ToastText(), Texts->Localize("abi_generic_error"));
    EXPECT_EQ(NumberShown(), "***0143");
    EXPECT_EQ(BlockCount(), 0);
}

// The reply holds the new number, but under "c9" where "c1" was updated. The row matches by id and
// not by text, so it shows nothing and logs the mismatch.
TEST_F(SettingsPhone, ANumberGoneFromTheAccountAfterTheFlowLeavesTheLabelEmptyAndSaysSo)
{
    OpenWith("Ari", ConsentStatus::OPT_IN, {{"c1", "***0143"}});
    auto log = std::make_shared<Debugging::Testing::RecordingStream>();
    Debugging::LogService::RegisterLogStream(log);
    FinishFlow(RunFlowToTheCode());
    Pelvo.Account.Give(AccountWith({{"c9", "***0177"}}));
    Step(5);
    // Taken off before the checks, so the stream hears only what is logged while the flow finishes
    // and the row is read back.
    Debugging::LogService::UnregisterLogStream(log);
    EXPECT_EQ(NumberShown(), "");
    bool asserted = false;
    for (const auto& line : log->Lines)
        asserted =
            asserted || line.Message.find("No number from server has id matching updated number") != std::string::npos;
    // Searched for as part of a line, so text logged around the message does not matter.
    EXPECT_TRUE(asserted);
    EXPECT_EQ(BlockCount(), 0);
}

// Destroys the screen with both requests pending. Its block goes with it, and the two good replies
// that come later must not raise a block or show a toast.
TEST_F(SettingsScreen, AScreenClosedWhileItsDataIsOnTheWayLowersTheBlockerAndIgnoresTheLateReply)
{
    Open();
    EXPECT_EQ(BlockCount(), 1);
    Runtime->Destroy(Screen->Owner());
    Step();
    EXPECT_EQ(BlockCount(), 0);
    Pelvo.Account.Give(AccountWith({{"c1", "***0143"}}));
    Account.Settings.Give(AccountSettings("Ari", ConsentStatus::OPT_IN));
    Step(10);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(ToastText(), "");
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
