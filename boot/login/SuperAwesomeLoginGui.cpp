/*
 * Connects a login form controller to the kid-safe form's state: Init fills the controller,
 * replaces its four listeners and shows the object, and the listeners forward each click. Wire
 * must come before Init, which otherwise does nothing.
 */
#include "boot/login/SuperAwesomeLoginGui.h"

#include "boot/login/LoginGuiController.h"
#include "boot/login/SuperAwesomeLoginState.h"
#include "engine/GameObject.h"

namespace Ruvadi::Boot::Login
{

void SuperAwesomeLoginGui::Init(LoginPath loginPath)
{
    if (m_guiController == nullptr || m_loginState == nullptr)
        return;
    m_guiController->Init(loginPath, title, titleColor, registerText, true);
    // A second Init (the form shown again) must not add the handlers twice.
    Unhook();
    // The order is fixed, because Unhook removes by index: 0 is Dismissed, 3 is RegisterClicked.
    m_hooks = {
        m_guiController->Dismissed.AddListener([this] { DismissGui(); }),
        m_guiController->SubmitClicked.AddListener([this](const std::string& username, const std::string& password)
                                                   { m_loginState->SubmitLogin(username, password); }),
        m_guiController->ForgotPasswordClicked.AddListener([this] { m_loginState->ClickForgotPassword(); }),
        m_guiController->RegisterClicked.AddListener([this] { m_loginState->ClickRegister(); })};
    Owner().SetActive(true);
}

void SuperAwesomeLoginGui::Unhook()
{
    // The first Init arrives here with no ids, so there is nothing to remove from the controller.
    if (m_guiController == nullptr || m_hooks.size() != 4)
    {
        m_hooks.clear();
        return;
    }
    m_guiController->Dismissed.RemoveListener(m_hooks[0]);
    m_guiController->SubmitClicked.RemoveListener(m_hooks[1]);
    m_guiController->ForgotPasswordClicked.RemoveListener(m_hooks[2]);
    m_guiController->RegisterClicked.RemoveListener(m_hooks[3]);
    m_hooks.clear();
}

void SuperAwesomeLoginGui::Dismiss()
{
    // Listeners run while the object is still active; the form's state uses this event as its back
    // click.
    Dismissed.Invoke();
    Owner().SetActive(false);
}

} // namespace Ruvadi::Boot::Login
