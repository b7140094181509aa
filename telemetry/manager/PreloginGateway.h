#pragma once
// Where one run points the pre-login telemetry manager: a base URL in place of the build's, the CA file to trust, a
// key in place of the build's, the worker pool to share and the time-outs. A plain value; every empty field falls
// back to what the build settings give.

#include "platform/mirrin/AsyncTaskQueue.h"

#include <string>

namespace Ruvadi::Telemetry
{

struct PreloginGateway
{
    std::string Endpoint; // "https://host:port"; empty: the build's endpoint of its environment
    std::string CaFile;   // empty: the system's roots
    std::string Key;      // empty: BuildConstants::PreLoginAPIKey
    Corvane::Platform::Mirrin::Tasks::Executor Executor; // empty: a pool of the manager's own
    long ConnectTimeoutMs = 5000;
    long TotalTimeoutMs = 10000;
};

} // namespace Ruvadi::Telemetry
