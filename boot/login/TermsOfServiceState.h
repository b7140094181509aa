#pragma once
// The terms step: passes straight through once the terms were accepted on this device; otherwise shows its
// screen. Accepting stores the preference and goes on; declining stores false and starts the steps over, so the
// terms are shown again. Main thread only.

#include "boot/login/LoginFlowState.h"

namespace Ruvadi::Boot::Login
{

class LoginState;

class TermsOfServiceState final : public LoginFlowState
{
public:
    void Wire(LoginState* loginState) { m_loginState = loginState; }

    void Enter() override;
    void Exit() override { HideScreen(); }
    void Activate() override { ShowScreen(); }
    void Deactivate() override { HideScreen(); }
    [[nodiscard]] std::string_view Name() const override { return "TermsOfServiceState"; }

    void OnAcceptTos();
    void OnDeclineTos();

private:
    LoginState* m_loginState = nullptr;
};

} // namespace Ruvadi::Boot::Login
