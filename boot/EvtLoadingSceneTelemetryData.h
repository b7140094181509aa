#pragma once
// Sent when the "LoadingScreen" scene is retired; the client telemetry turns it into a load-time record.

#include <cstdint>
#include <string>

namespace Ruvadi::Boot
{

struct EvtLoadingSceneTelemetryData
{
    std::string SceneToLoad;                     // the scene active when the loading screen went
    float TimeSpentWithSceneActive = 0.0f;       // seconds of engine time
    std::int64_t BytesDownloadedBeforeScene = 0; // the session total when the loading screen came up
};

} // namespace Ruvadi::Boot
