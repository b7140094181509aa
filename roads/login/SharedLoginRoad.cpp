/*
 * Polls the login scene and the token store once per frame and turns what changed since the last
 * frame into log lines and counters. The consumer manager found in the scene leads to its confirm
 * screen, which is answered once, while flow results arrive through a listener on that consumer.
 * The token is watched apart from both, by comparing the store with the value last seen. The run's
 * step asks the resulting counters and flags whether work is left.
 */
#include "roads/login/SharedLoginRoad.h"

#include "app/common/AppLog.h"
#include "boot/SharedLoginResult.h"
#include "boot/login/LoginScenes.h"
#include "boot/login/LoginState.h"
#include "boot/login/SharedLoginState.h"
#include "core/EnumText.h"
#include "core/LocalSettings.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ISecureStore.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "login/auth/CoreUtil.h"
#include "login/gui/GuiController.h"
#include "login/sharedlogin/FakeSharedLoginManagedApi.h"
#include "login/sharedlogin/SharedLoginConfirmController.h"
#include "login/sharedlogin/SharedLoginConsumerManager.h"
#include "login/sharedlogin/SharedLoginTemplates.h"
#include "login/sharedlogin/SharedLoginToken.h"
#include "platform/native/JsonPayload.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/RoadSteps.h"

#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Shared = Corvane::Platform::SharedLogin;
namespace Gui = Corvane::Platform::GuiFrameworkCommon;
using Boot::SharedLoginResult;

constexpr const char* kObjectName = "[shared-login]";
// The object that the consumer's template makes.
constexpr const char* kConsumerObject = "SharedLoginConsumerManager";

// An outcome's declared name, or its number where it names none.
std::string ResultName(SharedLoginResult result)
{
    const std::string_view name = Core::DeclaredEnumName(result);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(result)) : std::string(name);
}

} // namespace

std::string SharedLoginRoad::TokenLine(std::string_view appKey, std::string_view authProviderId)
{
    return "shared login: token of " + std::string(appKey) + " via " + std::string(authProviderId);
}

void SharedLoginRoad::InstallFixture(Shared::FakeSharedLoginManagedApi& api, IScenarioServer& scenario,
                                     std::int64_t nowMillis, bool newPlayer)
{
    // The server is asked before the early return below, so it accepts the device's shared login
    // even when the token store already holds a token of the fixture's provider.
    const auto accepted = scenario.AcceptSharedLogin(api.DeviceId(), newPlayer);
    if (api.PublishedToken(kFixtureProviderId))
        return;
    const auto& bytes = accepted.RawToken;
    Shared::SharedLoginToken token;
    token.AccountName = accepted.AccountName;
    // The token is written out as JSON text, so the server's raw bytes travel in it as Base64.
    token.RawLoginTokenBase64 = Corvane::Platform::Auth::CoreUtil::Base64Encode({bytes.begin(), bytes.end()});
    token.AuthProviderId = kFixtureAuthProviderId;
    token.CreatedByAppKey = kFixtureAppKey;
    token.ExpirationTimeMs = accepted.ExpiryMillis;
    token.CreationTimeMs = nowMillis;
    api.Publish(kFixtureProviderId, Corvane::Platform::NativeUtil::JsonPayload::Write(token));
}

void SharedLoginRoad::Attach(Engine::Runtime& runtime, const AppOptions& options,
                             std::shared_ptr<Shared::FakeSharedLoginManagedApi> api)
{
    if (!options.SharedLogin)
        return;
    Core::LocalSettings(runtime.Prefs(), Core::Singleton<Engine::ISecureStore>::Require()).SetSharedLoginEnabled(true);
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<SharedLoginRoad>();
    road.m_api = std::move(api);
    // A token an earlier run published counts only once this run replaces it.
    road.m_ownToken = road.m_api ? road.m_api->OwnToken() : std::nullopt;
    road.m_logoutScenario = options.Scenario == "logout";
    // The step keeps a reference to the component, not ownership, so the road must live as long as
    // the step can be asked; its object sits in the persistent scene for that.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.Pending(); });
}

bool SharedLoginRoad::Choose(Engine::Runtime& runtime)
{
    auto* root = runtime.Find(Boot::Login::LoginScenes::kLoginState);
    auto* login = root != nullptr ? root->GetComponent<Boot::Login::LoginState>() : nullptr;
    auto* shared = root != nullptr ? root->GetComponent<Boot::Login::SharedLoginState>() : nullptr;
    // Both components are required before anything is changed, so a false return leaves the login
    // state as it was.
    if (login == nullptr || shared == nullptr)
        return false;
    // The substate gets the login path before it becomes the active one.
    shared->Initialize(login->LoginPath);
    login->SetActiveSubstate(shared);
    return true;
}

bool SharedLoginRoad::Pending() const
{
    // A success alone is not enough: the token must also be in the store at this moment, since
    // m_published falls back to false when it is withdrawn.
    if (m_successes == 0 || !m_published)
        return true;
    // The logout's withdrawal, then the second login's publication.
    return m_logoutScenario && (!m_withdrawn || m_publications < 2);
}

void SharedLoginRoad::LateUpdate()
{
    // Runs before the consumer lookup, whose early return would otherwise hide token changes in
    // scenes that have no consumer, such as a withdrawal after the login scene is gone.
    WatchOwnToken();
    auto* object = GetRuntime().Find(kConsumerObject);
    auto* consumer = object != nullptr ? object->GetComponent<Shared::SharedLoginConsumerManager>() : nullptr;
    if (consumer == nullptr)
        return;
    // Following comes before the settings check because it clears m_settingsLine, which lets a new
    // consumer print its own line.
    if (!m_consumer.Is(object))
        Follow(*consumer);
    if (!m_settingsLine && consumer->HasSettings())
    {
        m_settingsLine = true;
        AppLog().Info("shared login: settings downloaded");
    }
    AnswerScreen(*consumer);
}

void SharedLoginRoad::Follow(Shared::SharedLoginConsumerManager& consumer)
{
    // Each login scene makes its own consumer; the one it replaces has gone with its listeners.
    m_consumer = &consumer.Owner();
    m_settingsLine = false;
    (void)consumer.OnFlowFinished().AddListener(
        [this, alive = std::weak_ptr<bool>(m_alive)](SharedLoginResult result)
        {
            // The listener holds a bare this, and the consumer may outlive the road; the expired
            // weak pointer keeps a late result from touching a destroyed component.
            if (alive.expired())
                return;
            AppLog().Info("shared login: result {0}", ResultName(result));
            // Both kinds of success count alike; any other result is only printed and leaves the
            // step pending.
            if (result == SharedLoginResult::ReturningPlayerSuccess || result == SharedLoginResult::NewPlayerSuccess)
                ++m_successes;
        });
}

void SharedLoginRoad::AnswerScreen(Shared::SharedLoginConsumerManager& consumer)
{
    // The cast gives null both when no screen is open and when the open one is of another type, so
    // either case just waits for a later frame.
    auto* screen = dynamic_cast<Shared::SharedLoginConfirmController*>(consumer.OpenConfirmScreen());
    if (screen == nullptr)
        return;
    auto& object = screen->Owner();
    if (!m_screen.Is(&object))
    {
        // A different screen object resets the answer, so the second login of a logout run gets
        // its own press and its own two lines.
        m_screen = &object;
        m_screenAnswered = false;
        AppLog().Info("{0}", TokenLine(screen->CredentialsAppKey(), screen->AuthProviderId()));
        AppLog().Info("shared login: screen {0}", object.Name());
    }
    // The player answers once the screen has opened.
    if (m_screenAnswered || screen->CurrentState() != Gui::TransitionState::OpenComplete)
        return;
    auto* confirm = object.GetTransform().Find(Shared::SharedLoginTemplates::kConfirmPath);
    auto* button = confirm != nullptr ? confirm->Owner().GetComponent<Engine::Button>() : nullptr;
    // Nothing is marked as answered yet, so a missing or disabled button is looked up again on the
    // next frame.
    if (button == nullptr || !button->IsInteractable())
        return;
    // From here on the screen is left alone, even if it stays open for further frames.
    m_screenAnswered = true;
    button->Press();
}

void SharedLoginRoad::WatchOwnToken()
{
    if (!m_api)
        return;
    auto own = m_api->OwnToken();
    // The comparison covers the empty case too: none to a token, one token to another, and a token
    // to none are all changes, while an unchanged token is passed over.
    if (own == m_ownToken)
        return;
    m_ownToken = std::move(own);
    // m_published follows the store, while m_publications and m_withdrawn only accumulate. In a
    // logout run, publish, withdraw, publish gives 1 publication, then m_withdrawn set with
    // m_published false, then 2 publications with m_published true, which is what Pending waits
    // for.
    m_published = m_ownToken.has_value();
    if (m_published)
    {
        ++m_publications;
        AppLog().Info("shared login: token published");
        return;
    }
    m_withdrawn = true;
    AppLog().Info("shared login: token withdrawn");
}

} // namespace Ruvadi::App
