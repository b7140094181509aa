#pragma once
// The road lines of the login scene's readiness: "login screen: templates received", "login screen: inventory
// received" and "login screen: systems ready" (or "systems busy") as the scene's status flags turn, read from the
// status component after each frame; a new login scene (after a logout) starts its flags afresh. Main thread only.

#include <cstdint>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class LandingRoad
{
public:
    // After each frame.
    void AfterFrame(const Engine::Runtime& runtime);

private:
    std::uint64_t m_scene = 0; // the status object's instance id
    bool m_gmt = false;
    bool m_inventory = false;
    bool m_systems = false;
};

} // namespace Ruvadi::App
