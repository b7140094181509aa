#pragma once
// The account-choice step: a new player or an existing one; shown on every run without cached credentials. Main
// thread only.

#include "boot/login/LoginFlowState.h"

namespace Ruvadi::Boot::Login
{

class LoginState;

class AccountChoiceState final : public LoginFlowState
{
public:
    void Wire(LoginState* loginState) { m_loginState = loginState; }

    void Enter() override;
    void Exit() override { HideScreen(); }
    void Activate() override { ShowScreen(); }
    void Deactivate() override { HideScreen(); }
    [[nodiscard]] std::string_view Name() const override { return "AccountChoiceState"; }

    void ClickNewPlayer();
    void ClickExistingPlayer();

private:
    LoginState* m_loginState = nullptr;
};

} // namespace Ruvadi::Boot::Login
