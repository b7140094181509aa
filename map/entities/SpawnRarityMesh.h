#pragma once
// Tints the mesh renderer on its object with the entity's rarity colour. The tint goes through a material property
// block that every mesh of the same rarity colour shares (one block per colour, kept for the whole process), so a
// map full of spawns of a few rarities holds a few blocks and no material copies. Main thread only.
//
//     auto& rarity = mesh.AddComponent<SpawnRarityMesh>();
//     rarity.Configure(rarityData);          // the renderer on `mesh` draws with the colour's shared block

#include "core/LogGroup.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "map/entities/IRarityVisual.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class MaterialPropertyBlock;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

// "Map.Spawn.RarityRenderer", from Error: the rarity components' group.
[[nodiscard]] const Core::LogGroup& RarityRendererLog();
// The rarity colour of the data: its 0xAARRGGBB integer, each channel over 255.
[[nodiscard]] Engine::Color RarityColor(const Protos::Gmt::RarityDataProto& data);

class SpawnRarityMesh final : public Engine::Component, public IRarityVisual
{
public:
    static constexpr const char* kDefaultColorProperty = "_HighlightTint";

    // Authored: the material properties that take the colour.
    void SetColorPropertyNames(std::vector<std::string> names) { _colorPropertyNames = std::move(names); }

    void Configure(const Protos::Gmt::RarityDataProto& data) override;

private:
    std::vector<std::string> _colorPropertyNames{kDefaultColorProperty};

    // Blocks by packed colour (0xAARRGGBB), shared by every component: the first component of a colour makes the
    // block with its own property names, the later ones reuse it. Read-only once made.
    static inline std::map<std::uint32_t, std::shared_ptr<const Engine::MaterialPropertyBlock>>
        s_possibleMaterialOverrides;
};

} // namespace Ruvadi::Map::Entities
