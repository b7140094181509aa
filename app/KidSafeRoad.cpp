/*
 * Builds the kid-safe login provider from the set-up and the build's constants, and puts the age
 * gate's query in front of a run's first login without a cached provider. In that case
 * AfterAgeGate returns a future before the login exists; when the wait ends, the gate's line is
 * logged, the login starts and Forward passes its outcome to that future. The gate kept in m_gate
 * also marks the query as made, so later logins go straight to their start function.
 */
#include "app/KidSafeRoad.h"

#include "app/AppLog.h"
#include "core/BuildConstants.h"
#include "core/Format.h"
#include "login/api/AuthProviderIds.h"
#include "login/api/IAuthService.h"
#include "login/auth/CoroutineUtil.h"
#include "login/providers/AgeGate.h"
#include "login/providers/InstallationTextKey.h"
#include "login/providers/SuperAwesomeAuthProvider.h"
#include "platform/promises/Promise.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{
namespace Auth = Corvane::Platform::Auth;
namespace Promises = Corvane::Platform::Promises;

// The secure store's name of this installation's key for the kid-safe credentials.
constexpr const char* kTextKeySecret = "cvx-auth-super-awesome-text-key";

// Ties a login that starts late to a future handed out earlier: the result or the error of from
// completes to, so the caller sees a failed login as a failure too.
void Forward(Promises::Future<Auth::AuthResult> from, Promises::Promise<Auth::AuthResult> to)
{
    from.OnSucceeded([to](const Auth::AuthResult& result) mutable { to.CompleteSucceeded(result); })
        .OnFailed([to](const Promises::ExceptionPtr& error) mutable { to.CompleteFailed(error); })
        .Dispose();
}

} // namespace

KidSafeRoad::KidSafeRoad(Setup setup, Corvane::Platform::ClientSecrets::ClientSecretsManager& secrets,
                         Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue,
                         const Corvane::Platform::Mirrin::IDeviceManager& device)
    : m_setup(std::move(setup)), m_secrets(secrets), m_queue(queue), m_device(device)
{
}

KidSafeRoad::~KidSafeRoad() = default;

std::shared_ptr<Auth::IAuthProvider> KidSafeRoad::Provider()
{
    Auth::SuperAwesomeEnvironment environment;
    environment.Hosts = m_setup.Hosts;
    environment.SsoAuthKey = std::string(Core::BuildConstants::SsoAuthKey());
    environment.TextKeys = std::make_shared<Auth::InstallationTextKey>(m_secrets, kTextKeySecret);
    // A plain pointer: the queue has to outlive the provider as well, which is shared and may be
    // held longer than the road.
    environment.Queue = &m_queue;
    return std::make_shared<Auth::SuperAwesomeAuthProvider>(std::string(Core::BuildConstants::CorvaneKidsClientId),
                                                            std::string(Core::BuildConstants::CorvaneKidsApiKey()),
                                                            std::move(environment));
}

std::string KidSafeRoad::AgeGateLine(const Auth::AgeGate& gate)
{
    std::string line = Core::Format("age gate: country {0}, minimum age {1}", gate.CountryCode(), gate.MinimumAge());
    if (!gate.IsInitialized())
        line += " (the device's country: the kid-safe service gave no answer)";
    return line;
}

Promises::Future<Auth::AuthResult> KidSafeRoad::AfterAgeGate(const Auth::IAuthService& auth, StartLogin start)
{
    // m_gate is set before the answer comes, so a second login made during the query starts at
    // once and does not wait for it.
    if (m_gate || !auth.CachedAuthProviderId().empty())
        return start();
    m_gate = std::make_shared<Auth::AgeGate>(m_device, kAgeGateTimeoutMs, m_setup.Hosts);
    // The query has to be under way before the wait below, whose condition already holds when none
    // is in flight.
    m_gate->InitializeAgeGate();
    Promises::Future<Auth::AuthResult> future;
    auto promise = Promises::Promise<Auth::AuthResult>::Create(future);
    // The gate is shared with the wait, which may outlast the road; the login starts either way, as the login
    // screens do after the gate.
    const auto finish = [gate = m_gate, start, promise]
    {
        AppLog().Info("{0}", AgeGateLine(*gate));
        Forward(start(), promise);
    };
    Auth::CoroutineUtil::WaitUntil([gate = m_gate] { return !gate->IsQueryInFlight(); }, finish, finish);
    return future;
}

Promises::Future<Auth::AuthResult> KidSafeRoad::Login(Auth::IAuthService& auth) const
{
    const Auth::SuperAwesomeAuthProviderOptions options(m_setup.User, m_setup.Password, {kLocationPermission});
    return auth.Login(std::string(Auth::AuthProviderIds::SuperAwesome), &options, {});
}

} // namespace Ruvadi::App
