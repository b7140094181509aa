#pragma once
// Settings of the AR hero reveal kept in the engine's player preferences. MeshScanVisualisationMode (key
// "MeshScanVisualisationMode", default 0) is how the scanned room mesh is drawn while the sequence scans: a value of
// the mesh manager's VisualisationMode (Visible 0, Occlude 1, Hidden 2). Reads and writes go straight to the store;
// a stored number outside the enum is drawn Visible. Main thread only.
//
//     meshes.SetVisualisationMode(GlobalSettings::MeshScanVisualisation(runtime.Prefs()));

#include "map/api/IMeshManager.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class PlayerPrefs;
}

namespace Ruvadi::Economy::PackOpening
{

struct PlayerPrefsKey
{
    static constexpr std::string_view MeshScanVisualisationMode = "MeshScanVisualisationMode";
};

class GlobalSettings
{
public:
    GlobalSettings() = delete;

    [[nodiscard]] static std::int32_t MeshScanVisualisationMode(const Engine::PlayerPrefs& prefs);
    static void SetMeshScanVisualisationMode(Engine::PlayerPrefs& prefs, std::int32_t mode);
    // The stored number as the mode it names; Visible for a number outside the enum.
    [[nodiscard]] static Map::VisualisationMode MeshScanVisualisation(const Engine::PlayerPrefs& prefs);
};

} // namespace Ruvadi::Economy::PackOpening
