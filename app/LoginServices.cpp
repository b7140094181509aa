#include "app/LoginServices.h"

#include "app/PluginSession.h"
#include "app/ProviderLogins.h"
#include "app/common/AppLog.h"
#include "core/BuildConstants.h"
#include "core/LocalSettings.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "device/marketing/FakePlexoAndroid.h"
#include "engine/AndroidBridge.h"
#include "engine/FakeManagedProxyManager.h"
#include "engine/ISecureStore.h"
#include "engine/ObjectTemplate.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "login/auth/AuthService.h"
#include "login/auth/LoginWebSettings.h"
#include "login/deleteaccount/DeleteAccountTemplates.h"
#include "login/device/ClientSecretsManager.h"
#include "login/device/FakeClientSecretsManagedApi.h"
#include "login/device/FakePhoneAuthApi.h"
#include "login/device/PhoneAuthManager.h"
#include "login/providers/AgeGate.h"
#include "login/sharedlogin/AndroidSharedLoginNative.h"
#include "login/sharedlogin/EnvUtil.h"
#include "login/sharedlogin/FakeSharedLoginManagedApi.h"
#include "map/api/MapsAuthConfig.h"
#include "map/entities/GenericMapEntity.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/native/NativeProxyManager.h"
#include "standin/MapEntityKindContent.h"

#include <cstdlib>
#include <utility>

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

// Destroyed in the reverse order of the members: the providers' fakes before the bridge they talk through, the store
// client before the bridge too.
struct LoginServices::Parts
{
    Engine::AndroidBridge Bridge;
    // The bridge in the locator for the libraries that reach the Android side there (the marketing library's
    // listener), and the marketing library's Android classes on it.
    Core::Singleton<Engine::IAndroidBridge>::Lease BridgeSlot = Core::Singleton<Engine::IAndroidBridge>::Lend(Bridge);
    std::shared_ptr<Plexo::DeepLinking::FakePlexoAndroid> Marketing;
    std::shared_ptr<Engine::FakeManagedProxyManager> Dispatcher = std::make_shared<Engine::FakeManagedProxyManager>();
    std::shared_ptr<Corvane::Platform::ClientSecrets::FakeClientSecretsManagedApi> SecretsApi;
    std::unique_ptr<Corvane::Platform::NativeUtil::NativeProxyManager> Proxies;
    std::unique_ptr<Corvane::Platform::ClientSecrets::ClientSecretsManager> Secrets;
    std::shared_ptr<Corvane::Platform::PhoneAuth::FakePhoneAuthApi> PhoneAuthApi;
    std::shared_ptr<Corvane::Platform::PhoneAuth::PhoneAuthManager> PhoneAuth;
    std::unique_ptr<ProviderLogins> Identity;
    std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi> SharedLoginApi;
    std::shared_ptr<Corvane::Platform::SharedLogin::AndroidSharedLoginNative> SharedLoginNative;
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
    // The slots filled here go with the parts they hold, at Clear.
    const auto recording = m_slots.Record();
    m_parts = std::make_unique<Parts>();
    auto& parts = *m_parts;
    m_kidSafeHosts = setup.KidSafeHosts;
    m_kidSafeAccount = setup.KidSafeAccount;

    parts.Marketing = Plexo::DeepLinking::FakePlexoAndroid::Install(parts.Bridge, m_runtime);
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
    // The device-lock check, on its Android side's stand-in (no lock unless a road says otherwise).
    parts.PhoneAuthApi = std::make_shared<Corvane::Platform::PhoneAuth::FakePhoneAuthApi>();
    Corvane::Platform::PhoneAuth::FakePhoneAuthApi::Install(parts.PhoneAuthApi, parts.Bridge, *parts.Dispatcher);
    parts.PhoneAuth = std::make_shared<Corvane::Platform::PhoneAuth::PhoneAuthManager>(*parts.Proxies, parts.Bridge);
    Core::Singleton<Corvane::Platform::PhoneAuth::IPhoneAuthManager>::Set(parts.PhoneAuth);
    // The account deletion's template, loaded by the game's deletion system at start-up.
    m_runtime.Content().Register(Corvane::Platform::DeleteAccount::DeleteAccountTemplates::kAddress,
                                 Corvane::Platform::DeleteAccount::DeleteAccountTemplates::Manager());
    // The map's entity builders, loaded by the map manager at its start-up: the kinds' own entities over the stand-in
    // looks of the content, the generic entity for the record types no kind takes. And the maps kit's key, a build
    // setting (empty unless the build names one).
    m_runtime.Content().Register(
        std::string(Map::Entities::kMapEntityBuilderAddress),
        Map::Entities::MakeMapEntityBuilderTemplate(RegisterMapEntityKindContent(m_runtime.Content())));
    m_runtime.RegisterResource(
        std::string(Map::MapsAuthConfig::kResourceName),
        std::make_shared<Map::MapsAuthConfig>(std::string(Core::BuildConstants::KeelmarkAPIKey())));

    // The shared login's token store keeps its tokens in the data folder, so the next start's cached flow finds
    // the private copy; its link is the run's one connection, shared by every shared-login component.
    namespace Shared = Corvane::Platform::SharedLogin;
    parts.SharedLoginApi = std::make_shared<Shared::FakeSharedLoginManagedApi>(
        setup.SharedLoginStoreFile.empty() ? std::nullopt
                                           : std::optional<std::filesystem::path>(setup.SharedLoginStoreFile));
    Shared::FakeSharedLoginManagedApi::Install(parts.SharedLoginApi, parts.Bridge);
    // Its answers too reach the bridge before the next frame.
    parts.SharedLoginApi->SetDelivery(Engine::FakeJavaObject::Delivery::Held);
    const auto* clock = &m_runtime.Clock();
    parts.SharedLoginNative =
        std::make_shared<Shared::AndroidSharedLoginNative>(parts.Bridge, [clock] { return clock->MonotonicSeconds(); });
    Core::Singleton<Shared::IAndroidSharedLoginNative>::Set(parts.SharedLoginNative);
    if (!setup.SharedLoginSettingsHost.empty())
        Core::Singleton<Shared::ISharedLoginHosts>::Set(std::make_shared<Shared::SharedLoginHosts>(
            Shared::SharedLoginHosts{setup.SharedLoginSettingsHost, setup.SharedLoginSettingsHost}));
    if (!setup.TrustedCaFile.empty())
        Core::Singleton<Auth::ILoginWebSettings>::Set(std::make_shared<Auth::LoginWebSettings>(setup.TrustedCaFile));

    RemoveOldGuestId(m_runtime.Prefs(), *m_secureStore);
    parts.Identity =
        std::make_unique<ProviderLogins>(m_runtime, parts.Bridge, parts.Dispatcher, *parts.Proxies, setup.DesktopToken);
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
    }
    m_platformSlot = Core::Singleton<Boot::ILoginPlatform>::Lend(*this);
    return Core::Result<void>::Ok();
}

void LoginServices::Clear()
{
    if (!m_parts)
        return;
    m_platformSlot.Dispose();
    m_slots.Clear();
    // No answer of the stand-in may reach the bridge's queue while it goes (held answers are simply dropped).
    m_parts->Dispatcher->WaitIdle();
    m_parts->SharedLoginApi->WaitIdle();
    m_parts.reset();
}

void LoginServices::BeforeFrame()
{
    if (!m_parts)
        return;
    m_parts->Dispatcher->DeliverHeld();
    m_parts->SharedLoginApi->DeliverHeld();
}

void LoginServices::AuthServiceBuilt(Auth::IAuthService& service)
{
    // The platform's own service type is the one that reports login ends; a scripted one has nothing to follow.
    if (auto* followed = dynamic_cast<Auth::AuthService*>(&service))
        (void)followed->AddOnLoginFinished([](const Auth::LoginOutcome& outcome)
                                           { AppLog().Info("{0}", RoadLine(outcome)); });
}

Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& LoginServices::TaskQueue()
{
    return m_plugin.Queue();
}

Corvane::Platform::ClientSecrets::ClientSecretsManager& LoginServices::SecureStore()
{
    return *m_parts->Secrets;
}

Auth::GoogleSignInServiceProvider& LoginServices::GoogleSignIn()
{
    return m_parts->Identity->GoogleSignIn();
}

Auth::IFacebookSdk& LoginServices::Facebook()
{
    return m_parts->Identity->Facebook();
}

Auth::SuperAwesomeEnvironment LoginServices::KidSafe()
{
    return KidSafeRoad::Environment(m_kidSafeHosts, *m_parts->Secrets, m_plugin.Queue());
}

std::shared_ptr<Corvane::Platform::PhoneAuth::FakePhoneAuthApi> LoginServices::PhoneAuthApi() const
{
    return m_parts ? m_parts->PhoneAuthApi : nullptr;
}

std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi> LoginServices::SharedLoginApi() const
{
    return m_parts ? m_parts->SharedLoginApi : nullptr;
}

std::shared_ptr<Auth::AgeGate> LoginServices::StartAgeGate() const
{
    auto* plugin = m_plugin.Plugin();
    if (plugin == nullptr)
        return nullptr;
    return KidSafeRoad::StartAgeGate(plugin->DeviceManager(), m_kidSafeHosts);
}

KidSafeRoad::Account LoginServices::KidSafeAccount() const
{
    return m_kidSafeAccount;
}

} // namespace Ruvadi::App
