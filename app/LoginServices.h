#pragma once
// The login platform of the composition root (Boot::ILoginPlatform): the Android bridge with the secure store's
// stand-in, the secure store client, the Google and Facebook logins on their fakes (ProviderLogins), the shared
// login's link to its Android token store (on the store's stand-in) and its settings host, the login web
// settings when a trusted certificate file is given, and the developer login's token in editor runs. The login
// system builds its auth service and providers over it. Every login's end prints one road line from the auth
// service's own event, whoever started the login: "login [cached ]PROVIDER -> STATUS". Main thread; one per
// Services.

#include "boot/ILoginPlatform.h"
#include "core/Result.h"
#include "core/Singleton.h"
#include "core/SlotJournal.h"
#include "login/providers/ICorvaneAuthPlugin.h"
#include "roads/login/KidSafeRoad.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ISecureStore;
class Runtime;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Auth
{
class AgeGate;
struct LoginOutcome;
} // namespace Corvane::Platform::Auth

namespace Corvane::Platform::PhoneAuth
{
class FakePhoneAuthApi;
}

namespace Corvane::Platform::SharedLogin
{
class FakeSharedLoginManagedApi;
}

namespace Ruvadi::App
{

class PluginSession;

class LoginServices final : public Boot::ILoginPlatform
{
public:
    struct Setup
    {
        // The certificates every login web call trusts (PEM); empty: the system's roots.
        std::string TrustedCaFile;
        // The editor run: the developer login's token is written for the login system's developer provider.
        bool Editor = false;
        // The developer token when RUVADI_DEV_TOKEN is not set (the fake's fixture); empty: none is written.
        std::string FallbackDeveloperToken;
        // Where the kid-safe service, its redirect address and the Apple hosts are, and the kid-safe login's account.
        Corvane::Platform::Auth::WebServiceHosts KidSafeHosts;
        KidSafeRoad::Account KidSafeAccount;
        // The file of the shared login's Android token store (empty: memory only) and the host of the shared-login
        // settings file, release and development alike (empty: the build's hosts).
        std::string SharedLoginStoreFile;
        std::string SharedLoginSettingsHost;
        // The desktop token path of an editor run (Google's token endpoint and the credentials file); the defaults:
        // Google's host and no file.
        Corvane::Platform::Auth::ICorvaneAuthPlugin::Settings DesktopToken;
    };

    // Where earlier versions kept a guest id of their own (removed at the first start that finds it).
    static constexpr const char* kOldGuestIdKey = "guest.device_id";
    // The e-mail of the developer login when the settings hold none.
    static constexpr const char* kDeveloperEmail = "developer@localhost";

    // All three outlive the login services.
    LoginServices(Engine::Runtime& runtime, PluginSession& plugin, std::shared_ptr<Engine::ISecureStore> secureStore);
    ~LoginServices() override;
    LoginServices(const LoginServices&) = delete;
    LoginServices& operator=(const LoginServices&) = delete;

    // Builds the platform and installs it as Singleton<ILoginPlatform>.
    [[nodiscard]] Core::Result<void> Install(const Setup& setup);
    void Clear();
    // Hands the bridge the answers the secure store's and the shared login's stand-ins made during the last frame, so a
    // frame sees them all and a run is the same every time.
    void BeforeFrame();

    Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& TaskQueue() override;
    Corvane::Platform::ClientSecrets::ClientSecretsManager& SecureStore() override;
    Corvane::Platform::Auth::GoogleSignInServiceProvider& GoogleSignIn() override;
    Corvane::Platform::Auth::IFacebookSdk& Facebook() override;
    Corvane::Platform::Auth::SuperAwesomeEnvironment KidSafe() override;
    // Every login's end on the new service prints its road line.
    void AuthServiceBuilt(Corvane::Platform::Auth::IAuthService& service) override;

    // Starts the age gate against the kid-safe service; null before the plug-in has started (it knows the device).
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Auth::AgeGate> StartAgeGate() const;
    // The device lock's Android side, which a road may script; null before Install.
    [[nodiscard]] std::shared_ptr<Corvane::Platform::PhoneAuth::FakePhoneAuthApi> PhoneAuthApi() const;
    // The shared login's Android token store; null before Install.
    [[nodiscard]] std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi> SharedLoginApi() const;
    // The account of "--login kidsafe".
    [[nodiscard]] KidSafeRoad::Account KidSafeAccount() const;

    // The road line of a login's end.
    [[nodiscard]] static std::string RoadLine(const Corvane::Platform::Auth::LoginOutcome& outcome);

private:
    struct Parts;
    Engine::Runtime& m_runtime;
    PluginSession& m_plugin;
    std::shared_ptr<Engine::ISecureStore> m_secureStore;
    std::unique_ptr<Parts> m_parts;
    // What Install filled in the locator, emptied at Clear before the parts go; the platform slot is this object.
    Core::SlotJournal m_slots;
    Core::Singleton<Boot::ILoginPlatform>::Lease m_platformSlot;
    Corvane::Platform::Auth::WebServiceHosts m_kidSafeHosts;
    KidSafeRoad::Account m_kidSafeAccount;
};

} // namespace Ruvadi::App
