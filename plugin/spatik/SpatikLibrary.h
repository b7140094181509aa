#pragma once
// The process-wide settings of our stand-in of the native upload library, set through its control export: the
// storage address and certificate of the default topology's transfers, and the switch that runs a session's steps
// (and so its bridge calls) on a worker thread. Any thread.

#include "plugin/spatik/GcsTransport.h"

#include <functional>
#include <mutex>

namespace Spatik::Chaffwind::Fake
{

class Library
{
public:
    [[nodiscard]] static Library& Get();

    void SetEndpoint(StorageEndpoint endpoint);
    [[nodiscard]] StorageEndpoint Endpoint() const;
    void SetWorkerThreads(bool on);
    // Runs work on a worker thread (joined before returning) when the switch is on, else on the caller's.
    void Run(const std::function<void()>& work) const;

private:
    mutable std::mutex m_mutex;
    StorageEndpoint m_endpoint;
    bool m_workerThreads = false;
};

} // namespace Spatik::Chaffwind::Fake
