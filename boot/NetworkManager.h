#pragma once
// What kind of network the device is on, for telemetry records: the engine's internet reachability, cached for three
// seconds of unscaled time so frequent records do not ask the platform each time. The first read asks the engine
// (a cache that started empty would answer "not reachable" for the first three seconds of every run, just when the
// boot-time records are written); from then on the cache holds for three seconds after each question. A plain
// object, made and owned by the client telemetry. Main thread only.
//
//     NetworkManager network(runtime);
//     record.NetworkType = network.GetNetworkType();   // "WIFI", "CELLULAR" or "UNKNOWN"

#include "engine/NetworkReachability.h"

#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot
{

class NetworkManager
{
public:
    static constexpr double NETWORK_REACHABILITY_CACHE_VALID_TIME_SECONDS = 3.0;
    static constexpr const char* NETWORK_TYPE_CELLULAR = "CELLULAR";
    static constexpr const char* NETWORK_TYPE_WIFI = "WIFI";
    static constexpr const char* NETWORK_TYPE_UNKNOWN = "UNKNOWN";

    // The runtime is borrowed and outlives the manager.
    explicit NetworkManager(Engine::Runtime& runtime) : m_runtime(runtime) {}

    [[nodiscard]] Engine::InternetReachability Reachability();
    [[nodiscard]] std::string GetNetworkType();

private:
    Engine::Runtime& m_runtime;
    Engine::InternetReachability m_cachedReachability = Engine::InternetReachability::NotReachable;
    double m_lastCacheUpdateTime = 0.0; // unscaled seconds since start-up
    bool m_asked = false;
};

} // namespace Ruvadi::Boot
