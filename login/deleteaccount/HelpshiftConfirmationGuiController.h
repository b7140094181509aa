#pragma once
// The screen after a deletion request with the address on file: the support desk will ask the player to confirm
// by e-mail within HelpshiftWaitHours; an account with a vendor login may open the vendor's article on stopping
// that login. OK ends the flow with the outcome given. Main thread.

#include "engine/ui/Button.h"
#include "login/deleteaccount/DeleteAccountLanguage.h"
#include "login/deleteaccount/DeleteAccountScreen.h"
#include "login/deleteaccount/DeleteAccountStatus.h"

namespace Corvane::Platform::DeleteAccount
{

class HelpshiftConfirmationGuiController final : public DeleteAccountScreen
{
public:
    static constexpr const char* kName = "Helpshift confirmation";
    static constexpr int HelpshiftWaitHours = 24;

    Text helpshiftConfirmationTitle;
    Text helpshiftConfirmationDescription;
    Text helpshiftConfirmationNote;
    Text helpshiftConfirmationButtonOk;
    Text helpshiftConfirmationRevokeButton;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Button> helpshiftAppleRevokeButtonObject;

    void Initialize(const ObjectLocator& locator, DeleteAccountLanguage language, const std::string& confirmationEmail,
                    bool hasAppleProvider, DeleteAccountStatus outcome,
                    std::function<void(DeleteAccountStatus)> onContinue,
                    std::function<void(DeleteAccountLanguage)> onAppleRevoke);

    void OnContinue();
    void OnAppleRevokeClicked();

private:
    DeleteAccountLanguage _languageEnum = DeleteAccountLanguage::English;
    DeleteAccountStatus m_outcome = DeleteAccountStatus::Success;
    std::function<void(DeleteAccountStatus)> _onContinue;
    std::function<void(DeleteAccountLanguage)> m_onAppleRevoke;
};

} // namespace Corvane::Platform::DeleteAccount
