#pragma once
// The login-choice screen: which provider buttons show and in which order. Kid-safe and Facebook never show;
// nothing shows before the age gate is passed; Apple shows only for an existing player with Apple sign-in on;
// Google and Guest otherwise. The buttons are ordered Apple, Facebook, Google, kid-safe, Guest, before any other
// object under their parent. Refreshed each time the screen shows. Main thread only.

#include "boot/login/LoginFlowTypes.h"
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

#include <array>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Login
{

class LoginChoiceState;
class LoginState;

struct AuthProviderButton
{
    std::string LoginProvider;     // the label shown
    Engine::Text* Label = nullptr; // may be absent: the authored text stays
    Engine::GameObject* ButtonRoot = nullptr;
    AuthTokenProvider ButtonProvider = AuthTokenProvider::None;
};

class LoginChoiceGuiController final : public Engine::Component
{
public:
    static constexpr std::array<AuthTokenProvider, 5> providerOrdering = {
        AuthTokenProvider::Apple, AuthTokenProvider::Facebook, AuthTokenProvider::Google,
        AuthTokenProvider::SuperAwesome, AuthTokenProvider::Guest};

    void Wire(LoginState* loginState, LoginChoiceState* loginChoiceState)
    {
        m_loginState = loginState;
        m_loginChoiceState = loginChoiceState;
    }

    std::vector<AuthProviderButton> authProviderButtons;
    bool isCreatingAccount = false;
    bool appleSignInEnabled = false;
    Engine::UiEvent<> Dismissed;

    void RefreshActiveAuthButtons();
    [[nodiscard]] bool IsAuthButtonActive(AuthTokenProvider provider) const;

    void ClickGoogle();
    void ClickFacebook();
    void ClickApple();
    void ClickGuest();
    void ClickSuperAwesome();
    void ClickPrivacyPolicy();
    void ClickHelpshift();
    void Dismiss() { Dismissed.Invoke(); }

protected:
    void OnEnable() override;

private:
    LoginState* m_loginState = nullptr;
    LoginChoiceState* m_loginChoiceState = nullptr;
};

} // namespace Ruvadi::Boot::Login
