#pragma once
// What the composition root hands each road it attaches: the server's side of the scenarios and the login platform's
// fakes whose other side a road plays. The services owner implements it for the run it makes. Main thread only.
//
//     road.Attach(runtime, options, host);   // a road keeps only the piece it needs: &host.Scenario()

#include <memory>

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

class IScenarioServer;

class IRoadHost
{
public:
    virtual ~IRoadHost() = default;

    // The server's side of the scenarios: the fake backend of this run.
    [[nodiscard]] virtual IScenarioServer& Scenario() = 0;
    // The phone verification's fake service (its codes and answers); null when the run has none.
    [[nodiscard]] virtual std::shared_ptr<Corvane::Platform::PhoneAuth::FakePhoneAuthApi> PhoneAuthFake() const = 0;
    // The shared login's fake service; null when the run has none.
    [[nodiscard]] virtual std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi>
    SharedLoginFake() const = 0;
};

} // namespace Ruvadi::App
