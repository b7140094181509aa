#include "plugin/spatik/SpatikLibrary.h"

#include "plugin/spatik/SpatikObject.h"

#include <thread>

namespace Spatik::Chaffwind::Fake
{

LiveCounts& Counts()
{
    static LiveCounts s_counts;
    return s_counts;
}

Library& Library::Get()
{
    static Library s_library;
    return s_library;
}

void Library::SetEndpoint(StorageEndpoint endpoint)
{
    std::lock_guard lock(m_mutex);
    m_endpoint = std::move(endpoint);
}

StorageEndpoint Library::Endpoint() const
{
    std::lock_guard lock(m_mutex);
    return m_endpoint;
}

void Library::SetWorkerThreads(bool on)
{
    std::lock_guard lock(m_mutex);
    m_workerThreads = on;
}

void Library::Run(const std::function<void()>& work) const
{
    bool worker = false;
    {
        std::lock_guard lock(m_mutex);
        worker = m_workerThreads;
    }
    if (!worker)
        return work();
    std::thread thread(work);
    thread.join();
}

} // namespace Spatik::Chaffwind::Fake
