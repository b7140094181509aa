#pragma once
// The shared-login attempt before the pre-login steps: with the age gate passed it shows the waiting screen and
// logs in with the token the maker's other apps share; a success leaves the outcome to the flow's auth listener,
// anything else continues with the next pre-login step. It never stays current once uncovered. Main thread only.

#include "boot/login/LoginFlowState.h"
#include "boot/login/LoginFlowTypes.h"

#include <memory>

namespace Ruvadi::Boot::Login
{

class LoginChoiceState;
class LoginState;
class PendingAuthGuiController;
class SharedLoginInitializer;

class SharedLoginState final : public LoginFlowState
{
public:
    SharedLoginState();
    ~SharedLoginState() override;

    struct Wiring
    {
        LoginState* Root = nullptr;
        LoginChoiceState* Choice = nullptr;
        PendingAuthGuiController* Pending = nullptr;
        SharedLoginInitializer* Initializer = nullptr;
    };
    void Wire(Wiring wiring) { m_wiring = wiring; }

    LoginPath CurrentLoginPath = LoginPath::Unknown;

    void Enter() override;
    void Exit() override { HideScreen(); }
    void Activate() override;
    void Deactivate() override { HideScreen(); }
    [[nodiscard]] std::string_view Name() const override { return "SharedLoginState"; }

    void GoToNextState();
    void Initialize(LoginPath loginPath);

private:
    Wiring m_wiring;
    // The login's way back: emptied when the state goes, so a late result finds nothing.
    std::shared_ptr<SharedLoginState*> m_self;
};

} // namespace Ruvadi::Boot::Login
