/*
 * Keeps one integer setting in the player preferences and turns it into the map's drawing mode.
 * The setter stores the number as given, so the range is settled in the typed read: 2 gives
 * Hidden, while 0, 7 and -1 reach the default branch and give Visible.
 */
#include "economy/packopening/GlobalSettings.h"

#include "engine/PlayerPrefs.h"

namespace Ruvadi::Economy::PackOpening
{

std::int32_t GlobalSettings::MeshScanVisualisationMode(const Engine::PlayerPrefs& prefs)
{
    return prefs.GetInt(PlayerPrefsKey::MeshScanVisualisationMode, 0);
}

void GlobalSettings::SetMeshScanVisualisationMode(Engine::PlayerPrefs& prefs, std::int32_t mode)
{
    prefs.SetInt(PlayerPrefsKey::MeshScanVisualisationMode, mode);
}

Map::VisualisationMode GlobalSettings::MeshScanVisualisation(const Engine::PlayerPrefs& prefs)
{
    switch (MeshScanVisualisationMode(prefs))
    {
    case static_cast<std::int32_t>(Map::VisualisationMode::Occlude):
        return Map::VisualisationMode::Occlude;
    case static_cast<std::int32_t>(Map::VisualisationMode::Hidden):
        return Map::VisualisationMode::Hidden;
    default:
        return Map::VisualisationMode::Visible;
    }
}

} // namespace Ruvadi::Economy::PackOpening
