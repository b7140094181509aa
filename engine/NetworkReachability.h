#pragma once
// The device's internet reachability as the engine reports it: not reachable, through the mobile data network, or
// through a local-area network such as Wi-Fi. The desktop stand-in answers what was last set (LAN at start) and
// counts the questions, so callers' caches can be checked. A runtime extension; main thread only.
//
//     auto& network = runtime.Extension<NetworkReachability>();
//     network.Set(InternetReachability::ReachableViaCarrierDataNetwork);

#include <cstdint>

namespace Ruvadi::Engine
{

class Runtime;

enum class InternetReachability : std::int32_t
{
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class NetworkReachability
{
public:
    explicit NetworkReachability(Runtime& /*runtime*/) {}

    // The current reachability; every call is one question to the platform.
    [[nodiscard]] InternetReachability Get()
    {
        ++m_queries;
        return m_value;
    }
    void Set(InternetReachability value) { m_value = value; }
    [[nodiscard]] int Queries() const { return m_queries; }

private:
    InternetReachability m_value = InternetReachability::ReachableViaLocalAreaNetwork;
    int m_queries = 0;
};

} // namespace Ruvadi::Engine
