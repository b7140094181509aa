#pragma once
// The kid-safe pieces of the app: the environment of the "super_awesome" provider that the login system builds (the
// web services' hosts, the single-sign-on credential, this installation's key for the stored credentials), the age
// gate that the scripted player runs before the first login of a data folder, and the gate's road line
// "age gate: country NL, minimum age 16". Main thread only.
//
//     auto gate = KidSafeRoad::StartAgeGate(plugin->DeviceManager(), hosts);
//     ... once !gate->IsQueryInFlight(): AppLog().Info("{0}", KidSafeRoad::AgeGateLine(*gate));

#include "login/providers/SuperAwesomeAuthSource.h"
#include "login/providers/WebServiceHosts.h"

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
}
} // namespace Corvane::Platform

namespace Ruvadi::App
{

class KidSafeRoad
{
public:
    // The account "--login kidsafe" signs in with; empty: the login fails without a request.
    struct Account
    {
        std::string User;
        std::string Password;
    };
    // The secure store's name of this installation's key for the kid-safe credentials.
    static constexpr const char* kTextKeySecret = "cvx-auth-super-awesome-text-key";

    // The kid-safe provider's environment: the hosts given, the build's single-sign-on credential, and a key of this
    // installation (kept in the secure store) for the stored credentials.
    [[nodiscard]] static Corvane::Platform::Auth::SuperAwesomeEnvironment
    Environment(const Corvane::Platform::Auth::WebServiceHosts& hosts,
                Corvane::Platform::ClientSecrets::ClientSecretsManager& secrets,
                Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue);

    // Starts the age gate's query of the kid-safe service; the device's country and table are its fallback.
    [[nodiscard]] static std::shared_ptr<Corvane::Platform::Auth::AgeGate>
    StartAgeGate(const Corvane::Platform::Mirrin::IDeviceManager& device,
                 const Corvane::Platform::Auth::WebServiceHosts& hosts);

    // The age gate's road line: "age gate: country NL, minimum age 16", with the fallback said when the service
    // gave no answer.
    // Whether the gate's country query has ended (or there is no gate to wait for).
    [[nodiscard]] static bool AgeGateReady(const Corvane::Platform::Auth::AgeGate* gate);
    [[nodiscard]] static std::string AgeGateLine(const Corvane::Platform::Auth::AgeGate& gate);
};

} // namespace Ruvadi::App
