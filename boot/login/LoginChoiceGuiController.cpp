/*
 * Works out which provider buttons are active and how they are ordered, and passes clicks on to
 * the login-choice state. Each time the screen is enabled it copies the login path from that state
 * and then refreshes the buttons, so the state must hold the current path before it shows the
 * screen. Without a wired choice state both the enabling and the clicks do nothing.
 */
#include "boot/login/LoginChoiceGuiController.h"

#include "boot/login/LoginChoiceState.h"
#include "boot/login/LoginState.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Ruvadi::Boot::Login
{

void LoginChoiceGuiController::OnEnable()
{
    if (m_loginChoiceState == nullptr)
        return;
    isCreatingAccount = m_loginChoiceState->CurrentLoginPath == LoginPath::NewPlayer;
    RefreshActiveAuthButtons();
}

bool LoginChoiceGuiController::IsAuthButtonActive(AuthTokenProvider provider) const
{
    if (provider == AuthTokenProvider::SuperAwesome)
        return false;
    // Stands before the switch so that it holds for every provider, Guest included; an unwired
    // login state counts as a gate not passed.
    if (m_loginState == nullptr || !m_loginState->AgeGatePassed)
        return false;
    switch (provider)
    {
    case AuthTokenProvider::Google:
    case AuthTokenProvider::Guest:
        return true;
    case AuthTokenProvider::Apple:
        return !isCreatingAccount && appleSignInEnabled;
    default:
        return false;
    }
}

void LoginChoiceGuiController::RefreshActiveAuthButtons()
{
    for (auto& button : authProviderButtons)
    {
        if (button.ButtonRoot == nullptr)
            continue;
        const bool active = IsAuthButtonActive(button.ButtonProvider);
        // Only an active button gets its label written; a hidden one keeps the text it had.
        if (active && button.Label != nullptr)
            button.Label->SetText(button.LoginProvider);
        button.ButtonRoot->SetActive(active);
    }
    // Each move puts a button in front of those moved before, so the order is walked backwards:
    // Guest goes first, then SuperAwesome, Google and Facebook, and Apple, moved last, ends up in
    // front. Hidden buttons are moved too, so the order holds whichever of them are active.
    for (auto provider = providerOrdering.rbegin(); provider != providerOrdering.rend(); ++provider)
        for (auto& button : authProviderButtons)
            if (button.ButtonProvider == *provider)
            {
                if (button.ButtonRoot != nullptr)
                    button.ButtonRoot->GetTransform().SetAsFirstSibling();
                // Only the first entry of a provider is placed; a second one for the same provider
                // would stay where it is.
                break;
            }
}

void LoginChoiceGuiController::ClickGoogle()
{
    if (m_loginChoiceState != nullptr)
        m_loginChoiceState->ClickGoogle();
}

void LoginChoiceGuiController::ClickFacebook()
{
    if (m_loginChoiceState != nullptr)
        m_loginChoiceState->ClickFacebook();
}

void LoginChoiceGuiController::ClickApple()
{
    if (m_loginChoiceState != nullptr)
        m_loginChoiceState->ClickApple();
}

void LoginChoiceGuiController::ClickGuest()
{
    if (m_loginChoiceState != nullptr)
        m_loginChoiceState->ClickGuest();
}

void LoginChoiceGuiController::ClickSuperAwesome()
{
    if (m_loginChoiceState != nullptr)
        m_loginChoiceState->ClickSuperAwesome();
}

void LoginChoiceGuiController::ClickPrivacyPolicy()
{
    if (m_loginChoiceState != nullptr)
        m_loginChoiceState->ClickPrivacyPolicy();
}

void LoginChoiceGuiController::ClickHelpshift()
{
    if (m_loginChoiceState != nullptr)
        m_loginChoiceState->ClickHelpshift();
}

} // namespace Ruvadi::Boot::Login
