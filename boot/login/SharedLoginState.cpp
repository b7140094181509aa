/*
 * Runs one shared-login attempt as a step of the pre-login flow and then hands control on. Enter
 * either moves the root on at once or shows the screen and starts an asynchronous login, whose
 * callbacks reach the state only through a weak pointer to m_self. Wire has to come before Enter,
 * which does nothing without a root.
 */
#include "boot/login/SharedLoginState.h"

#include "boot/IAuthManager.h"
#include "boot/login/LoginState.h"
#include "boot/login/LoginStateMachine.h"
#include "boot/login/SharedLoginInitializer.h"
#include "core/Singleton.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"

namespace Ruvadi::Boot::Login
{

SharedLoginState::SharedLoginState() : m_self(std::make_shared<SharedLoginState*>(this)) {}

SharedLoginState::~SharedLoginState()
{
    *m_self = nullptr;
}

void SharedLoginState::Enter()
{
    if (m_wiring.Root == nullptr)
        return;
    if (!m_wiring.Root->AgeGatePassed)
    {
        m_wiring.Root->MoveToNextState();
        return;
    }
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none, the step is skipped
    if (auth == nullptr)
    {
        m_wiring.Root->MoveToNextState();
        return;
    }
    if (auto* telemetry = Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Get()) // Get: none, nothing recorded
        telemetry->RecordLoginCreateAccountOrTrySignIn();
    ShowScreen();
    const std::weak_ptr<SharedLoginState*> weak = m_self;
    // Both promise outcomes end here. The slot is checked before any member is touched, because
    // the state may be gone by then.
    auto resume = [weak](bool success)
    {
        const auto alive = weak.lock();
        if (!alive || *alive == nullptr)
            return;
        SharedLoginState& state = **alive;
        state.HideScreen();
        // A success's outcome reaches the flow through its auth listener.
        if (!success && state.m_wiring.Root != nullptr)
            state.m_wiring.Root->MoveToNextState();
    };
    auth->DoLoginSharedLoginToken()
        .OnSucceeded(
            [resume](const SharedLoginResult& result) {
                // OnSucceeded can also carry a result that logged nobody in; such a result counts
                // as false, so the flow moves on as it does after a failure.
                resume(result == SharedLoginResult::NewPlayerSuccess ||
                       result == SharedLoginResult::ReturningPlayerSuccess);
            })
        .OnFailed([resume](const Corvane::Platform::Promises::ExceptionPtr&) { resume(false); });
}

void SharedLoginState::Activate()
{
    // Being on top again means the covering state was popped, so this one leaves too instead of
    // repeating the attempt.
    Machine().PopState();
}

void SharedLoginState::GoToNextState()
{
    if (m_wiring.Root != nullptr)
        m_wiring.Root->MoveToNextState();
}

void SharedLoginState::Initialize(LoginPath loginPath)
{
    CurrentLoginPath = loginPath;
    if (m_wiring.Initializer != nullptr)
        m_wiring.Initializer->Initialize();
}

} // namespace Ruvadi::Boot::Login
