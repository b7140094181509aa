#pragma once
// Text keys of villain spawn panels. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct VillainSpawnLocsKeyConst
{
    static constexpr std::string_view LocationCrimeTypeLocsKey = "UI.Spawn.Location_CrimeType";
    static constexpr std::string_view VillainSpawnEnemyLevelLocsKey = "UI.Spawn.VillainSpawn.Enemy_level_label_text";
};

} // namespace Ruvadi::Core::Constants
