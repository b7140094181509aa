#pragma once
// The kid-safe login's waiting state: the login starts when the form submits the credentials; leaving or going
// back cancels a pending login. The credentials pass straight to the login system and are kept nowhere. Main
// thread only.

#include "boot/login/LoginFlowState.h"

#include <string>

namespace Ruvadi::Boot::Login
{

class PendingAuthGuiController;

class SuperAwesomeAuthState final : public LoginFlowState
{
public:
    void Wire(PendingAuthGuiController* pending) { m_pending = pending; }

    void Enter() override;
    void Exit() override;
    [[nodiscard]] std::string_view Name() const override { return "SuperAwesomeAuthState"; }

    void SubmitCredentials(const std::string& username, const std::string& password);
    void ClickBack();

private:
    PendingAuthGuiController* m_pending = nullptr;
};

} // namespace Ruvadi::Boot::Login
