#pragma once
// Sent when a default scene root (or one derived from it) is retired.

#include <string>

namespace Ruvadi::Boot
{

struct EvtSceneUnloaded
{
    std::string SceneId; // the scene name
};

} // namespace Ruvadi::Boot
