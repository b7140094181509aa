#pragma once
// The SMS invitation: the referral is registered with the social service first (input blocked meanwhile); only a
// successful referral opens the phone's SMS composer with the invitation text, and the invitation counts as sent
// five frames later. A refused referral, a failed request or a composer the phone cannot open ends in an error toast
// and never in an invited contact. A component of the contact list screen; its pending replies and frames do
// nothing once it has gone, and its blocker is lowered then. Main thread only.

#include "contacts/import/AbiAppInfo.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/InvitableContact.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "login/gui/Scheduler.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class SendContactSmsInviteManager final : public Ruvadi::Engine::Component
{
public:
    using InviteSuccess = std::function<void(const InvitableContact&)>;

    static constexpr int FramesToWaitForSms = 5;

    // Set on the template (none: the manager adds one to its object).
    void SetScheduler(GuiFrameworkCommon::Scheduler* scheduler)
    {
        m_scheduler = Ruvadi::Engine::MakeWeakRef(scheduler);
    }

    void Initialize(ServiceLocator& serviceLocator, InviteSuccess onInviteSuccess);
    void SendContactSmsInvite(const InvitableContact& contact, const std::string& selectedNumber,
                              const std::string& senderName, const AbiAppInfo& currentAppInfo,
                              const std::string& referralCode, const std::string& referralLink);

protected:
    void OnDestroy() override;

private:
    void ShowError(const char* key) const;
    void OpenComposer(const InvitableContact& contact, const std::string& selectedNumber, const std::string& message,
                      const std::shared_ptr<InputBlock>& block);

    ServiceLocator* m_serviceLocator = nullptr;
    InviteSuccess m_onInviteSuccess;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> m_scheduler;
    std::shared_ptr<InputBlock> m_block;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
