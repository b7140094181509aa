/*
 * Runs two small development components. TempLoginScreen picks a login when it starts: cached
 * credentials go straight to OnLoginPressed, anything else to the shared login, whose late answer
 * only shows or hides the buttons. TempSwitchScene hands its configured scenes to the scene
 * manager. Both look up their services at the moment of use, so a missing one ends the step or
 * brings the buttons back.
 */
#include "boot/IAuthManager.h"
#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "boot/login/TempLoginScreen.h"
#include "boot/login/TempSwitchScene.h"
#include "core/IEnvironment.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Ruvadi::Boot::Login
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("login.temp_screens", Core::LogLevel::Info);
    return log;
}
} // namespace

TempLoginScreen::TempLoginScreen() : m_self(std::make_shared<TempLoginScreen*>(this)) {}

TempLoginScreen::~TempLoginScreen()
{
    *m_self = nullptr;
}

void TempLoginScreen::ShowButtons(bool shown)
{
    // The object is borrowed and may already be destroyed when a late login answer gets here.
    if (_buttonsRect != nullptr && !_buttonsRect->IsDestroyed())
        _buttonsRect->SetActive(shown);
}

void TempLoginScreen::Start()
{
    ShowButtons(true);
    if (_googleLoginButton != nullptr)
        _googleLoginButton->OnClick().AddListener([this] { OnLoginPressed(); });
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none, shared login
    // A missing login system takes this path too; StartSharedLoginFlow then shows the buttons
    // again.
    if (auth == nullptr || !auth->HasCachedCreds())
    {
        StartSharedLoginFlow();
        return;
    }
    OnLoginPressed();
    if (_googleLoginButton != nullptr)
        _googleLoginButton->SetEnabled(false);
}

void TempLoginScreen::OnLoginPressed()
{
    ShowButtons(false);
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none in a run without logins
    if (auth == nullptr)
        return;
    const auto* environment = Core::Singleton<Core::IEnvironment>::Get(); // Get: none, not local
    // The order decides: on a local server the developer login wins even when cached credentials
    // exist.
    if (environment != nullptr && environment->IsLocalEnvironment(environment->ServerBaseURL()))
        auth->DoLoginDevToken();
    else if (auth->HasCachedCreds())
        auth->DoLoginCached();
    else
        auth->DoLoginGoogle();
}

void TempLoginScreen::StartSharedLoginFlow()
{
    ShowButtons(false);
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none in a run without logins
    if (auth == nullptr)
    {
        ShowButtons(true);
        return;
    }
    const std::weak_ptr<TempLoginScreen*> weak = m_self;
    auto show = [weak](bool shown)
    {
        if (const auto alive = weak.lock(); alive && *alive != nullptr)
            (*alive)->ShowButtons(shown);
    };
    auth->DoLoginSharedLoginToken()
        .OnSucceeded(
            [show](const SharedLoginResult& result) {
                // The buttons return for any result except the two player successes, after which
                // they stay hidden.
                show(result != SharedLoginResult::NewPlayerSuccess &&
                     result != SharedLoginResult::ReturningPlayerSuccess);
            })
        .OnFailed([show](const Corvane::Platform::Promises::ExceptionPtr&) { show(true); });
}

void TempSwitchScene::Start()
{
    auto* scenes = Core::Singleton<ISceneManager>::Get(); // Get: none, nothing to load
    if (scenes == nullptr || m_sceneToLoad.empty())
        return;
    // The callback captures nothing, so it does not depend on this component still existing when
    // the load ends.
    scenes->Load(SceneLoadData(m_sceneToLoad, false, [] { Log().Info("--- loaded"); }));
}

} // namespace Ruvadi::Boot::Login
