/*
 * Plays the contact list after an import: it logs the rows, tries a search, sends up to three
 * invites, optionally visits the settings and waits for the manager to go. Step is called once a
 * frame with the current screen and does a little of the current phase. Events subscribed to in
 * the constructor report the results of invites, the discoverability switch and the phone flow,
 * and set the flags that the later calls wait on. Step returns true when there is nothing left to
 * play.
 */
#include "roads/contacts/ContactListScript.h"

#include "app/common/AppLog.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/AbiSettingsGuiController.h"
#include "contacts/import/AbiSettingsWidgets.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ContactListEvents.h"
#include "contacts/import/ContactListScroller.h"
#include "contacts/import/CountryPhoneCodePicker.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "contacts/import/SendContactFriendInviteManager.h"
#include "core/StaticCh.h"
#include "engine/FakeAddressBookManagedApi.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"

namespace Ruvadi::App
{

namespace Abi = Corvane::Platform::AddressBookImport;
using Abi::ContactMethod;
using Abi::ContactType;
using Abi::InvitableContact;
using Corvane::Platform::GuiFrameworkCommon::TransitionState;

namespace
{

// A null screen counts as not open, and so does one still in its opening transition. The scripted
// player presses nothing until the opening is complete.
template <typename T> bool Opened(const T* screen)
{
    return screen != nullptr && screen->CurrentState() == TransitionState::OpenComplete;
}

} // namespace

// The handlers capture this, so the script must stay at one address while they are subscribed. The
// road holds it by unique_ptr, which keeps it in place.
ContactListScript::ContactListScript(std::shared_ptr<Engine::FakeAddressBookManagedApi> phone, bool openSettings)
    : m_phone(std::move(phone)), m_openSettings(openSettings)
{
    m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiDiscoverabilityChanged>::Subscribe(
        [this](const Abi::EvtAbiDiscoverabilityChanged& e)
        {
            AppLog().Info("contacts: discoverable {0} -> {1}", std::string(e.Requested ? "on" : "off"), e.Result);
            m_discoverabilityAnswered = true;
        }));
    m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiPhoneNumberFlowFinished>::Subscribe(
        [this](const Abi::EvtAbiPhoneNumberFlowFinished& e)
        {
            // The onboarding's phone step raises the same event. The flag keeps its result out of
            // m_phoneVerified, which is meant for the settings row.
            if (m_phoneFlowOpened)
                m_phoneVerified = e.Verified;
        }));
    m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiFullNameAsked>::Subscribe(
        [](const Abi::EvtAbiFullNameAsked&) { AppLog().Info("contacts: full name asked"); }));
    m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiContactInviteFinished>::Subscribe(
        [this](const Abi::EvtAbiContactInviteFinished& e)
        {
            AppLog().Info("contacts: invite row {0} by {1} -> {2}", std::to_string(m_row), Abi::ToString(e.How),
                          e.Result);
            // Ends the wait that StartNextInvite began, whatever the result was, so a refused
            // invite does not stop the ones after it.
            m_waiting = false;
        }));
}

// Returns the first displayed row that is not yet invited and fits, or -1 when there is none or no
// list. The index counts displayed rows, so a search text in the field changes what can be found
// and what the index means.
int ContactListScript::FindRow(const Abi::AddressBookImportGuiController& screen,
                               const std::function<bool(const InvitableContact&)>& fits)
{
    const auto* list = screen.ContactList();
    if (list == nullptr)
        return -1;
    for (std::size_t i = 0; i < list->DisplayedCount(); ++i)
    {
        const auto& contact = list->Displayed(i).GetInvitableContact();
        if (!contact.IsInvited && fits(contact))
            return static_cast<int>(i);
    }
    return -1;
}

bool ContactListScript::StartNextInvite(Abi::AddressBookImportGuiController& screen)
{
    while (m_nextInvite < 3)
    {
        // Counted up before the search, so each kind is tried once. If kind 1 has no row, the loop
        // logs that and goes on to kind 2 in the same call; at 3 it ends and the function returns
        // false.
        const int kind = m_nextInvite++;
        m_row = FindRow(screen,
                        [kind](const InvitableContact& c)
                        {
                            if (kind == 0)
                                return c.ContactType == ContactType::CallingGamePlayer;
                            // Others reachable only outside the maker's games: a player of another game is
                            // signed up already and the server refuses the referral.
                            if (c.ContactType != ContactType::NotGamePlayer)
                                return false;
                            // Kind 1 is a text message and kind 2 an email, and the contact must
                            // have exactly one number or address. One with two phone numbers is
                            // passed over.
                            return kind == 1 ? c.ContactMethod == ContactMethod::Sms && c.PhoneNumbers.size() == 1
                                             : c.ContactMethod == ContactMethod::Email && c.Emails.size() == 1;
                        });
        if (m_row < 0)
        {
            AppLog().Info("contacts: no row for invite {0}", std::to_string(kind));
            continue;
        }
        // A copy rather than a reference, so the contact stays whole if the list changes its rows
        // while the invite runs.
        const auto contact = screen.ContactList()->Displayed(static_cast<std::size_t>(m_row)).GetInvitableContact();
        // Set before the invite is sent. The result may come inside the call, and setting the flag
        // afterwards would then leave the script waiting for an event already past.
        m_waiting = true;
        if (kind == 0)
            screen.SendGameFriendInvite(contact);
        else
            screen.OpenGameInvite(contact);
        return true;
    }
    return false;
}

// Handles at most one dialog a call, in a fixed order: the full name, the friend confirmation, the
// email invite, then the sent message.
void ContactListScript::AnswerDialogs(Abi::AddressBookImportGuiController& screen)
{
    if (auto* name = screen.FullNameInput(); Opened(name))
    {
        // The empty text marks a dialog not yet answered. Once the name is filled in, later frames
        // fall to the return below and wait for the dialog to go, without submitting again.
        if (auto* input = name->GetFields().NameInputField.Get(); input != nullptr && input->GetText().empty())
        {
            input->SetText(kFullName);
            name->OnSubmit();
        }
        return;
    }
    if (auto* friends = screen.GetFields().SendContactFriendInviteManager.Get())
        if (auto* confirm = friends->ConfirmModal(); Opened(confirm) && m_waiting)
        {
            confirm->Confirm();
            return;
        }
    if (auto* email = screen.EmailInvite(); Opened(email) && m_waiting)
    {
        email->OnClickSendInvite();
        return;
    }
    // Closing the message matters because Inviting starts no further invite while it exists.
    if (auto* message = screen.SentInviteMessage(); Opened(message))
        message->ClickClose();
}

// Runs over many frames: wait for the settings to show, log them and flip the switch, wait for its
// answer, play the phone row, then close the settings and at last the list. The member flags mark
// how far it has come.
void ContactListScript::StepSettings(Abi::AddressBookImportGuiController& screen)
{
    auto* settings = screen.Settings();
    const auto finish = [this, &screen]
    {
        screen.Close();
        m_phase = Phase::Closing;
    };
    if (!m_settingsReported)
    {
        // The frame count bounds the wait, so settings that are never shown end the visit with a
        // line instead of holding up the run.
        if (settings == nullptr || ++m_settingsFrames > kSettingsFrames)
        {
            AppLog().Info("contacts: settings not shown");
            finish();
            return;
        }
        if (!settings->IsShown())
            return;
        const auto& fields = settings->GetFields();
        auto* name = fields.EditNameSettingWidget.Get();
        auto* discoverability = fields.DiscoverabilitySettingWidget.Get();
        auto* phone = fields.EditPhoneNumberWidget.Get();
        auto* toggle = discoverability != nullptr ? discoverability->GetFields().DiscoverabilityToggle.Get() : nullptr;
        const auto* nameText = name != nullptr ? name->GetFields().NameText.Get() : nullptr;
        const bool named = nameText != nullptr && !nameText->GetText().empty();
        // A missing row and a row without a number both end as an empty optional, printed as
        // "none".
        const auto& number = phone != nullptr ? phone->CurrentMaskedPhoneNumber() : std::nullopt;
        AppLog().Info("contacts: settings name {0}, discoverable {1}, phone {2}", std::string(named ? "set" : "empty"),
                      std::string(toggle != nullptr && toggle->CurrentlyIsOn() ? "on" : "off"),
                      number ? number->MaskedPhoneNumber : std::string("none"));
        m_settingsReported = true;
        // Without a switch there would be no discoverability event to wait for, so the visit ends
        // here and the phone row is not played.
        if (toggle == nullptr)
        {
            finish();
            return;
        }
        toggle->Toggle(false); // as the player's tap on the switch
        return;
    }
    if (!m_discoverabilityAnswered)
        return;
    if (settings != nullptr && !m_phoneDone && !StepPhoneRow(*settings))
        return;
    if (settings != nullptr)
    {
        // The settings object stays for some frames after Close, so the flag keeps the close from
        // being asked for again.
        if (!m_settingsClosed)
            settings->Close();
        m_settingsClosed = true;
        return; // the list destroys it after its close
    }
    finish();
}

// Returns false while the phone change is under way and true once its result is logged. Every
// ending goes through report, which sets m_phoneDone so that StepSettings does not call again.
bool ContactListScript::StepPhoneRow(Abi::Internal::AbiSettingsGuiController& settings)
{
    using Gui = Corvane::Platform::GuiFrameworkCommon::TransitionState;
    auto* phone = settings.GetFields().EditPhoneNumberWidget.Get();
    const auto report = [this, phone](const std::string& result)
    {
        const auto& number = phone != nullptr ? phone->CurrentMaskedPhoneNumber() : std::nullopt;
        AppLog().Info("contacts: settings phone change -> {0}, phone {1}", result,
                      number ? number->MaskedPhoneNumber : std::string("none"));
        m_phoneDone = true;
        return true;
    };
    if (phone == nullptr)
        return report("failed (no phone row)");
    if (!m_phoneFlowOpened)
    {
        // Set before the flow opens, because the constructor's handler ignores phone results until
        // then.
        m_phoneFlowOpened = true;
        phone->OpenPhoneNumberFlow(); // the player's tap on the row
        if (phone->FlowHost() == nullptr)
            return report("failed (the flow did not open)");
        return false;
    }
    // One budget covers both the flow and the reading back of the number afterwards, counted from
    // the call after the opening one.
    if (++m_phoneFrames > kPhoneFrames)
        return report("failed (the flow did not end in time)");
    if (auto* host = phone->FlowHost())
    {
        auto* flow = host->Flow();
        if (flow == nullptr)
            return false;
        // Each screen is answered once it has opened: the number once its country list is in, the code at once.
        if (auto* number = flow->CurrentInputPhoneNumberGui();
            number != nullptr && !m_phoneNumberSubmitted && number->CurrentState() == Gui::OpenComplete &&
            number->Picker() != nullptr && number->Picker()->GetSelectedCountryPhoneInfo() != nullptr)
        {
            m_phoneNumberSubmitted = true;
            number->SubmitAsPlayer(kPhoneNumber);
        }
        else if (auto* code = flow->CurrentInputVerificationCodeGui();
                 code != nullptr && !m_phoneCodeTyped && code->CurrentState() == Gui::OpenComplete)
        {
            m_phoneCodeTyped = true;
            code->TypeAsPlayer(kVerificationCode);
        }
        return false;
    }
    // The host has gone with its screens; the row reads the number back under the input blocker.
    const auto* input = settings.GetInputEventService();
    // Without an input service or blocker there is nothing to wait for, and the result is reported
    // at once.
    const auto* blocker = input != nullptr ? input->GetInputBlockingManager() : nullptr;
    if (blocker != nullptr && blocker->IsShowing())
        return false;
    // Three cases from one optional: empty means that no result event came and reads "failed",
    // true reads "verified" and false reads "declined".
    return report(!m_phoneVerified ? "failed" : *m_phoneVerified ? "verified" : "declined");
}

bool ContactListScript::Step(Abi::AddressBookImportGuiController* screen, bool managerAlive)
{
    if (m_phone)
    {
        // m_smsSeen is a cursor into the phone's list of messages. With three sent and one already
        // seen, entries 1 and 2 are logged and the cursor ends at 3. This runs before the phase is
        // looked at, so a message is reported in any phase.
        const auto sent = m_phone->SentMessages();
        for (; m_smsSeen < sent.size(); ++m_smsSeen)
            AppLog().Info("contacts: sms composer opened ({0} numbers)", std::to_string(sent[m_smsSeen].NumberCount));
    }
    switch (m_phase)
    {
    case Phase::WaitingForList:
    {
        if (screen == nullptr || !screen->IsLoaded() || screen->ContactList() == nullptr)
            return !managerAlive; // a failed load ends with the manager
        const auto* list = screen->ContactList();
        // Counts the leading run, not all of them: rows of this game, this game, another, this
        // game give 2. The line thus shows whether the list puts this game's players first.
        std::size_t thisGame = 0;
        while (thisGame < list->DisplayedCount() &&
               list->Displayed(thisGame).GetInvitableContact().ContactType == ContactType::CallingGamePlayer)
            ++thisGame;
        AppLog().Info("contacts: list {0} rows, {1} of this game first", std::to_string(list->AllCount()),
                      std::to_string(thisGame));
        if (auto* input = screen->GetFields().InputField.Get())
        {
            input->SetText(kSearchText);
            AppLog().Info("contacts: search \"{0}\" -> {1} rows", std::string(kSearchText),
                          std::to_string(list->DisplayedCount()));
            // The search must be cleared before Inviting begins, because FindRow looks through the
            // displayed rows and would miss those filtered out.
            input->SetText("");
        }
        m_phase = Phase::Inviting;
        return false;
    }
    case Phase::Inviting:
        if (screen == nullptr)
        {
            m_phase = Phase::Closing;
            return false;
        }
        AnswerDialogs(*screen);
        // The dialogs are tested for existence here, not for being open, so one still opening or
        // closing also holds back the next invite.
        if (m_waiting || screen->SentInviteMessage() != nullptr || screen->FullNameInput() != nullptr ||
            screen->EmailInvite() != nullptr)
            return false;
        if (!StartNextInvite(*screen))
        {
            if (m_openSettings)
            {
                screen->OpenSettings();
                m_phase = Phase::Settings;
                return false;
            }
            screen->Close();
            m_phase = Phase::Closing;
        }
        return false;
    case Phase::Settings:
        if (screen == nullptr)
        {
            m_phase = Phase::Closing;
            return false;
        }
        StepSettings(*screen);
        return false;
    case Phase::Closing:
        // The screen may be gone well before its manager, and the script ends only with the
        // manager.
        if (managerAlive)
            return false;
        AppLog().Info("contacts: manager destroyed");
        m_phase = Phase::Done;
        return true;
    case Phase::Done:
        return true;
    }
    return true;
}

} // namespace Ruvadi::App
