#pragma once
// What the scene manager keeps for each scene it enters, for its telemetry (not sent as such).

#include <cstdint>

namespace Ruvadi::Core
{

struct SceneTelemetryData
{
    float LoadedTimestamp = 0.0f;                // engine game time in seconds when the scene was entered
    std::int64_t BytesDownloadedBeforeScene = 0; // bytes downloaded since the app started, at that moment
};

} // namespace Ruvadi::Core
