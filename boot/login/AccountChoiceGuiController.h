#pragma once
// The account-choice screen: its two buttons tell the account-choice step. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Boot::Login
{

class AccountChoiceState;
class LoginState;

class AccountChoiceGuiController final : public Engine::Component
{
public:
    void Wire(LoginState* loginState, AccountChoiceState* accountChoiceState)
    {
        m_loginState = loginState;
        m_accountChoiceState = accountChoiceState;
    }
    void ClickNewPlayer();
    void ClickExistingPlayer();

private:
    LoginState* m_loginState = nullptr;
    AccountChoiceState* m_accountChoiceState = nullptr;
};

} // namespace Ruvadi::Boot::Login
