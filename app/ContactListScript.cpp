/*
 * Drives the contact list screen through three sample invites, advancing a little on each call to
 * Step and logging what happened. Step moves a phase from waiting for the list, to inviting, to
 * closing, to done, and returns true once there is nothing left to do. During the inviting phase
 * AnswerDialogs presses whatever dialog is open, then StartNextInvite begins the next invite. The
 * two are joined by m_waiting, which is set when an invite starts and cleared by the
 * invite-finished event.
 */
#include "app/ContactListScript.h"

#include "app/AppLog.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ContactListEvents.h"
#include "contacts/import/ContactListScroller.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "contacts/import/SendContactFriendInviteManager.h"
#include "core/StaticCh.h"
#include "engine/FakeAddressBookManagedApi.h"
#include "engine/ui/InputField.h"

namespace Ruvadi::App
{

namespace Abi = Corvane::Platform::AddressBookImport;
using Abi::ContactMethod;
using Abi::ContactType;
using Abi::InvitableContact;
using Corvane::Platform::GuiFrameworkCommon::TransitionState;

namespace
{

// Accepts null, so callers can pass a getter's result directly. A dialog still in its opening or
// closing transition does not count, which keeps the script from pressing buttons during the
// animation.
template <typename T> bool Opened(const T* screen)
{
    return screen != nullptr && screen->CurrentState() == TransitionState::OpenComplete;
}

} // namespace

ContactListScript::ContactListScript(std::shared_ptr<Engine::FakeAddressBookManagedApi> phone)
    : m_phone(std::move(phone))
{
    m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiFullNameAsked>::Subscribe(
        [](const Abi::EvtAbiFullNameAsked&) { AppLog().Info("contacts: full name asked"); }));
    // The handler captures this, so the subscription must not outlive the script; m_subscriptions
    // holds it for that reason.
    m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiContactInviteFinished>::Subscribe(
        [this](const Abi::EvtAbiContactInviteFinished& e)
        {
            AppLog().Info("contacts: invite row {0} by {1} -> {2}", std::to_string(m_row), Abi::ToString(e.How),
                          e.Result);
            m_waiting = false;
        }));
}

// Searches the displayed rows only, so an active search text would hide candidates. Contacts
// already invited are passed over, and -1 means that no row fits or there is no list.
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

// Kind 0 is a player of this game, kind 1 a non-player with one phone number, kind 2 a non-player
// with one email address. The counter moves on before the search, so a kind without a row is
// logged and skipped for good. Returns false when all three are used up.
bool ContactListScript::StartNextInvite(Abi::AddressBookImportGuiController& screen)
{
    while (m_nextInvite < 3)
    {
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
                            // Exactly one number or address is required, because AnswerDialogs has
                            // no answer for a choice between several.
                            return kind == 1 ? c.ContactMethod == ContactMethod::Sms && c.PhoneNumbers.size() == 1
                                             : c.ContactMethod == ContactMethod::Email && c.Emails.size() == 1;
                        });
        if (m_row < 0)
        {
            AppLog().Info("contacts: no row for invite {0}", std::to_string(kind));
            continue;
        }
        // A copy, so the contact stays valid even if the list changes while the invite is being
        // started.
        const auto contact = screen.ContactList()->Displayed(static_cast<std::size_t>(m_row)).GetInvitableContact();
        // Set before the call, since a finish event raised inside it would otherwise be
        // overwritten and the script would wait forever.
        m_waiting = true;
        if (kind == 0)
            screen.SendGameFriendInvite(contact);
        else
            screen.OpenGameInvite(contact);
        return true;
    }
    return false;
}

// Handles at most one dialog per call, the name question first. The confirm and email dialogs are
// pressed only while an invite is pending; the sent message is closed regardless, as it can still
// be open after the finish event.
void ContactListScript::AnswerDialogs(Abi::AddressBookImportGuiController& screen)
{
    if (auto* name = screen.FullNameInput(); Opened(name))
    {
        // Only an empty field is filled and submitted, so a dialog that stays open over several
        // steps is not submitted again.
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
    if (auto* message = screen.SentInviteMessage(); Opened(message))
        message->ClickClose();
}

bool ContactListScript::Step(Abi::AddressBookImportGuiController* screen, bool managerAlive)
{
    if (m_phone)
    {
        const auto sent = m_phone->SentMessages();
        // m_smsSeen persists between calls: with 2 seen and 3 sent, only index 2 is logged.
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
        std::size_t thisGame = 0;
        // Counts the leading run only: rows of this game, this game, other, this game give 2.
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
            // The search is cleared again because FindRow sees only displayed rows.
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
        // The next invite waits until the last one has finished and these dialogs are gone, not
        // merely closing.
        if (m_waiting || screen->SentInviteMessage() != nullptr || screen->FullNameInput() != nullptr ||
            screen->EmailInvite() != nullptr)
            return false;
        if (!StartNextInvite(*screen))
        {
            screen->Close();
            m_phase = Phase::Closing;
        }
        return false;
    case Phase::Closing:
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
