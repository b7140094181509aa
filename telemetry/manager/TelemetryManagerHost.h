#pragma once
// What a test or the app may give the game's telemetry manager in place of what it finds itself: the RPC manager
// (instead of the plug-in's), the login service (instead of the login system's) and the pool of the uploads
// (instead of the plug-in client's). Installed in the service locator before the manager starts; empty fields keep
// the manager's own choice. A plain value; main thread.

#include "platform/mirrin/AsyncTaskQueue.h"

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

struct TelemetryManagerHost
{
    Corvane::Platform::Mirrin::Rpc::IRpcManager* RpcManager = nullptr;
    Corvane::Platform::Auth::IAuthService* AuthService = nullptr;
    Corvane::Platform::Mirrin::Tasks::Executor Executor;
};

} // namespace Ruvadi::Telemetry
