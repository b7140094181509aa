#include "app/LoginServices.h"

#include "app/AppLog.h"
#include "app/PluginSession.h"
#include "app/ProviderLogins.h"
#include "core/BuildConstants.h"
#include "core/LocalSettings.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AndroidBridge.h"
#include "engine/FakeManagedProxyManager.h"
#include "engine/ISecureStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthService.h"
#include "login/auth/LoginWebSettings.h"
#include "login/device/ClientSecretsManager.h"
#include "login/device/FakeClientSecretsManagedApi.h"
#include "login/providers/DeveloperAuthProvider.h"
#include "login/providers/GuestAuthProvider.h"
#include "login/providers/GuestAuthSource.h"
#include "login/providers/GuestTokenCache.h"
#include "login/providers/GuestTokenCreatorServer.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/native/NativeProxyManager.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{
namespace Auth = Corvane::Platform::Auth;

// Earlier versions signed in as a guest with an id they made up themselves, kept under this key (in the secure
// store, or in the plain preferences before that). Nothing accepts it any more: the guest login holds a secret
// that the login front end issues, so the old id is a dead credential and goes.
void RemoveOldGuestId(Engine::PlayerPrefs& prefs, Engine::ISecureStore& secure)
{
    const bool inSecure = secure.GetString(LoginServices::kOldGuestIdKey).has_value();
    const bool inPrefs = prefs.HasKey(LoginServices::kOldGuestIdKey);
    if (!inSecure && !inPrefs)
        return;
    if (inSecure && !secure.DeleteKey(LoginServices::kOldGuestIdKey))
        AppLog().Warning("the guest id of an earlier version could not be deleted from the secure store");
    if (inPrefs)
    {
        prefs.DeleteKey(LoginServices::kOldGuestIdKey);
        (void)prefs.Save();
    }
    AppLog().Info(
        "the guest id of an earlier version was removed; the guest login now uses a secret the server issues");
}

std::string DeveloperTokenFromEnvironment()
{
    const char* token = std::getenv("RUVADI_DEV_TOKEN");
    return token != nullptr ? std::string(token) : std::string();
}

} // namespace

// Destroyed in the reverse order of the members: the service before the providers and the store it borrows, the
// store client before the bridge it talks through.
struct LoginServices::Parts
{
    Engine::AndroidBridge Bridge;
    std::shared_ptr<Engine::FakeManagedProxyManager> Dispatcher = std::make_shared<Engine::FakeManagedProxyManager>();
    std::shared_ptr<Corvane::Platform::ClientSecrets::FakeClientSecretsManagedApi> SecretsApi;
    std::unique_ptr<Corvane::Platform::NativeUtil::NativeProxyManager> Proxies;
    std::unique_ptr<Corvane::Platform::ClientSecrets::ClientSecretsManager> Secrets;
    std::unique_ptr<ProviderLogins> Identity;
    std::unique_ptr<KidSafeRoad> KidSafe;
    std::vector<std::string> Providers;
    std::shared_ptr<Auth::AuthService> Service;
    bool WebSettingsInstalled = false;
};

LoginServices::LoginServices(Engine::Runtime& runtime, PluginSession& plugin,
                             std::shared_ptr<Engine::ISecureStore> secureStore)
    : m_runtime(runtime), m_plugin(plugin), m_secureStore(std::move(secureStore))
{
}

LoginServices::~LoginServices()
{
    Clear();
}

std::string LoginServices::RoadLine(const Auth::LoginOutcome& outcome)
{
    std::string line = "login ";
    if (outcome.Cached)
        line += "cached ";
    line += outcome.AuthProviderId;
    line += " -> ";
    line += Corvane::Platform::Mirrin::ToString(outcome.Result.AuthStatus);
    if (!outcome.Failure.empty())
        line += " (failed: " + outcome.Failure + ")";
    else if (outcome.Result.WasCanceled)
        line += " (cancelled)";
    return line;
}

Core::Result<void> LoginServices::Install(const Setup& setup)
{
    auto* plugin = m_plugin.Plugin();
    if (plugin == nullptr)
        return Core::Result<void>::Fail(Core::ErrorCode::Internal, "the login needs the started plug-in");
    if (setup.ServerBase.empty())
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "the login needs a server base");
    m_parts = std::make_unique<Parts>();
    auto& parts = *m_parts;

    // The secure store's Android side keeps its values in the same store as the local settings' tokens.
    Engine::FakeJavaObject::Install(parts.Bridge, Engine::FakeManagedProxyManager::ClassName, parts.Dispatcher);
    // Its answers reach the bridge before the next frame, never during one.
    parts.Dispatcher->SetDelivery(Engine::FakeJavaObject::Delivery::Held);
    parts.SecretsApi = std::make_shared<Corvane::Platform::ClientSecrets::FakeClientSecretsManagedApi>(m_secureStore);
    Corvane::Platform::ClientSecrets::FakeClientSecretsManagedApi::Install(parts.SecretsApi, parts.Bridge,
                                                                           *parts.Dispatcher);
    parts.Proxies = std::make_unique<Corvane::Platform::NativeUtil::NativeProxyManager>(parts.Bridge, m_runtime);
    parts.Secrets =
        std::make_unique<Corvane::Platform::ClientSecrets::ClientSecretsManager>(*parts.Proxies, parts.Bridge);

    if (!setup.TrustedCaFile.empty())
    {
        Core::Singleton<Auth::ILoginWebSettings>::Set(std::make_shared<Auth::LoginWebSettings>(setup.TrustedCaFile));
        parts.WebSettingsInstalled = true;
    }

    RemoveOldGuestId(m_runtime.Prefs(), *m_secureStore);
    const std::string apiKey(Core::BuildConstants::GuestLoginAPIKey());
    const std::string deviceId = m_runtime.Device().UniqueIdentifier;
    auto cache = std::make_shared<Auth::GuestTokenCacheKeyStoreKeyChain>(*parts.Secrets);
    auto creator =
        std::make_shared<Auth::GuestTokenCreatorServer>("https://" + setup.ServerBase + "/plfe", apiKey, deviceId);
    auto source = std::make_shared<Auth::GuestAuthSource>(cache, apiKey, deviceId, m_plugin.Queue());
    std::vector<std::shared_ptr<Auth::IAuthProvider>> providers;
    providers.push_back(std::make_shared<Auth::GuestAuthProvider>(cache, creator, source));
    parts.Identity =
        std::make_unique<ProviderLogins>(m_runtime, parts.Bridge, parts.Dispatcher, *parts.Proxies, m_plugin.Queue());
    for (auto& provider : parts.Identity->Providers())
        providers.push_back(std::move(provider));
    parts.KidSafe =
        std::make_unique<KidSafeRoad>(setup.KidSafe, *parts.Secrets, m_plugin.Queue(), plugin->DeviceManager());
    providers.push_back(parts.KidSafe->Provider());
    if (setup.Editor)
    {
        Core::LocalSettings settings(m_runtime.Prefs(), *m_secureStore);
        if (auto token = DeveloperTokenFromEnvironment(); !token.empty())
            settings.SetGameLoginToken(token);
        else if (!setup.FallbackDeveloperToken.empty())
        {
            AppLog().Warning("RUVADI_DEV_TOKEN is not set: the fake servers' developer token is used");
            settings.SetGameLoginToken(setup.FallbackDeveloperToken);
        }
        if (settings.GameLoginUser().empty())
            settings.SetGameLoginUser(kDeveloperEmail);
        providers.push_back(std::make_shared<Auth::DeveloperAuthProvider>(settings, m_plugin.Queue()));
    }
    for (const auto& provider : providers)
        parts.Providers.push_back(provider->Id());

    Auth::AuthService::InitOptions init;
    init.ServerHost = setup.ServerBase + "/plfe";
    init.AuthManager = &plugin->AuthManager();
    parts.Service = std::make_shared<Auth::AuthService>(std::move(init));
    parts.Service->RegisterAuthProviders(std::move(providers));
    (void)parts.Service->AddOnLoginFinished([](const Auth::LoginOutcome& outcome)
                                            { AppLog().Info("{0}", RoadLine(outcome)); });
    Core::Singleton<Auth::IAuthService>::Set(parts.Service);
    parts.Identity->StartLinker(*plugin, *parts.Service, cache);
    return Core::Result<void>::Ok();
}

void LoginServices::Clear()
{
    if (!m_parts)
        return;
    Core::Singleton<Auth::IAuthService>::Set(nullptr);
    if (m_parts->WebSettingsInstalled)
        Core::Singleton<Auth::ILoginWebSettings>::Set(nullptr);
    // No answer of the stand-in may reach the bridge's queue while it goes (held answers are simply dropped).
    m_parts->Dispatcher->WaitIdle();
    m_parts.reset();
}

void LoginServices::BeforeFrame()
{
    if (m_parts)
        m_parts->Dispatcher->DeliverHeld();
}

void LoginServices::Link(const std::string& providerId)
{
    if (m_parts)
        m_parts->Identity->Link(providerId);
}

KidSafeRoad& LoginServices::KidSafe()
{
    return *m_parts->KidSafe;
}

bool LoginServices::HasProvider(std::string_view providerId) const
{
    if (!m_parts)
        return false;
    for (const auto& id : m_parts->Providers)
        if (id == providerId)
            return true;
    return false;
}

} // namespace Ruvadi::App
