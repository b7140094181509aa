#pragma once
// Sent by the scene manager for every scene still loading, on each of its load checks; read by the loading bar.

#include <string>

namespace Ruvadi::Core
{

struct EvtSceneLoading
{
    std::string SceneName;
    float DownloadPercentage = 0.0f; // fraction 0 to 1 of the scene's load
};

} // namespace Ruvadi::Core
