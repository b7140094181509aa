/*
 * Turns the player's click into a login path: the choice is stored in the login state, recorded in
 * telemetry, and then the flow moves on. A click before Wire has supplied a login state does
 * nothing, and missing telemetry skips only the records.
 */
#include "boot/login/AccountChoiceState.h"

#include "boot/login/LoginState.h"
#include "boot/login/StartupPoint.h"
#include "core/Singleton.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"

namespace Ruvadi::Boot::Login
{
namespace
{
Telemetry::IRuvadiPreloginTelemetry* Telemetry()
{
    return Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Get(); // Get: callers skip the records
}
} // namespace

void AccountChoiceState::Enter()
{
    if (auto* telemetry = Telemetry())
        telemetry->RecordLoginStartup();
    ShowScreen();
    MarkStartupPoint("AccountChoiceState");
}

void AccountChoiceState::ClickNewPlayer()
{
    if (m_loginState == nullptr)
        return;
    // Set before MoveToNextState, so that code run by the move already sees the choice.
    m_loginState->LoginPath = LoginPath::NewPlayer;
    if (auto* telemetry = Telemetry())
        telemetry->RecordLoginNewPlayer();
    m_loginState->MoveToNextState();
}

void AccountChoiceState::ClickExistingPlayer()
{
    if (m_loginState == nullptr)
        return;
    m_loginState->LoginPath = LoginPath::ExistingPlayer;
    if (auto* telemetry = Telemetry())
        telemetry->RecordLoginReturningPlayer();
    m_loginState->MoveToNextState();
}

} // namespace Ruvadi::Boot::Login
