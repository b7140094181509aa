#pragma once
// The stand-in looks of the map entities' kinds in the app's content: each kind's visual a coloured primitive (the
// colours are listed in docs/Map.md), the faction bases' asset maps under the addresses their factions name, the
// rarity marker tinted by the rarity's colour with a glow of that colour 10 m above it, the quest giver's and the
// heroic choice's figures arriving a quarter second after a puff, the combat spawns' band sounds (the bank "Map":
// "Play_Map_SpawnNear" on coming within reach, "Play_Map_SpawnLeave" on leaving it, while the spawn is in the map
// camera's view), and the factions' model assets that rift rescues load. Registered once at boot, before the map loads
// "map_entity_builder". Main thread only.
//
//     auto assets = RegisterMapEntityKindContent(runtime.Content());
//     runtime.Content().Register("map_entity_builder", Map::Entities::MakeMapEntityBuilderTemplate(assets));

#include "engine/Color.h"
#include "map/entities/MapEntityKindAssets.h"

#include <string_view>

namespace Ruvadi::Engine
{
class AssetTable;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

inline constexpr std::string_view kMapSoundBank = "Map";
inline constexpr std::string_view kSpawnNearSound = "Play_Map_SpawnNear";
inline constexpr std::string_view kSpawnLeaveSound = "Play_Map_SpawnLeave";
// Seconds between a figure's arrival puff and the figure itself.
inline constexpr float kMapFigureArrivalDelayS = 0.25f;

// The colour of a kind's stand-in visual, by its content id; white for an id that is none of them.
[[nodiscard]] Engine::Color MapEntityKindColor(std::string_view visualId);
// Registers the visuals and asset maps and answers the asset maps the kinds' templates carry.
[[nodiscard]] Map::Entities::MapEntityKindAssets RegisterMapEntityKindContent(Engine::AssetTable& content);

} // namespace Ruvadi::App
