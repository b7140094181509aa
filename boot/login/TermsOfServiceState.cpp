/*
 * Gates the pre-login steps on a stored preference. Enter reads it and either moves the root on or
 * shows the screen; accept and decline write it before they call the root, so a step that runs as
 * a result already reads the new value.
 */
#include "boot/login/TermsOfServiceState.h"

#include "boot/login/LoginState.h"
#include "boot/login/StartupPoint.h"
#include "core/PlayerPrefsHelper.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Login
{
using Core::PlayerPrefsHelper;

void TermsOfServiceState::Enter()
{
    if (m_loginState == nullptr)
        return;
    if (PlayerPrefsHelper::GetBool(GetRuntime().Prefs(), PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, false))
    {
        m_loginState->MoveToNextState();
        return;
    }
    // Marked only on the path that shows the screen, since a pass-through gives the player nothing
    // to act on.
    MarkStartupPoint("TermsOfServiceState");
    ShowScreen();
}

void TermsOfServiceState::OnAcceptTos()
{
    PlayerPrefsHelper::SetBool(GetRuntime().Prefs(), PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, true);
    if (m_loginState != nullptr)
        m_loginState->MoveToNextState();
}

void TermsOfServiceState::OnDeclineTos()
{
    PlayerPrefsHelper::SetBool(GetRuntime().Prefs(), PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, false);
    if (m_loginState != nullptr)
        m_loginState->ShowInitialState();
}

} // namespace Ruvadi::Boot::Login
