#pragma once
// The e-mail invitation screen: a preview of the e-mail the server will send to the chosen address (the invite
// text in its in-game form) and a send button that registers the referral, with the input blocked until the server
// answers; success closes the screen and reports the invited contact once it has closed, an inappropriate receiver
// name or any other refusal keeps it open with its toast. Created by the contact list screen, one at a time; its
// pending reply does nothing once it has gone, and its blocker is lowered then. Main thread only.

#include "contacts/import/AbiAppInfo.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/InvitableContact.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Text;
}

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class SendContactEmailInviteGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    using InviteSuccess = std::function<void(const InvitableContact&)>;

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DeclineButtonText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> MessageBodyText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, const InvitableContact& contact, const std::string& selectedEmail,
                    const std::string& senderName, const AbiAppInfo& currentAppInfo, InviteSuccess onInviteSuccess,
                    std::function<void()> onCloseComplete, const std::string& referralCode,
                    const std::string& referralLink);
    // Bound to the confirm button.
    void OnClickSendInvite();

protected:
    void OnDestroy() override;

private:
    void ShowError(const char* key) const;

    Fields m_fields;
    ServiceLocator* m_serviceLocator = nullptr;
    InvitableContact m_contact;
    std::string m_selectedEmail;
    std::string m_senderName;
    std::string m_appStoreLink;
    std::string m_referralCode;
    std::string m_referralLink;
    InviteSuccess m_onInviteSuccess;
    std::shared_ptr<InputBlock> m_block;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
