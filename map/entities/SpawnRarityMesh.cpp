/*
 * Turns a rarity's packed colour into a shared property block and hands that block to the object's
 * mesh renderer. Configure looks the block up by colour in a static map and fills one only for a
 * colour not seen before.
 */
#include "map/entities/SpawnRarityMesh.h"

#include "core/ColorHelper.h"
#include "engine/GameObject.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/MeshRenderer.h"

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& RarityRendererLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("Map.Spawn.RarityRenderer", Core::LogLevel::Error);
    return s_log;
}

Engine::Color RarityColor(const Protos::Gmt::RarityDataProto& data)
{
    // For example 0xFF336699 has red 51, green 102, blue 153 and alpha 255, which gives 0.2, 0.4,
    // 0.6 and 1.
    const Engine::Color32 color = Core::ColorHelper::ConvertIntToColor32(data.ColorRarity);
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

void SpawnRarityMesh::Configure(const Protos::Gmt::RarityDataProto& data)
{
    const auto key = static_cast<std::uint32_t>(data.ColorRarity);
    auto stored = s_possibleMaterialOverrides.find(key);
    if (stored == s_possibleMaterialOverrides.end())
    {
        auto block = std::make_shared<Engine::MaterialPropertyBlock>();
        const Engine::Color color = RarityColor(data);
        for (const auto& property : _colorPropertyNames)
            block->SetColor(property, color);
        stored = s_possibleMaterialOverrides.emplace(key, std::move(block)).first;
    }
    // Without a mesh renderer nothing is tinted, but the block stays stored for others.
    if (auto* renderer = Owner().GetComponent<Engine::MeshRenderer>())
        renderer->SetPropertyBlock(stored->second);
}

} // namespace Ruvadi::Map::Entities
