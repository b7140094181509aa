/*
 * Listens for three ways a session can end, asks the assigned provider component for a token, and
 * turns each of those endings into a delete call on that component. Startup attaches the listeners
 * before it requests the token, and BeforeShutdown detaches them through StopListening. The
 * provider component has to be assigned before Startup for the start-up token to be made, since
 * nothing here tries again later. The authentication service is looked up through the singleton on
 * each use; the remembered pointer serves only to detach the listeners.
 */
#include "login/game/SharedLoginTokenProviderManager.h"

#include "boot/IAuthManager.h"
#include "core/EvtPlayerLogout.h"
#include "core/LocalSettings.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/ISecureStore.h"
#include "engine/Runtime.h"
#include "platform/promises/PromiseUtil.h"

#include <memory>

namespace Ruvadi::Login::Game
{
namespace
{

using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::PromiseUtil;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("manager.shared_login_token_provider_manager", Core::LogLevel::Error);
    return s_log;
}

// No copy of the flag is kept here: the settings are read again for each creation attempt.
bool SharedLoginEnabled()
{
    return Core::LocalSettings(Core::Singleton<Engine::Runtime>::Require().Prefs(),
                               Core::Singleton<Engine::ISecureStore>::Require())
        .SharedLoginEnabled();
}

// Null both when no manager is installed and when the manager has no service, so callers need only
// one check.
Corvane::Platform::Auth::IAuthService* AuthService()
{
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none, no session
    return auth != nullptr ? auth->GetAuthService() : nullptr;
}

} // namespace

SharedLoginTokenProviderManager::SharedLoginTokenProviderManager()
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "player_manager");
}

// The auth listeners go in BeforeShutdown: at destruction the service locator may already be gone.
SharedLoginTokenProviderManager::~SharedLoginTokenProviderManager() = default;

void SharedLoginTokenProviderManager::Create()
{
    Core::Singleton<Corvane::Platform::Auth::ISharedLoginTokenProviderManager>::Set(
        std::make_shared<SharedLoginTokenProviderManager>());
}

Core::RepeatCall SharedLoginTokenProviderManager::Startup(float)
{
    // A repeated Startup would otherwise overwrite the listener ids and leave the earlier
    // listeners impossible to remove.
    StopListening();
    m_chList =
        Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { OnPlayerLogout(); });
    // The player's logout is not the only end of a session: a direct logout of the service and a revoked or
    // suspended session send no logout event, and the token must not outlive them.
    if (auto* service = AuthService())
    {
        // The ids stored below belong to this service alone, so it is remembered with them.
        // Without a service only the logout event is heard.
        m_authService = service;
        m_revokedListener = service->AddOnAuthorizationRevoked([this](const Corvane::Platform::Auth::AuthResult&)
                                                               { OnPlayerLogout(); });
        m_logoutListener = service->AddOnLogout([this] { OnPlayerLogout(); });
    }
    // Start-up does not wait for the token: Done is returned whether or not one gets made.
    CreateSharedLoginToken().Dispose();
    return Core::RepeatCall::Done;
}

Core::RepeatCall SharedLoginTokenProviderManager::Shutdown(float)
{
    return Core::RepeatCall::Done;
}

void SharedLoginTokenProviderManager::BeforeShutdown()
{
    StopListening();
}

void SharedLoginTokenProviderManager::StopListening()
{
    m_chList.Dispose();
    // The remembered pointer is only compared, not followed, until the current service proves to
    // be the same one. If the service is gone or has been replaced, the removal is skipped, since
    // the old object may no longer exist.
    if (m_authService != nullptr && AuthService() == m_authService)
    {
        m_authService->RemoveOnAuthorizationRevoked(m_revokedListener);
        m_authService->RemoveOnLogout(m_logoutListener);
    }
    // With the pointer cleared, a second call skips the removal and does not use the spent ids.
    m_authService = nullptr;
}

// The feature flag is not consulted, so a token made earlier is deleted even if sharing has been
// switched off since. Repeated endings are not filtered: each one calls the delete again.
void SharedLoginTokenProviderManager::OnPlayerLogout()
{
    Log().Debug("Deleting shared login token.");
    if (m_sharedLoginProviderManager)
        m_sharedLoginProviderManager->DeleteSharedLoginToken();
}

// The checks run in the order flag, component, service, active provider, and the first to fail
// yields a succeeded future holding false. A refusal here is therefore never a failed future.
Future<bool> SharedLoginTokenProviderManager::CreateSharedLoginToken()
{
    Log().Debug("Attempting to create a shared login token after successful login.");
    // Being switched off is an ordinary state, so it is logged at debug level and tested first;
    // the errors below then appear only when sharing is on.
    if (!SharedLoginEnabled())
    {
        Log().Debug("Shared Login is not enabled. Cannot create a shared login token.");
        return PromiseUtil::GetSucceededFuture(false);
    }
    if (!m_sharedLoginProviderManager)
    {
        Log().Error(
            "Nothing is assigned to SharedLoginProviderManager. Cannot continue creating a shared login token.");
        return PromiseUtil::GetSucceededFuture(false);
    }
    auto* service = AuthService();
    if (service == nullptr)
    {
        Log().Error("AuthService has not been initialized. Cannot create a shared login token.");
        return PromiseUtil::GetSucceededFuture(false);
    }
    const auto providerId = service->ActiveAuthProviderId();
    if (providerId.empty())
    {
        Log().Error("AuthService does not have an active auth provider. Cannot create a shared login token.");
        return PromiseUtil::GetSucceededFuture(false);
    }
    Log().Trace("Passed pre-plugin checks for creating a shared login token. Invoking the plugin method to create a "
                "shared login token with auth provider {0}...",
                providerId);
    return m_sharedLoginProviderManager->CreateSharedLoginToken(providerId);
}

} // namespace Ruvadi::Login::Game
