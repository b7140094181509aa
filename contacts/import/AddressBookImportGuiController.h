#pragma once
// The contact list screen: once open it syncs the phone's contacts with the social service (input blocked until the
// list shows or the sync fails), sorts them (players of this game first) into a recycling list, filters the rows as
// the search text changes, and starts the right invitation for a row: a friend request for players of this game,
// an SMS or e-mail invitation for everybody else (through the select-method dialog for a contact with several
// numbers or addresses). Every invitation first asks for the player's full name while the account has none. A
// settings button opens the contact-import settings. The manager destroys the screen after its close. Every reply
// and dialog callback does nothing once the screen has gone. Sends EvtAbiContactSyncFinished with the sync's
// outcome. Main thread only.

#include "contacts/import/AbiAppInfo.h"
#include "contacts/import/IImportScreen.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/InvitableContact.h"
#include "contacts/import/SyncContactHelperService.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"
#include "login/gui/Scheduler.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class CanvasGroup;
class InputField;
class ObjectTemplate;
class Sprite;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizedText;
}

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class AbiSettingsGuiController;
class ContactListScroller;
class FullNameInputGuiController;
class MessageModalController;
class SelectContactMethodGuiController;
class SendContactEmailInviteGuiController;
class SendContactFriendInviteManager;
class SendContactSmsInviteManager;
} // namespace Internal

class AddressBookImportGuiController final : public GuiFrameworkCommon::GuiController, public IImportScreen
{
public:
    static constexpr std::string_view SentContactInviteTitleKey = "invite_sent_confirmation_message";
    static constexpr std::string_view SentContactFriendRequestTitleKey = "friend_request_sent_confirmation_message";
    static constexpr std::string_view SyncContactsErrorKey = "sync_contacts_error_message";

    // Set on the template.
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> SettingsTemplate;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> FullNameInputTemplate;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> EmailInviteTemplate;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> SelectContactMethodTemplate;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> MessageModalTemplate;
        Ruvadi::Engine::WeakRef<Internal::SendContactFriendInviteManager> SendContactFriendInviteManager;
        Ruvadi::Engine::WeakRef<Internal::SendContactSmsInviteManager> SendContactSmsInviteManager;
        Ruvadi::Engine::WeakRef<Internal::ContactListScroller> ContactListScroller;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::InputField> InputField;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> HeaderText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> InputPlaceholderText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> BackButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> SettingsButtonText;
        std::shared_ptr<const Ruvadi::Engine::Sprite> DefaultAppPlayerIcon;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> Scheduler;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> ContactListCanvasGroup;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(Internal::ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon, const AbiAppInfo& appInfo,
                    const std::string& referralCode, const std::string& referralLink) override;

    // Sorts for the list in CompareTo's order (one collator for the whole sort), equal ones keeping the server's
    // order.
    static void SortForList(std::vector<InvitableContact>& contacts);

    // Bound to the screen.
    void OnClickSearchIcon();
    void OnSearchInputChanged(const std::string& text);
    void OpenSettings();

    // The row callbacks (friend invitation for players of this game, game invitation for the rest).
    void SendGameFriendInvite(const InvitableContact& contact);
    void OpenGameInvite(const InvitableContact& contact);

    // What the screen shows, for the road and tests.
    [[nodiscard]] Internal::ContactListScroller* ContactList() const;
    [[nodiscard]] const std::string& FullName() const { return m_fullName; }
    [[nodiscard]] bool IsLoaded() const { return m_loaded; }
    [[nodiscard]] Internal::FullNameInputGuiController* FullNameInput() const;
    [[nodiscard]] Internal::SendContactEmailInviteGuiController* EmailInvite() const;
    [[nodiscard]] Internal::SelectContactMethodGuiController* SelectContactMethod() const;
    [[nodiscard]] Internal::MessageModalController* SentInviteMessage() const;
    [[nodiscard]] Internal::AbiSettingsGuiController* Settings() const;

protected:
    void OnDestroy() override;

private:
    enum class InviteKind
    {
        FriendRequest,
        GameInvite,
    };

    void GetContacts();
    void OnSyncContactsComplete(std::vector<InvitableContact> contacts);
    void OnContactListGenericError(const std::string& error);
    void HandlePreprocessContactListResponse(std::vector<InvitableContact> contacts, const std::string& fullName);
    void SendFinished(bool succeeded, std::vector<InvitableContact> contacts, std::string error);

    // Runs the action once the account has a full name (asking for it first); a cancelled dialog drops it.
    void OnBeforeInvite(std::function<void()> invite);
    void OpenFullNameInputModal(std::function<void()> invite);
    void SendSmsGameInvite(const InvitableContact& contact, const std::string& number);
    void SendEmailGameInvite(const InvitableContact& contact, const std::string& email);
    void OpenSelectContactMethodModal(const InvitableContact& contact);
    void OnSelectedContactMethod(const InvitableContact& contact, const std::string& value, ContactMethod method);
    void OnInviteSuccess(const InvitableContact& contact, InviteKind kind);
    void OpenSentInviteSuccessMessage(const InvitableContact& contact, InviteKind kind);
    [[nodiscard]] std::string CurrentSearchText() const;
    void DestroyLater(Ruvadi::Engine::GameObject* object);

    Fields m_fields;
    Internal::ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    AbiAppInfo m_currentAppInfo;
    std::string m_referralCode;
    std::string m_referralLink;
    std::string m_fullName;
    bool m_loaded = false;
    std::unique_ptr<SyncContactHelperService> m_syncContactHelperService;
    std::shared_ptr<Internal::InputBlock> m_block;
    Ruvadi::Engine::WeakRef<Internal::FullNameInputGuiController> m_fullNameInputInstance;
    Ruvadi::Engine::WeakRef<Internal::SendContactEmailInviteGuiController> m_sendEmailInviteInstance;
    Ruvadi::Engine::WeakRef<Internal::SelectContactMethodGuiController> m_selectContactMethodInstance;
    Ruvadi::Engine::WeakRef<Internal::MessageModalController> m_sentInviteResponseMessageController;
    Ruvadi::Engine::WeakRef<Internal::AbiSettingsGuiController> m_settingsControllerInstance;
};

} // namespace Corvane::Platform::AddressBookImport
