/*
 * Runs the step in which the player picks a login provider. Enter takes over the login path, shows
 * the screen and listens to its back event until Exit. The provider clicks all end in Choose,
 * which hides this screen and makes the chosen state the login state's active substate.
 */
#include "boot/login/LoginChoiceState.h"

#include "boot/login/LoginChoiceGuiController.h"
#include "boot/login/LoginState.h"
#include "boot/login/LoginStateMachine.h"
#include "boot/login/ProviderAuthState.h"
#include "boot/login/SuperAwesomeLoginState.h"
#include "boot/login/api/IHelpshiftManager.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"

namespace Ruvadi::Boot::Login
{

void LoginChoiceState::Enter()
{
    // Copied before the screen shows, because the controller's OnEnable reads CurrentLoginPath to
    // decide whether the Apple button is active.
    if (m_wiring.Root != nullptr)
        CurrentLoginPath = m_wiring.Root->LoginPath;
    ShowScreen();
    ListenToBack(m_wiring.Controller != nullptr ? &m_wiring.Controller->Dismissed : nullptr, [this] { Dismiss(); });
}

void LoginChoiceState::Exit()
{
    StopListeningToBack();
    HideScreen();
}

void LoginChoiceState::Choose(Corvane::StateMachine::State* state)
{
    // Checked before anything is hidden, so a click on a provider without a state leaves the
    // choice on the screen.
    if (state == nullptr || m_wiring.Root == nullptr)
        return;
    HideScreen();
    m_wiring.Root->SetActiveSubstate(state);
}

void LoginChoiceState::ClickGoogle()
{
    Choose(m_wiring.Google);
}

void LoginChoiceState::ClickFacebook()
{
    Choose(m_wiring.Facebook);
}

void LoginChoiceState::ClickApple()
{
    Choose(m_wiring.Apple);
}

void LoginChoiceState::ClickGuest()
{
    Choose(m_wiring.Guest);
}

void LoginChoiceState::ClickSuperAwesome()
{
    Choose(m_wiring.SuperAwesome);
}

void LoginChoiceState::ClickPrivacyPolicy()
{
    GetRuntime().Extension<Engine::UrlOpener>().OpenURL(m_wiring.PrivacyPolicyUrl);
}

void LoginChoiceState::ClickHelpshift()
{
    // The support desk is there only when it was installed.
    if (auto* desk = Core::Singleton<IHelpshiftManager>::Get()) // Get: installed only on demand
        desk->ShowFaqs(HELPSHIFT_ENTRYPOINT_SETTINGS_SCREEN);
}

void LoginChoiceState::Dismiss()
{
    Machine().PopState();
    HideScreen();
}

// Unlike Dismiss, this pops without hiding the choice's own screen.
void LoginChoiceState::ReturnFromSubstate()
{
    Machine().PopState();
}

} // namespace Ruvadi::Boot::Login
