/*
 * Shows the invite text, sends the invitation through the social service and turns the reply into
 * a close, an error message and an analytics-style event. Initialize copies everything the request
 * needs, so OnClickSendInvite works from members alone. The reply handlers hold only a weak
 * reference to the screen, while the input blocker is shared between the screen and the request,
 * so either can lower it. The success callback is run by a close-complete listener added just
 * before Close.
 */
#include "contacts/import/SendContactEmailInviteGuiController.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/Constants.h"
#include "contacts/import/ContactInviteMessageBuilder.h"
#include "contacts/import/ContactListEvents.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/InputBlock.h"
#include "core/StaticCh.h"
#include "engine/ui/Text.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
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
using Invite = EvtAbiContactInviteFinished;

// The result is the enum's name or number when the server answered, or a fixed word when no answer
// came.
void Report(bool succeeded, std::string result)
{
    Ruvadi::Core::StaticCh<Invite>::Send(
        Invite{.How = Invite::Method::Email, .Succeeded = succeeded, .Result = std::move(result)});
}

} // namespace

void SendContactEmailInviteGuiController::Initialize(ServiceLocator& serviceLocator, const InvitableContact& contact,
                                                     const std::string& selectedEmail, const std::string& senderName,
                                                     const AbiAppInfo& currentAppInfo, InviteSuccess onInviteSuccess,
                                                     std::function<void()> onCloseComplete,
                                                     const std::string& referralCode, const std::string& referralLink)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    // Only the address is kept, so the locator must outlive this screen. Null means Initialize has
    // not run, which ShowError and OnClickSendInvite test for.
    m_serviceLocator = &serviceLocator;
    // The arguments are references that may end with this call, and sending happens later on a
    // button press, so they are copied.
    m_contact = contact;
    m_selectedEmail = selectedEmail;
    m_senderName = senderName;
    m_referralCode = referralCode;
    m_referralLink = referralLink;
    m_onInviteSuccess = std::move(onInviteSuccess);
    // Set before the preview is built below, which uses it; the request later passes the same
    // link.
    m_appStoreLink = currentAppInfo.GetApplicationUrl();

    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    for (const auto* text : {&m_fields.TitleText, &m_fields.ConfirmButtonText, &m_fields.DeclineButtonText})
        if (auto* live = text->Get())
            live->Initialize(texts, {});
    if (auto* description = m_fields.DescriptionText.Get())
        description->Initialize(texts, {contact.Name});
    if (auto* body = m_fields.MessageBodyText.Get())
        body->SetText(ContactInviteMessageBuilder::BuildContactInviteMessage(
            serviceLocator, contact, ContactMethod::Email, senderName, m_appStoreLink,
            currentAppInfo.TranslatedAppTitle, referralCode, referralLink, false));
    // Runs after all texts are set, so that the height is worked out from the final message body.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
}

void SendContactEmailInviteGuiController::OnDestroy()
{
    // Destroying the screen does not cancel the request, so the blocker is lowered here and does
    // not wait for the reply.
    if (m_block)
        m_block->Lower();
    GuiController::OnDestroy();
}

// Does nothing when the locator or the error manager is absent, so callers need no check of their
// own.
void SendContactEmailInviteGuiController::ShowError(const char* key) const
{
    if (m_serviceLocator == nullptr)
        return;
    if (auto* errors = m_serviceLocator->TryGet<ErrorControllerManager>())
        errors->Show(key, false);
}

void SendContactEmailInviteGuiController::OnClickSendInvite()
{
    if (m_serviceLocator == nullptr)
        return;
    auto* social = m_serviceLocator->TryGet<SocialClientApis::ICrossGameSocialService>();
    const auto* locale = m_serviceLocator->TryGet<ILocaleService>();
    // Both services are checked before the blocker is raised, so this exit has nothing to lower.
    if (social == nullptr || locale == nullptr)
    {
        ShowError(StringKeys::ContactInviteGenericError);
        return;
    }
    // The completion handler holds its own share of the blocker and can lower it after the screen
    // has gone; the member is there for OnDestroy.
    auto block = InputBlock::Raise(GetInputEventService());
    m_block = block;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    social
        ->InviteContact(SocialClientApis::ICrossGameSocialService::ContactMethod::EMAIL, m_contact.ContactId,
                        m_selectedEmail, m_senderName, m_contact.Name, m_appStoreLink, locale->CountryCode(),
                        m_referralLink, m_referralCode)
        .OnSucceeded(
            [self](const Response& response)
            {
                // Sent before the screen is looked up, so the event goes out even if the screen
                // was destroyed meanwhile. A refusal by the server also arrives in this handler,
                // with Succeeded false; OnFailed covers requests that got no response.
                Report(response.Result == Result::SUCCESS,
                       std::string(Ruvadi::Protocol::EnumNameOrNumber(response.Result)));
                auto* screen = self.Get();
                if (screen == nullptr)
                    return;
                switch (response.Result)
                {
                case Result::SUCCESS:
                    // The listener is added before Close so that it cannot miss the completion. It
                    // copies the callback and the contact, because the listener given to
                    // Initialize runs on the same event and may destroy the screen.
                    screen->OnCloseComplete().AddListener(
                        [callback = screen->m_onInviteSuccess, contact = screen->m_contact]
                        {
                            if (callback)
                                callback(contact);
                        });
                    screen->Close();
                    break;
                case Result::ERROR_INAPPROPRIATE_RECEIVER_NAME:
                    screen->ShowError(StringKeys::BadReceiverNameError);
                    break;
                // Also takes result values this switch does not name. They are logged, since the
                // message shown is a general one that does not tell them apart.
                default:
                    AbiLog::Warn("Non-success received from send email request: {0}",
                                 Ruvadi::Protocol::EnumNameOrNumber(response.Result));
                    screen->ShowError(StringKeys::ContactInviteGenericError);
                    break;
                }
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr&)
            {
                // There is no response to take a result from, so a fixed word stands in its place.
                Report(false, "TRANSPORT");
                if (auto* screen = self.Get())
                    screen->ShowError(StringKeys::ContactInviteGenericError);
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
