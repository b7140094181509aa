/*
 * Drives a friend request through two dialogs that it creates from templates and tracks by weak
 * reference. Opening the confirmation leads to ConfirmSendContactFriendInvite, whose reply goes to
 * HandleSendContactFriendInviteSuccess, and the result decides whether the dialog stays open or
 * closes through CloseModalThen before the next step. Initialize must come first, because the
 * methods that open a dialog or send the request return early without a locator. Callbacks reach
 * the manager through weak references, so they can fire after it is gone.
 */
#include "contacts/import/SendContactFriendInviteManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/Constants.h"
#include "contacts/import/ContactListEvents.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/MessageModalController.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/gui/InputEventService.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/IClientSettingsService.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Result = SendContactFriendInviteManager::Response::Types::Result;
using Constants::StringKeys;
using Invite = EvtAbiContactInviteFinished;

void Report(bool succeeded, std::string result)
{
    Ruvadi::Core::StaticCh<Invite>::Send(
        Invite{.How = Invite::Method::FriendRequest, .Succeeded = succeeded, .Result = std::move(result)});
}

} // namespace

void SendContactFriendInviteManager::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                                InviteSuccess onInviteSuccess)
{
    // Held as a plain pointer, so the locator has to outlive this component; the same goes for the
    // modal parent.
    m_serviceLocator = &serviceLocator;
    m_modalParent = modalParent;
    m_onInviteSuccess = std::move(onInviteSuccess);
}

void SendContactFriendInviteManager::OnDestroy()
{
    // The request goes on after the manager is destroyed, so input is released here without
    // waiting for the answer.
    if (m_block)
        m_block->Lower();
}

void SendContactFriendInviteManager::ShowError(std::string_view key) const
{
    if (m_serviceLocator == nullptr)
        return;
    if (auto* errors = m_serviceLocator->TryGet<ErrorControllerManager>())
        errors->Show(key, false);
}

void SendContactFriendInviteManager::OpenSendContactFriendInviteModal(const InvitableContact& contact)
{
    // A live dialog makes this call a no-op, so a second tap neither stacks a dialog nor replaces
    // the contact in the first one.
    if (m_controller.IsAlive() || m_serviceLocator == nullptr || m_fields.ConfirmModalTemplate == nullptr)
        return;
    auto& made = m_fields.ConfirmModalTemplate->Instantiate(GetRuntime(), m_modalParent);
    auto* modal = made.GetComponent<ConfirmModalController>();
    if (modal == nullptr)
    {
        // A template without the controller is removed again, so no dead dialog stays under the
        // parent. The stored reference is untouched, and a later call can try again.
        GetRuntime().Destroy(made);
        return;
    }
    // Stored before Initialize and Open, so that the callbacks and the check for a live dialog
    // find it from the start.
    m_controller = Ruvadi::Engine::MakeWeakRef(modal);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The first callback sends the request and leaves the dialog open, as the result decides its
    // fate; the second destroys it. The contact is captured by copy because the caller's reference
    // may not last until the button press.
    modal->Initialize(
        *m_serviceLocator, StringKeys::Cancel, StringKeys::Continue,
        [self, contact]
        {
            if (auto* manager = self.Get())
                manager->ConfirmSendContactFriendInvite(contact);
        },
        [self]
        {
            if (auto* manager = self.Get())
                manager->DestroyController();
        },
        std::nullopt, SendContactFriendInviteTitleKey, {contact.Name}, SendContactFriendInviteDescKey, {});
    modal->Open();
}

void SendContactFriendInviteManager::ConfirmSendContactFriendInvite(const InvitableContact& contact)
{
    if (m_serviceLocator == nullptr)
        return;
    auto* social = m_serviceLocator->TryGet<SocialClientApis::ICrossGameSocialService>();
    const auto* locale = m_serviceLocator->TryGet<ILocaleService>();
    // Checked before input is blocked, so returning here leaves no blocker behind.
    if (social == nullptr || locale == nullptr)
    {
        ShowError(StringKeys::ContactInviteGenericError);
        return;
    }
    // Shared by the member, for OnDestroy, and by the completion handler, which lowers it after
    // success and failure alike.
    auto block = InputBlock::Raise(m_serviceLocator->TryGet<GuiFrameworkCommon::InputEventService>());
    m_block = block;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The request carries all of the contact's addresses and numbers, so no single contact method
    // has to be chosen first.
    social->SendContactFriendInvite(contact.Emails, contact.PhoneNumbers, locale->CountryCode())
        .OnSucceeded(
            [self, contact](const Response& response)
            {
                if (auto* manager = self.Get())
                    manager->HandleSendContactFriendInviteSuccess(response, contact);
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr&)
            {
                Report(false, "TRANSPORT");
                if (auto* manager = self.Get())
                    manager->ShowError(StringKeys::ContactInviteGenericError);
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void SendContactFriendInviteManager::CloseModalThen(std::function<void()> action)
{
    // The dialog may have gone while the request was pending. The action then runs at once, so a
    // successful invite is still reported.
    ConfirmModalController* modal = m_controller.Get();
    if (modal == nullptr)
    {
        action();
        return;
    }
    // Added before Close, so that a close that completes immediately still runs the action.
    modal->OnCloseComplete().AddListener(std::move(action));
    modal->Close();
}

// Called for every answer from the server, refusals included; only SUCCESS counts as succeeded in
// the event.
void SendContactFriendInviteManager::HandleSendContactFriendInviteSuccess(const Response& response,
                                                                          const InvitableContact& contact)
{
    Report(response.Result == Result::SUCCESS, std::string(Ruvadi::Protocol::EnumNameOrNumber(response.Result)));
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    switch (response.Result)
    {
    case Result::SUCCESS:
        CloseModalThen(
            [self, contact]
            {
                // The callback is read from the manager when the close completes, so nothing is
                // reported if the manager has been destroyed by then.
                if (auto* manager = self.Get(); manager != nullptr && manager->m_onInviteSuccess)
                    manager->m_onInviteSuccess(contact);
            });
        break;
    // For the two full-box results the dialog is left open under the error, so the user can
    // confirm again or cancel.
    case Result::ERROR_PLAYER_OUTBOX_FULL:
        ShowError(SenderOutboxFullErrorKey);
        break;
    case Result::ERROR_PLAYER_INBOX_FULL:
        ShowError(ContactInboxFullErrorKey);
        break;
    case Result::ERROR_SENDER_HAS_MAX_FRIENDS:
    case Result::ERROR_RECEIVER_HAS_MAX_FRIENDS:
    {
        // Worked out now and captured by value, since the response is not kept for the listener.
        // ERROR_RECEIVER_HAS_MAX_FRIENDS gives false, which selects the title about the contact.
        const bool isSelf = response.Result == Result::ERROR_SENDER_HAS_MAX_FRIENDS;
        CloseModalThen(
            [self, isSelf]
            {
                if (auto* manager = self.Get())
                    manager->OpenTooManyFriendsMessage(isSelf);
            });
        break;
    }
    // Takes every result not named above; the dialog stays open here too.
    default:
        ShowError(StringKeys::ContactInviteGenericError);
        break;
    }
}

void SendContactFriendInviteManager::OpenTooManyFriendsMessage(bool isSelf)
{
    if (m_sentInviteResponseMessageController.IsAlive() || m_serviceLocator == nullptr ||
        m_fields.MessageModalTemplate == nullptr)
        return;
    // The default holds when the settings service is absent or has nothing cached. Cached settings
    // with MaxFriends 250 give the text "250", otherwise it is "400". Only the cache is read, so
    // the message never waits for a request.
    int maxFriends = DefaultMaxFriends;
    if (const auto* settings = m_serviceLocator->TryGet<SocialClientApis::IClientSettingsService>())
        if (const auto& cached = settings->CachedClientSettings())
            maxFriends = cached->MaxFriends;
    const std::string limit = std::to_string(maxFriends);

    auto& made = m_fields.MessageModalTemplate->Instantiate(GetRuntime(), m_modalParent);
    auto* modal = made.GetComponent<MessageModalController>();
    if (modal == nullptr)
    {
        GetRuntime().Destroy(made);
        return;
    }
    m_sentInviteResponseMessageController = Ruvadi::Engine::MakeWeakRef(modal);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    const auto weakModal = Ruvadi::Engine::MakeWeakRef(modal);
    // The limit is passed twice as the text arguments. The first callback destroys the dialog
    // object, while the second only closes it and holds the dialog weakly, so a late press on a
    // destroyed one does nothing.
    modal->Initialize(
        *m_serviceLocator, StringKeys::Ok, "", {}, isSelf ? SelfTooManyFriendsTitleKey : ContactTooManyFriendsTitleKey,
        {limit, limit},
        [self]
        {
            if (auto* manager = self.Get())
                manager->DestroySentInviteResponseMessageController();
        },
        [weakModal]
        {
            if (auto* live = weakModal.Get())
                live->Close();
        });
    modal->Open();
}

void SendContactFriendInviteManager::DestroyController()
{
    if (auto* modal = m_controller.Get())
        GetRuntime().Destroy(modal->Owner());
    // Reset right after the destroy request, so the check for a live dialog lets a new one open
    // whenever the engine removes the old object. With the dialog already gone, this is all the
    // method does.
    m_controller.Reset();
}

// Works like DestroyController but on the other reference, so the two dialogs can be removed
// independently.
void SendContactFriendInviteManager::DestroySentInviteResponseMessageController()
{
    if (auto* modal = m_sentInviteResponseMessageController.Get())
        GetRuntime().Destroy(modal->Owner());
    m_sentInviteResponseMessageController.Reset();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
