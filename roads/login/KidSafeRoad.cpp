/*
 * Builds what the kid-safe sign-in needs and wraps the age gate's query so that a caller can poll
 * it. StartAgeGate returns while the query may still run; AgeGateReady tells when AgeGateLine has
 * a settled answer to print.
 */
#include "roads/login/KidSafeRoad.h"

#include "boot/login/LoginState.h"
#include "core/BuildConstants.h"
#include "core/Format.h"
#include "login/providers/AgeGate.h"
#include "login/providers/InstallationTextKey.h"

namespace Ruvadi::App
{

namespace Auth = Corvane::Platform::Auth;

Auth::SuperAwesomeEnvironment KidSafeRoad::Environment(const Auth::WebServiceHosts& hosts,
                                                       Corvane::Platform::ClientSecrets::ClientSecretsManager& secrets,
                                                       Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue)
{
    Auth::SuperAwesomeEnvironment environment;
    environment.Hosts = hosts;
    environment.SsoAuthKey = std::string(Core::BuildConstants::SsoAuthKey());
    environment.TextKeys = std::make_shared<Auth::InstallationTextKey>(secrets, kTextKeySecret);
    // Stored as a plain pointer, so the queue has to outlive the environment and whatever is built
    // from it.
    environment.Queue = &queue;
    return environment;
}

std::shared_ptr<Auth::AgeGate> KidSafeRoad::StartAgeGate(const Corvane::Platform::Mirrin::IDeviceManager& device,
                                                         const Auth::WebServiceHosts& hosts)
{
    auto gate = std::make_shared<Auth::AgeGate>(device, Boot::Login::LoginState::kAgeGateTimeoutMs, hosts);
    gate->InitializeAgeGate();
    return gate;
}

bool KidSafeRoad::AgeGateReady(const Auth::AgeGate* gate)
{
    // A null gate counts as ready, so a run without one does not wait forever.
    return gate == nullptr || !gate->IsQueryInFlight();
}

std::string KidSafeRoad::AgeGateLine(const Auth::AgeGate& gate)
{
    std::string line = Core::Format("age gate: country {0}, minimum age {1}", gate.CountryCode(), gate.MinimumAge());
    // Still uninitialized once the query has ended means the country and age come from the device,
    // and the line says so. Calling this before AgeGateReady is true could report the fallback too
    // early.
    if (!gate.IsInitialized())
        line += " (the device's country: the kid-safe service gave no answer)";
    return line;
}

} // namespace Ruvadi::App
