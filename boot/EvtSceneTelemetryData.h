#pragma once
// Sent when a scene other than "LoadingScreen" is retired; the client telemetry turns it into a scene-time record.

#include <string>

namespace Ruvadi::Boot
{

struct EvtSceneTelemetryData
{
    std::string SceneName;
    float TimeSpentWithSceneActive = 0.0f; // seconds of engine time
};

} // namespace Ruvadi::Boot
