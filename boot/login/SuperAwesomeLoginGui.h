#pragma once
// The kid-safe login form: the user-name and password form in kid-safe mode, wired to the form's state (submit,
// register, forgotten password); its back dismisses the whole form. Main thread only.

#include "boot/login/LoginFlowTypes.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Login
{

class LoginGuiController;
class SuperAwesomeLoginState;

class SuperAwesomeLoginGui final : public Engine::Component
{
public:
    void Wire(SuperAwesomeLoginState* loginState, LoginGuiController* guiController)
    {
        m_loginState = loginState;
        m_guiController = guiController;
    }

    std::string title;
    Engine::Color titleColor{1, 1, 1, 1};
    std::string registerText;
    Engine::UiEvent<> Dismissed;

    void Init(LoginPath loginPath);
    // Tells the form's state, then hides the form.
    void Dismiss();
    void DismissGui() { Dismiss(); }

private:
    void Unhook();

    SuperAwesomeLoginState* m_loginState = nullptr;
    LoginGuiController* m_guiController = nullptr;
    std::vector<std::uint64_t> m_hooks; // dismissed, submit, forgot password, register
};

} // namespace Ruvadi::Boot::Login
