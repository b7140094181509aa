/*
 * Turns the engine's reachability into a telemetry string. GetNetworkType reads through the cache
 * in Reachability, so both methods answer from the same stored value and timestamp.
 */
#include "boot/NetworkManager.h"

#include "engine/Runtime.h"

namespace Ruvadi::Boot
{

Engine::InternetReachability NetworkManager::Reachability()
{
    const double now = m_runtime.RealtimeSinceStartup();
    // m_asked forces the first question, because elapsed time alone would look fresh near
    // start-up: at 1.2 s, 1.2 - 0.0 is below 3.0.
    if (m_asked && now - m_lastCacheUpdateTime < NETWORK_REACHABILITY_CACHE_VALID_TIME_SECONDS)
        return m_cachedReachability;
    m_cachedReachability = m_runtime.Extension<Engine::NetworkReachability>().Get();
    m_lastCacheUpdateTime = now;
    m_asked = true;
    return m_cachedReachability;
}

std::string NetworkManager::GetNetworkType()
{
    switch (Reachability())
    {
    case Engine::InternetReachability::ReachableViaCarrierDataNetwork:
        return NETWORK_TYPE_CELLULAR;
    case Engine::InternetReachability::ReachableViaLocalAreaNetwork:
        return NETWORK_TYPE_WIFI;
    case Engine::InternetReachability::NotReachable:
        break;
    }
    return NETWORK_TYPE_UNKNOWN;
}

} // namespace Ruvadi::Boot
