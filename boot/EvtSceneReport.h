#pragma once
// Sent by the scene manager whenever it activates or retires a scene, for the app's road lines and for tools that
// follow the scenes; it carries nothing the other scene events do not.

#include <string>

namespace Ruvadi::Boot
{

enum class UnloadScope
{
    PARTIAL = 0, // the scene stays loaded
    FULL = 1,    // the scene is unloaded from the engine
};

[[nodiscard]] constexpr const char* ToString(UnloadScope scope)
{
    return scope == UnloadScope::FULL ? "FULL" : "PARTIAL";
}

struct EvtSceneReport
{
    enum class Change
    {
        Activated,
        Retired,
    };
    std::string SceneName;
    Change What = Change::Activated;
    UnloadScope Scope = UnloadScope::PARTIAL; // for Retired
};

} // namespace Ruvadi::Boot
