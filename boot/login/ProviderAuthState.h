#pragma once
// The waiting state of a provider login (Google, Facebook, Apple, Guest; one class, told its provider, whose
// Name() is the state's name: "GoogleAuthState" and so on). Entering starts the provider's login on the login
// system and shows the waiting screen; leaving cancels a pending login and hides it; the screen's back returns to
// the login choice. Main thread only.

#include "boot/login/LoginFlowState.h"
#include "boot/login/LoginFlowTypes.h"

namespace Ruvadi::Boot::Login
{

class LoginChoiceState;
class PendingAuthGuiController;

class ProviderAuthState final : public LoginFlowState
{
public:
    // Google, Facebook, Apple or Guest; any other provider starts no login.
    explicit ProviderAuthState(AuthTokenProvider provider) : m_provider(provider) {}

    void Wire(LoginChoiceState* loginChoice, PendingAuthGuiController* pending)
    {
        m_loginChoice = loginChoice;
        m_pending = pending;
    }
    [[nodiscard]] AuthTokenProvider Provider() const { return m_provider; }

    void Enter() override;
    void Exit() override;
    void Activate() override { ShowScreen(); }
    void Deactivate() override { HideScreen(); }
    [[nodiscard]] std::string_view Name() const override;

    void ClickBack();

private:
    void StartLogin();

    AuthTokenProvider m_provider;
    LoginChoiceState* m_loginChoice = nullptr;
    PendingAuthGuiController* m_pending = nullptr;
};

} // namespace Ruvadi::Boot::Login
