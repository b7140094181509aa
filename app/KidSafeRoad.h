#pragma once
// The kid-safe road of the app: the age gate that runs before the first login of a data folder (no cached login
// yet) and prints "age gate: country NL, minimum age 16", and the kid-safe login of "--login kidsafe" with the user
// name and password it is given (the fake web side's fixture child with the embedded default), whose provider
// "super_awesome" the login services register. Owned by the login services; main thread only.
//
//     KidSafeRoad road(setup, secrets, queue, plugin.DeviceManager());
//     providers.push_back(road.Provider());
//     result = road.AfterAgeGate(auth, [&] { return road.Login(auth); });

#include "login/providers/WebServiceHosts.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane::Platform
{
namespace ClientSecrets
{
class ClientSecretsManager;
}
namespace Mirrin
{
class IDeviceManager;
namespace Tasks
{
class IAsyncTaskQueue;
}
} // namespace Mirrin
namespace Auth
{
class AgeGate;
class IAuthProvider;
class IAuthService;
struct AuthResult;
} // namespace Auth
} // namespace Corvane::Platform

namespace Ruvadi::App
{

class KidSafeRoad
{
public:
    struct Setup
    {
        // Where the kid-safe service, the redirect address and the Apple hosts are.
        Corvane::Platform::Auth::WebServiceHosts Hosts;
        // The account "--login kidsafe" signs in with; empty: the login fails without a request.
        std::string User;
        std::string Password;
    };
    // How long the age gate waits for the kid-safe service.
    static constexpr int kAgeGateTimeoutMs = 10000;
    // The permission the game asks of a child's account.
    static constexpr const char* kLocationPermission = "location";

    // Everything given outlives the road.
    KidSafeRoad(Setup setup, Corvane::Platform::ClientSecrets::ClientSecretsManager& secrets,
                Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue,
                const Corvane::Platform::Mirrin::IDeviceManager& device);
    ~KidSafeRoad();
    KidSafeRoad(const KidSafeRoad&) = delete;
    KidSafeRoad& operator=(const KidSafeRoad&) = delete;

    // The kid-safe provider, with the build's client id, secret and single-sign-on credential.
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Auth::IAuthProvider> Provider();
    using StartLogin = std::function<Corvane::Platform::Promises::Future<Corvane::Platform::Auth::AuthResult>()>;
    // The login that start makes, after the age gate when the service holds no cached login (once per run): the
    // gate's line is printed when its query has ended, then start runs.
    [[nodiscard]] Corvane::Platform::Promises::Future<Corvane::Platform::Auth::AuthResult>
    AfterAgeGate(const Corvane::Platform::Auth::IAuthService& auth, StartLogin start);
    // Starts the kid-safe login of the set-up's account, asking for the location permission.
    [[nodiscard]] Corvane::Platform::Promises::Future<Corvane::Platform::Auth::AuthResult>
    Login(Corvane::Platform::Auth::IAuthService& auth) const;

    // The age gate's road line: "age gate: country NL, minimum age 16", with the fallback said when the service
    // gave no answer.
    [[nodiscard]] static std::string AgeGateLine(const Corvane::Platform::Auth::AgeGate& gate);

private:
    Setup m_setup;
    Corvane::Platform::ClientSecrets::ClientSecretsManager& m_secrets;
    Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& m_queue;
    const Corvane::Platform::Mirrin::IDeviceManager& m_device;
    // Made at the first login without a cached one; shared with the wait for its answer.
    std::shared_ptr<Corvane::Platform::Auth::AgeGate> m_gate;
};

} // namespace Ruvadi::App
