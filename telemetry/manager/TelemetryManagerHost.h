#pragma once
// What a test or the app may give the game's telemetry manager in place of what it finds itself: the RPC manager
// (instead of the plug-in's), the login service (instead of the login system's) and the pool of the uploads
// (instead of the plug-in client's). Installed in the service locator before the manager starts; empty fields keep
// the manager's own choice. Main thread.

#include "platform/mirrin/AsyncTaskQueue.h"

#include <utility>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::Auth
{
class IAuthService;
}

namespace Ruvadi::Telemetry
{

struct TelemetryManagerSubstitutes
{
    Corvane::Platform::Mirrin::Rpc::IRpcManager* RpcManager = nullptr;
    Corvane::Platform::Auth::IAuthService* AuthService = nullptr;
    Corvane::Platform::Mirrin::Tasks::Executor Executor;
};

// The slot's interface: what the manager reads once, at its start-up.
class ITelemetryManagerHost
{
public:
    virtual ~ITelemetryManagerHost() = default;
    [[nodiscard]] virtual const TelemetryManagerSubstitutes& Substitutes() const = 0;
};

// A host that gives the same substitutes for the whole run.
class TelemetryManagerHost final : public ITelemetryManagerHost
{
public:
    explicit TelemetryManagerHost(TelemetryManagerSubstitutes substitutes) : m_substitutes(std::move(substitutes)) {}
    [[nodiscard]] const TelemetryManagerSubstitutes& Substitutes() const override { return m_substitutes; }

private:
    TelemetryManagerSubstitutes m_substitutes;
};

} // namespace Ruvadi::Telemetry
