#pragma once
// How the app points the pre-login manager at a gateway for a run: a base URL in place of the build's, the CA file
// to trust, a key in place of the build's (made for the run when the build has none), the shared worker pool and
// the time-outs. Installed in the service locator by the app before the systems start; without it the manager
// takes everything from the build settings and runs its own pool. A plain value; main thread.

#include "platform/mirrin/AsyncTaskQueue.h"

#include <string>

namespace Ruvadi::Telemetry
{

struct PreloginTelemetryHost
{
    std::string Endpoint; // "https://host:port"; empty: the build's endpoint of its environment
    std::string CaFile;   // empty: the system's roots
    std::string Key;      // empty: BuildConstants::PreLoginAPIKey
    Corvane::Platform::Mirrin::Tasks::Executor Executor; // empty: a pool of the manager's own
    long ConnectTimeoutMs = 5000;
    long TotalTimeoutMs = 10000;
};

} // namespace Ruvadi::Telemetry
