#pragma once
// What the content gives the kinds' entity templates of "map_entity_builder": the asset maps their templates carry,
// and the sounds of a combat spawn's band changes. A kind whose asset map is missing shows no visual and still loads;
// spawns without sounds are silent. Plain data; main thread only.
//
//     MapEntityKindAssets assets;
//     assets.HeroicChoice = heroicChoiceVisuals;
//     content.Register(std::string(kMapEntityBuilderAddress), MakeMapEntityBuilderTemplate(assets));

#include "map/entities/EntityVisibilityAudioHandler.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/PoiMapEntity.h"

#include <memory>
#include <vector>

namespace Ruvadi::Map::Entities
{

struct MapEntityKindAssets
{
    // The POI types without a faction (the faction bases' come from each faction's own asset map).
    std::vector<PoiMapEntity::POIVisibilityAssetMapEntry> PoiAssetMaps;
    std::shared_ptr<const EntityVisualThresholdAssetMap> RiftRescue;
    std::shared_ptr<const EntityVisualThresholdAssetMap> HeroicChoice;
    std::shared_ptr<const EntityVisualThresholdAssetMap> QuestGiver;
    // The combat and instant-combat spawns' band visuals, shown at the enemy's feet.
    std::shared_ptr<const EntityVisualThresholdAssetMap> CombatEncounter;
    // An incident has no bands of its own: its FAR entry is the one it shows.
    std::shared_ptr<const EntityVisualThresholdAssetMap> Incident;
    // The combat spawns' band sounds; without an action the spawns carry no audio handler.
    EntityVisibilityAudioHandler::Settings SpawnBandSounds;
};

} // namespace Ruvadi::Map::Entities
