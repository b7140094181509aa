#pragma once
// The login-choice step: the provider buttons, the privacy page and the support desk's FAQ. A provider button
// covers the choice with that provider's waiting state (or the kid-safe form); the screen's back pops the choice so
// the account choice shows again. Main thread only.

#include "boot/login/LoginFlowState.h"
#include "boot/login/LoginFlowTypes.h"

#include <string>

namespace Ruvadi::Boot::Login
{

class LoginChoiceGuiController;
class LoginState;
class ProviderAuthState;
class SharedLoginState;
class SuperAwesomeLoginState;

class LoginChoiceState final : public LoginFlowState
{
public:
    static constexpr const char* HELPSHIFT_ENTRYPOINT_SETTINGS_SCREEN = "Logged-in_Main-Menu";

    struct Wiring
    {
        LoginState* Root = nullptr;
        LoginChoiceGuiController* Controller = nullptr;
        // The provider states (the Facebook and Apple ones may be absent: their buttons never show here).
        ProviderAuthState* Google = nullptr;
        ProviderAuthState* Facebook = nullptr;
        ProviderAuthState* Apple = nullptr;
        ProviderAuthState* Guest = nullptr;
        SuperAwesomeLoginState* SuperAwesome = nullptr;
        SharedLoginState* SharedLogin = nullptr;
        // The maker's privacy page.
        std::string PrivacyPolicyUrl;
    };
    void Wire(Wiring wiring) { m_wiring = std::move(wiring); }

    LoginPath CurrentLoginPath = LoginPath::Unknown;
    [[nodiscard]] LoginState* GetLoginState() const { return m_wiring.Root; }

    void Enter() override;
    void Exit() override;
    void Activate() override { ShowScreen(); }
    void Deactivate() override { HideScreen(); }
    [[nodiscard]] std::string_view Name() const override { return "LoginChoiceState"; }

    void ClickGoogle();
    void ClickFacebook();
    void ClickApple();
    void ClickGuest();
    void ClickSuperAwesome();
    void ClickPrivacyPolicy();
    void ClickHelpshift();
    void Dismiss();
    void ReturnFromSubstate();

private:
    void Choose(Corvane::StateMachine::State* state);

    Wiring m_wiring;
};

} // namespace Ruvadi::Boot::Login
