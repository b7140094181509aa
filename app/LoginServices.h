#pragma once
// The login side of the composition root: the Android bridge with the secure store's stand-in, the secure store
// client, the guest login over the login front end, the developer login (editor runs only) and the authentication
// service over the plug-in's session manager, the Google and Facebook logins on their fakes (ProviderLogins), installed
// as Singleton<IAuthService> (with the login web settings when a trusted certificate file is given). Every login's end
// prints one road line from the service's own event, whoever started the login: "login [cached ]PROVIDER -> STATUS".
// Main thread; one per Services.

#include "app/KidSafeRoad.h"
#include "core/Result.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class ISecureStore;
class Runtime;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Auth
{
struct LoginOutcome;
}

namespace Ruvadi::App
{

class PluginSession;

class LoginServices
{
public:
    struct Setup
    {
        // "host:port" of the game server's login front end; the auth service's host is it followed by "/plfe".
        std::string ServerBase;
        // The certificates every login web call trusts (PEM); empty: the system's roots.
        std::string TrustedCaFile;
        // The editor run: the developer login is registered.
        bool Editor = false;
        // The developer token when RUVADI_DEV_TOKEN is not set (the fake's fixture); empty: none is written.
        std::string FallbackDeveloperToken;
        // The web services' hosts and the account of the kid-safe login.
        KidSafeRoad::Setup KidSafe;
    };

    // Where earlier versions kept a guest id of their own (removed at the first start that finds it).
    static constexpr const char* kOldGuestIdKey = "guest.device_id";
    // The e-mail of the developer login when the settings hold none.
    static constexpr const char* kDeveloperEmail = "developer@localhost";

    // All three outlive the login services.
    LoginServices(Engine::Runtime& runtime, PluginSession& plugin, std::shared_ptr<Engine::ISecureStore> secureStore);
    ~LoginServices();
    LoginServices(const LoginServices&) = delete;
    LoginServices& operator=(const LoginServices&) = delete;

    [[nodiscard]] Core::Result<void> Install(const Setup& setup);
    void Clear();
    // Hands the bridge the answers the secure store's stand-in made during the last frame, so a frame sees them all
    // and a run is the same every time.
    void BeforeFrame();
    // Upgrades the signed-in guest to the provider ("google", "facebook") and prints the link's road line.
    void Link(const std::string& providerId);
    // The age gate and the kid-safe login; only while installed.
    [[nodiscard]] KidSafeRoad& KidSafe();
    // Whether a login of that provider id is registered in this run.
    [[nodiscard]] bool HasProvider(std::string_view providerId) const;

    // The road line of a login's end.
    [[nodiscard]] static std::string RoadLine(const Corvane::Platform::Auth::LoginOutcome& outcome);

private:
    struct Parts;
    Engine::Runtime& m_runtime;
    PluginSession& m_plugin;
    std::shared_ptr<Engine::ISecureStore> m_secureStore;
    std::unique_ptr<Parts> m_parts;
};

} // namespace Ruvadi::App
