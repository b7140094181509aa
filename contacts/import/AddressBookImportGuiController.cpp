#include "contacts/import/AddressBookImportGuiController.h"

#include "contacts/common/CultureCollator.h"
#include "contacts/common/CultureInfo.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/AbiSettingsGuiController.h"
#include "contacts/import/Constants.h"
#include "contacts/import/ContactListEvents.h"
#include "contacts/import/ContactListScroller.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/MakeFrom.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/SelectContactMethodGuiController.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "contacts/import/SendContactFriendInviteManager.h"
#include "contacts/import/SendContactSmsInviteManager.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/Promise.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/IAccountSettingsService.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport
{
namespace
{

using Debugging::Assert;
using Ruvadi::Engine::MakeWeakRef;

using Internal::MakeFrom;

} // namespace

void AddressBookImportGuiController::Initialize(Internal::ServiceLocator& serviceLocator,
                                                Ruvadi::Engine::Transform* modalParent,
                                                std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon,
                                                const AbiAppInfo& appInfo, const std::string& referralCode,
                                                const std::string& referralLink)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_serviceLocator = &serviceLocator;
    m_referralCode = referralCode;
    m_referralLink = referralLink;
    m_currentAppInfo = appInfo;
    m_modalParent = modalParent;

    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    if (auto* header = m_fields.HeaderText.Get())
        header->Initialize(texts, {});
    for (const auto* text : {&m_fields.InputPlaceholderText, &m_fields.BackButtonText, &m_fields.SettingsButtonText})
        if (auto* live = text->Get())
            live->Initialize(texts, {});
    m_syncContactHelperService = std::make_unique<SyncContactHelperService>(GetRuntime().Prefs());
    m_syncContactHelperService->Initialize(serviceLocator);

    const auto self = MakeWeakRef(this);
    if (auto* friends = m_fields.SendContactFriendInviteManager.Get())
        friends->Initialize(serviceLocator, modalParent,
                            [self](const InvitableContact& contact)
                            {
                                if (auto* screen = self.Get())
                                    screen->OnInviteSuccess(contact, InviteKind::FriendRequest);
                            });
    if (auto* sms = m_fields.SendContactSmsInviteManager.Get())
        sms->Initialize(serviceLocator, [](const InvitableContact&) {});
    if (appPlayerIcon == nullptr)
        appPlayerIcon = m_fields.DefaultAppPlayerIcon;
    if (auto* list = m_fields.ContactListScroller.Get())
        list->Initialize(
            serviceLocator,
            [self](const InvitableContact& contact)
            {
                if (auto* screen = self.Get())
                    screen->SendGameFriendInvite(contact);
            },
            [self](const InvitableContact& contact)
            {
                if (auto* screen = self.Get())
                    screen->OpenGameInvite(contact);
            },
            std::move(appPlayerIcon));
    if (auto* input = m_fields.InputField.Get())
        input->OnValueChanged().AddListener(
            [self](const std::string& text)
            {
                if (auto* screen = self.Get())
                    screen->OnSearchInputChanged(text);
            });
    OnOpenComplete().AddListener(
        [self]
        {
            if (auto* screen = self.Get())
                screen->GetContacts();
        });
}

void AddressBookImportGuiController::OnDestroy()
{
    if (m_block)
        m_block->Lower();
    GuiController::OnDestroy();
}

void AddressBookImportGuiController::SortForList(std::vector<InvitableContact>& contacts)
{
    // CompareTo's order, with the culture's collator made once for the whole sort instead of at each comparison.
    const auto collator = Internal::CultureCollator::ForCulture(Internal::CultureInfo::CurrentUICulture(),
                                                                Internal::CultureCollator::Case::Ignored);
    std::ranges::stable_sort(contacts, [&collator](const InvitableContact& a, const InvitableContact& b)
                             { return a.CompareTo(b, collator) < 0; });
}

Internal::ContactListScroller* AddressBookImportGuiController::ContactList() const
{
    return m_fields.ContactListScroller.Get();
}

Internal::FullNameInputGuiController* AddressBookImportGuiController::FullNameInput() const
{
    return m_fullNameInputInstance.Get();
}

Internal::SendContactEmailInviteGuiController* AddressBookImportGuiController::EmailInvite() const
{
    return m_sendEmailInviteInstance.Get();
}

Internal::SelectContactMethodGuiController* AddressBookImportGuiController::SelectContactMethod() const
{
    return m_selectContactMethodInstance.Get();
}

Internal::MessageModalController* AddressBookImportGuiController::SentInviteMessage() const
{
    return m_sentInviteResponseMessageController.Get();
}

Internal::AbiSettingsGuiController* AddressBookImportGuiController::Settings() const
{
    return m_settingsControllerInstance.Get();
}

void AddressBookImportGuiController::DestroyLater(Ruvadi::Engine::GameObject* object)
{
    if (object != nullptr)
        GetRuntime().Destroy(*object);
}

// Loading.

void AddressBookImportGuiController::GetContacts()
{
    auto block = Internal::InputBlock::Raise(GetInputEventService());
    m_block = block;
    const auto self = MakeWeakRef(this);
    m_syncContactHelperService->SyncContactList()
        .OnSucceeded(
            [self](const std::vector<InvitableContact>& found)
            {
                if (auto* screen = self.Get())
                    screen->OnSyncContactsComplete(found);
            })
        .OnFailed(
            [self, block](const Promises::ExceptionPtr& error)
            {
                block->Lower();
                if (auto* screen = self.Get())
                    screen->OnContactListGenericError(error != nullptr ? error->what() : "unknown");
            })
        .Dispose();
}

void AddressBookImportGuiController::OnSyncContactsComplete(std::vector<InvitableContact> contacts)
{
    auto* account = m_serviceLocator->TryGet<SocialClientApis::IAccountSettingsService>();
    if (account == nullptr)
    {
        m_block->Lower();
        OnContactListGenericError("no account settings service");
        return;
    }
    const auto self = MakeWeakRef(this);
    auto block = m_block;
    account->GetAccountSettings()
        .OnSucceeded(
            [self, contacts = std::move(contacts)](const Platform::Internal::Protos::AccountSettingsProto& settings)
            {
                if (auto* screen = self.Get())
                    screen->HandlePreprocessContactListResponse(contacts, settings.FullName);
            })
        .OnFailed(
            [self, block](const Promises::ExceptionPtr& error)
            {
                block->Lower();
                if (auto* screen = self.Get())
                    screen->OnContactListGenericError(error != nullptr ? error->what() : "unknown");
            })
        .Dispose();
}

void AddressBookImportGuiController::OnContactListGenericError(const std::string& error)
{
    AbiLog::Error("Contact list could not be loaded: {0}", error);
    if (auto* errors = m_serviceLocator->TryGet<Internal::ErrorControllerManager>())
        errors->Show(SyncContactsErrorKey, false);
    SendFinished(false, {}, error);
}

void AddressBookImportGuiController::HandlePreprocessContactListResponse(std::vector<InvitableContact> contacts,
                                                                         const std::string& fullName)
{
    if (auto* group = m_fields.ContactListCanvasGroup.Get())
        group->SetAlpha(0);
    SortForList(contacts);
    if (auto* list = m_fields.ContactListScroller.Get())
        list->SetInvitableContacts(contacts);
    SendFinished(true, contacts, {});

    const auto self = MakeWeakRef(this);
    const auto finish = [self, block = m_block, fullName]
    {
        block->Lower();
        auto* screen = self.Get();
        if (screen == nullptr)
            return;
        if (auto* group = screen->m_fields.ContactListCanvasGroup.Get())
            group->SetAlpha(1);
        screen->m_fullName = fullName;
        screen->m_loaded = true;
        if (auto* social = screen->m_serviceLocator->TryGet<SocialClientApis::ICrossGameSocialService>())
            social->DismissNewPlayerContacts().Dispose(); // the result does not matter here
    };
    if (auto* scheduler = m_fields.Scheduler.Get())
        scheduler->RunNextFrame(finish)
            .OnFailed([block = m_block](const Promises::ExceptionPtr&) { block->Lower(); })
            .Dispose();
    else
        finish();
}

void AddressBookImportGuiController::SendFinished(bool succeeded, std::vector<InvitableContact> contacts,
                                                  std::string error)
{
    using Outcome = EvtAbiContactSyncFinished::Outcome;
    Ruvadi::Core::StaticCh<EvtAbiContactSyncFinished>::Send(
        EvtAbiContactSyncFinished{.Background = false,
                                  .Result = succeeded ? Outcome::Synced : Outcome::Failed,
                                  .Report = m_syncContactHelperService->LastReport(),
                                  .Contacts = std::move(contacts),
                                  .Error = std::move(error)});
}

// Search.

void AddressBookImportGuiController::OnSearchInputChanged(const std::string& text)
{
    if (auto* list = m_fields.ContactListScroller.Get())
        list->SearchContacts(text, true);
}

void AddressBookImportGuiController::OnClickSearchIcon()
{
    if (auto* input = m_fields.InputField.Get())
        input->ActivateInputField();
}

std::string AddressBookImportGuiController::CurrentSearchText() const
{
    const auto* input = m_fields.InputField.Get();
    return input != nullptr ? input->GetText() : std::string();
}

// Invitations.

void AddressBookImportGuiController::OnBeforeInvite(std::function<void()> invite)
{
    if (!m_fullName.empty())
    {
        invite();
        return;
    }
    OpenFullNameInputModal(std::move(invite));
}

void AddressBookImportGuiController::OpenFullNameInputModal(std::function<void()> invite)
{
    Assert::That(!m_fullNameInputInstance.IsAlive(), "Only one full name dialog at a time");
    if (m_fullNameInputInstance.IsAlive())
        return;
    auto* dialog = MakeFrom<Internal::FullNameInputGuiController>(GetRuntime(), m_fields.FullNameInputTemplate.get(),
                                                                  m_modalParent);
    if (dialog == nullptr)
    {
        AbiLog::Error("The contact list has no full-name dialog");
        return;
    }
    m_fullNameInputInstance = MakeWeakRef(dialog);
    Ruvadi::Core::StaticCh<EvtAbiFullNameAsked>::Send(EvtAbiFullNameAsked{});
    const auto self = MakeWeakRef(this);
    const auto weakDialog = MakeWeakRef(dialog);
    dialog->Initialize(
        *m_serviceLocator, false,
        [self, weakDialog]
        {
            if (auto* screen = self.Get())
                screen->DestroyLater(weakDialog.Get() != nullptr ? &weakDialog.Get()->Owner() : nullptr);
        },
        [self, invite = std::move(invite)](const std::string& name)
        {
            auto* screen = self.Get();
            if (screen == nullptr)
                return;
            screen->m_fullName = name;
            invite();
        },
        {}); // cancelling drops the invitation
    dialog->Open();
}

void AddressBookImportGuiController::SendGameFriendInvite(const InvitableContact& contact)
{
    const auto self = MakeWeakRef(this);
    OnBeforeInvite(
        [self, contact]
        {
            auto* screen = self.Get();
            if (screen == nullptr)
                return;
            if (auto* friends = screen->m_fields.SendContactFriendInviteManager.Get())
                friends->OpenSendContactFriendInviteModal(contact);
        });
}

void AddressBookImportGuiController::OpenGameInvite(const InvitableContact& contact)
{
    switch (contact.ContactMethod)
    {
    case ContactMethod::Sms:
        Assert::That(contact.PhoneNumbers.size() == 1,
                     "Should not be sending sms invite with zero or more than one phone");
        if (!contact.PhoneNumbers.empty())
            SendSmsGameInvite(contact, contact.PhoneNumbers.front());
        return;
    case ContactMethod::Email:
        Assert::That(contact.Emails.size() == 1, "Should not be sending email invite with zero or more than one email");
        if (!contact.Emails.empty())
            SendEmailGameInvite(contact, contact.Emails.front());
        return;
    case ContactMethod::Multiple:
        OpenSelectContactMethodModal(contact);
        return;
    default:
        Assert::Fail("Unexpected contact method {0}", std::to_string(static_cast<int>(contact.ContactMethod)));
        return;
    }
}

void AddressBookImportGuiController::SendSmsGameInvite(const InvitableContact& contact, const std::string& number)
{
    const auto self = MakeWeakRef(this);
    OnBeforeInvite(
        [self, contact, number]
        {
            auto* screen = self.Get();
            if (screen == nullptr)
                return;
            if (auto* sms = screen->m_fields.SendContactSmsInviteManager.Get())
                sms->SendContactSmsInvite(contact, number, screen->m_fullName, screen->m_currentAppInfo,
                                          screen->m_referralCode, screen->m_referralLink);
        });
}

void AddressBookImportGuiController::SendEmailGameInvite(const InvitableContact& contact, const std::string& email)
{
    const auto self = MakeWeakRef(this);
    OnBeforeInvite(
        [self, contact, email]
        {
            auto* screen = self.Get();
            if (screen == nullptr)
                return;
            Assert::That(!screen->m_sendEmailInviteInstance.IsAlive(), "Only one e-mail invite screen at a time");
            if (screen->m_sendEmailInviteInstance.IsAlive())
                return;
            auto* invite = MakeFrom<Internal::SendContactEmailInviteGuiController>(
                screen->GetRuntime(), screen->m_fields.EmailInviteTemplate.get(), screen->m_modalParent);
            if (invite == nullptr)
            {
                AbiLog::Error("The contact list has no e-mail invite screen");
                return;
            }
            screen->m_sendEmailInviteInstance = MakeWeakRef(invite);
            const auto weakInvite = MakeWeakRef(invite);
            invite->Initialize(
                *screen->m_serviceLocator, contact, email, screen->m_fullName, screen->m_currentAppInfo,
                [self](const InvitableContact& invited)
                {
                    if (auto* live = self.Get())
                        live->OnInviteSuccess(invited, InviteKind::GameInvite);
                },
                [self, weakInvite]
                {
                    if (auto* live = self.Get())
                        live->DestroyLater(weakInvite.Get() != nullptr ? &weakInvite.Get()->Owner() : nullptr);
                },
                screen->m_referralCode, screen->m_referralLink);
            invite->Open();
        });
}

void AddressBookImportGuiController::OpenSelectContactMethodModal(const InvitableContact& contact)
{
    Assert::That(!m_selectContactMethodInstance.IsAlive(), "Only one select-method dialog at a time");
    if (m_selectContactMethodInstance.IsAlive())
        return;
    auto* dialog = MakeFrom<Internal::SelectContactMethodGuiController>(
        GetRuntime(), m_fields.SelectContactMethodTemplate.get(), m_modalParent);
    if (dialog == nullptr)
    {
        AbiLog::Error("The contact list has no select-method dialog");
        return;
    }
    m_selectContactMethodInstance = MakeWeakRef(dialog);
    const auto self = MakeWeakRef(this);
    const auto weakDialog = MakeWeakRef(dialog);
    dialog->Initialize(
        *m_serviceLocator, contact,
        [self, contact](const std::string& value, ContactMethod method)
        {
            if (auto* screen = self.Get())
                screen->OnSelectedContactMethod(contact, value, method);
        },
        [self, weakDialog]
        {
            // After the choice was passed on (its listener came later but runs first: see the dialog).
            if (auto* screen = self.Get())
                screen->DestroyLater(weakDialog.Get() != nullptr ? &weakDialog.Get()->Owner() : nullptr);
        });
    dialog->Open();
}

void AddressBookImportGuiController::OnSelectedContactMethod(const InvitableContact& contact, const std::string& value,
                                                             ContactMethod method)
{
    switch (method)
    {
    case ContactMethod::Email:
        SendEmailGameInvite(contact, value);
        return;
    case ContactMethod::Sms:
        SendSmsGameInvite(contact, value);
        return;
    default:
        Assert::Fail("Unexpected selected contact method type {0}", std::to_string(static_cast<int>(method)));
        return;
    }
}

void AddressBookImportGuiController::OnInviteSuccess(const InvitableContact& contact, InviteKind kind)
{
    OpenSentInviteSuccessMessage(contact, kind);
    if (auto* list = m_fields.ContactListScroller.Get())
        list->HandleInvitedContactWithId(contact.ContactId, CurrentSearchText());
}

void AddressBookImportGuiController::OpenSentInviteSuccessMessage(const InvitableContact& contact, InviteKind kind)
{
    Assert::That(!m_sentInviteResponseMessageController.IsAlive(), "Only one invite message at a time");
    if (m_sentInviteResponseMessageController.IsAlive())
        return;
    auto* modal =
        MakeFrom<Internal::MessageModalController>(GetRuntime(), m_fields.MessageModalTemplate.get(), m_modalParent);
    if (modal == nullptr)
        return;
    m_sentInviteResponseMessageController = MakeWeakRef(modal);
    const auto self = MakeWeakRef(this);
    const auto weakModal = MakeWeakRef(modal);
    modal->Initialize(
        *m_serviceLocator, Constants::StringKeys::Ok, "", {},
        kind == InviteKind::FriendRequest ? SentContactFriendRequestTitleKey : SentContactInviteTitleKey,
        {contact.Name},
        [self, weakModal]
        {
            if (auto* screen = self.Get())
                screen->DestroyLater(weakModal.Get() != nullptr ? &weakModal.Get()->Owner() : nullptr);
        },
        [weakModal]
        {
            if (auto* live = weakModal.Get())
                live->Close();
        });
    modal->Open();
}

// Settings.

void AddressBookImportGuiController::OpenSettings()
{
    if (m_settingsControllerInstance.IsAlive())
        return;
    auto* settings =
        MakeFrom<Internal::AbiSettingsGuiController>(GetRuntime(), m_fields.SettingsTemplate.get(), m_modalParent);
    if (settings == nullptr)
    {
        AbiLog::Error("The contact list has no settings screen");
        return;
    }
    m_settingsControllerInstance = MakeWeakRef(settings);
    const auto self = MakeWeakRef(this);
    const auto weak = MakeWeakRef(settings);
    settings->Initialize(*m_serviceLocator, m_modalParent,
                         [self](const std::string& name)
                         {
                             if (auto* screen = self.Get())
                                 screen->m_fullName = name;
                         });
    settings->OnCloseComplete().AddListener(
        [self, weak]
        {
            if (auto* screen = self.Get())
                screen->DestroyLater(weak.Get() != nullptr ? &weak.Get()->Owner() : nullptr);
        });
    settings->Open();
}

} // namespace Corvane::Platform::AddressBookImport
