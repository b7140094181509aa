#pragma once
// The kid-safe login form's state: shows the form for the login path of the choice, submits the typed user name
// and password through the kid-safe waiting state, and opens the provider's registration and forgot-password pages
// (the registration page with the stored birth date, when there is a valid one). Neither the password nor the
// birth date is ever logged. Main thread only.

#include "boot/login/LoginFlowState.h"

#include <string>

namespace Ruvadi::Boot::Login
{

class LoginChoiceState;
class LoginState;
class SuperAwesomeAuthState;
class SuperAwesomeLoginGui;

class SuperAwesomeLoginState final : public LoginFlowState
{
public:
    struct Wiring
    {
        SuperAwesomeLoginGui* Form = nullptr;
        SuperAwesomeAuthState* AuthState = nullptr;
        LoginState* Root = nullptr;
        LoginChoiceState* Choice = nullptr;
    };
    void Wire(Wiring wiring) { m_wiring = wiring; }

    // Scene settings.
    std::string registrationUrl;
    std::string forgotPasswordUrl;
    std::string superAwesomeClientId;

    void Enter() override;
    void Exit() override;
    [[nodiscard]] std::string_view Name() const override { return "SuperAwesomeLoginState"; }

    void SubmitLogin(const std::string& username, const std::string& password);
    void ClickRegister();
    void ClickForgotPassword();
    void ClickBack();
    void AuthFailed();

private:
    Wiring m_wiring;
};

} // namespace Ruvadi::Boot::Login
