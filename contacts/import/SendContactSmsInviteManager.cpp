/*
 * Runs one SMS invitation as a chain of asynchronous steps. SendContactSmsInvite builds the text,
 * raises an input blocker and asks the social service to register the referral; a successful reply
 * leads to OpenComposer, which hands the text to the phone and waits some frames before calling
 * the success callback. Each callback holds its own share of the blocker and only a weak reference
 * to the manager, so the blocker can be lowered even after the component has gone. Initialize must
 * run first, since sending returns at once without a service locator.
 */
#include "contacts/import/SendContactSmsInviteManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/Constants.h"
#include "contacts/import/ContactInviteMessageBuilder.h"
#include "contacts/import/ContactListEvents.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/INativeRequestService.h"
#include "contacts/import/InputBlock.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "login/gui/InputEventService.h"
#include "login/gui/Scheduler.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ICrossGameSocialService.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Constants::StringKeys;
using Response = Platform::Internal::Protos::ReferContactListFriendResponse;
using Result = Response::Types::Result;
using WireMethod = SocialClientApis::ICrossGameSocialService::ContactMethod;
using Invite = EvtAbiContactInviteFinished;

// Publishes the outcome on a static channel, so it needs no manager instance and works from
// callbacks that hold only a weak reference.
void Report(bool succeeded, std::string result)
{
    Ruvadi::Core::StaticCh<Invite>::Send(
        Invite{.How = Invite::Method::Sms, .Succeeded = succeeded, .Result = std::move(result)});
}

} // namespace

// Keeps the locator's address, not a copy, so the locator has to outlive this component's use of
// it.
void SendContactSmsInviteManager::Initialize(ServiceLocator& serviceLocator, InviteSuccess onInviteSuccess)
{
    m_serviceLocator = &serviceLocator;
    m_onInviteSuccess = std::move(onInviteSuccess);
    // A scheduler given through SetScheduler wins while it is alive; otherwise the owner's own is
    // reused, and one is added only if the owner has none.
    if (!m_scheduler.IsAlive())
    {
        auto* own = Owner().GetComponent<GuiFrameworkCommon::Scheduler>();
        m_scheduler =
            Ruvadi::Engine::MakeWeakRef(own != nullptr ? own : &Owner().AddComponent<GuiFrameworkCommon::Scheduler>());
    }
}

void SendContactSmsInviteManager::OnDestroy()
{
    // A request may still be pending here, and its blocker would otherwise stay up until the
    // reply. m_block refers to the latest invitation's blocker only.
    if (m_block)
        m_block->Lower();
}

// Stays silent when there is no locator or no error controller, so callers need no check of their
// own.
void SendContactSmsInviteManager::ShowError(const char* key) const
{
    if (m_serviceLocator == nullptr)
        return;
    if (auto* errors = m_serviceLocator->TryGet<ErrorControllerManager>())
        errors->Show(key, false);
}

void SendContactSmsInviteManager::SendContactSmsInvite(const InvitableContact& contact,
                                                       const std::string& selectedNumber, const std::string& senderName,
                                                       const AbiAppInfo& currentAppInfo,
                                                       const std::string& referralCode, const std::string& referralLink)
{
    if (m_serviceLocator == nullptr)
        return;
    auto* social = m_serviceLocator->TryGet<SocialClientApis::ICrossGameSocialService>();
    const auto* locale = m_serviceLocator->TryGet<ILocaleService>();
    // Both services are checked before the blocker goes up, so this early return has nothing to
    // lower.
    if (social == nullptr || locale == nullptr)
    {
        ShowError(StringKeys::ContactInviteGenericError);
        return;
    }
    const std::string appStoreLink = currentAppInfo.GetApplicationUrl();
    std::string message = ContactInviteMessageBuilder::BuildContactInviteMessage(
        *m_serviceLocator, contact, ContactMethod::Sms, senderName, appStoreLink, currentAppInfo.TranslatedAppTitle,
        referralCode, referralLink, true);

    auto block = InputBlock::Raise(m_serviceLocator->TryGet<GuiFrameworkCommon::InputEventService>());
    m_block = block;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The contact, number and message are captured by value because the caller's references may be
    // gone when the reply arrives.
    social
        ->InviteContact(WireMethod::SMS, contact.ContactId, selectedNumber, senderName, contact.Name, appStoreLink,
                        locale->CountryCode(), referralLink, referralCode)
        .OnSucceeded(
            [self, block, contact, selectedNumber, message = std::move(message)](const Response& response)
            {
                auto* manager = self.Get();
                if (manager == nullptr)
                {
                    block->Lower();
                    return;
                }
                // Only refusals are reported here. After SUCCESS the composer can still fail, so
                // OpenComposer sends the final event.
                if (response.Result != Result::SUCCESS)
                    Report(false, std::string(Ruvadi::Protocol::EnumNameOrNumber(response.Result)));
                switch (response.Result)
                {
                case Result::SUCCESS:
                    manager->OpenComposer(contact, selectedNumber, message, block);
                    return; // the composer's wait lowers the blocker
                case Result::ERROR_INAPPROPRIATE_RECEIVER_NAME:
                    manager->ShowError(StringKeys::BadReceiverNameError);
                    break;
                default:
                    AbiLog::Warn("Non-success received from send sms request: {0}",
                                 Ruvadi::Protocol::EnumNameOrNumber(response.Result));
                    manager->ShowError(StringKeys::ContactInviteGenericError);
                    break;
                }
                // Reached by the refusal cases only; SUCCESS has already returned and passed the
                // blocker on.
                block->Lower();
            })
        .OnFailed(
            [self, block](const Promises::ExceptionPtr&)
            {
                // A fixed word marks a request that failed without a response, where there is no
                // result enum to name.
                Report(false, "TRANSPORT");
                if (auto* manager = self.Get())
                    manager->ShowError(StringKeys::ContactInviteGenericError);
                block->Lower();
            })
        .Dispose();
}

void SendContactSmsInviteManager::OpenComposer(const InvitableContact& contact, const std::string& selectedNumber,
                                               const std::string& message, const std::shared_ptr<InputBlock>& block)
{
    auto* native = m_serviceLocator->TryGet<INativeRequestService>();
    auto* scheduler = m_scheduler.Get();
    // The order matters: SendSms runs only once the service and the scheduler are known to exist.
    // Without a scheduler the composer must not open, as nothing would later report the invitation
    // or lower the blocker.
    if (native == nullptr || scheduler == nullptr || !native->SendSms(selectedNumber, message))
    {
        // The phone could not open its composer: nothing was sent, so the contact is not invited.
        AbiLog::Warn("The SMS composer could not be opened");
        Report(false, "COMPOSER");
        ShowError(StringKeys::ContactInviteGenericError);
        block->Lower();
        return;
    }
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // With FramesToWaitForSms at 5, the success event and callback come five frames after the
    // composer was accepted. If the wait itself fails, only the blocker is lowered: no event and
    // no toast.
    scheduler
        ->RunInFrames(FramesToWaitForSms,
                      [self, block, contact]
                      {
                          Report(true, "SUCCESS");
                          // The callback is optional, so an empty one is skipped.
                          if (auto* manager = self.Get(); manager != nullptr && manager->m_onInviteSuccess)
                              manager->m_onInviteSuccess(contact);
                          block->Lower();
                      })
        .OnFailed([block](const Promises::ExceptionPtr&) { block->Lower(); })
        .Dispose();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
