#pragma once
// The app's tile builder template, the content "map_tile_builder": an object carrying, in this order, a ground
// builder, a water area builder, a land-use area builder, a building builder and a road builder, each with its
// material of the palette shader "RUVADI/MapPalette" (the ground piece's own material too), whose four channel
// colours are the map's palette. The map manager loads it once and builds every tile with it. Main thread only.
//
//     RegisterMapTileBuilderTemplate(runtime);                           // content "map_tile_builder"
//     auto& builders = MakeMapTileBuilderTemplate(runtime)->Instantiate(runtime);

#include "engine/Color.h"
#include "engine/MapPalette.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Material;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

inline constexpr std::string_view kMapTileBuilderAddress = "map_tile_builder";
inline constexpr std::string_view kMapPaletteShader = Engine::MapPalette::kShaderName;

// The four channel colours of one palette material: what red, green, blue and black vertices show.
struct PaletteColors
{
    Engine::Color Red;
    Engine::Color Green;
    Engine::Color Blue;
    Engine::Color Black;
};

// The colours of the map's five layers, and the main colour of the land use (what a renderer without the palette
// mode draws).
struct MapLayerPalette
{
    PaletteColors Ground;
    PaletteColors Water;
    PaletteColors LandUse;
    PaletteColors Buildings;
    PaletteColors Roads;
    Engine::Color LandUseMain;
};

// One palette material per layer.
struct MapLayerMaterials
{
    std::shared_ptr<Engine::Material> Ground;
    std::shared_ptr<Engine::Material> Water;
    std::shared_ptr<Engine::Material> LandUse;
    std::shared_ptr<Engine::Material> Buildings;
    std::shared_ptr<Engine::Material> Roads;
};

// The map's palette in daylight (docs/Map.md), what the tile builders start with.
[[nodiscard]] const MapLayerPalette& MapDayPalette();
// New materials of the palette shader, named prefix + "Ground", "Water", "LandUse", "Buildings" and "Roads".
[[nodiscard]] MapLayerMaterials MakeMapLayerMaterials(Engine::Runtime& runtime, std::string_view prefix,
                                                      const MapLayerPalette& palette);

// The template; its materials are made once here and shared by every instance.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakeMapTileBuilderTemplate(Engine::Runtime& runtime);
// Registers the template as content under kMapTileBuilderAddress, and the realities' looks (standin/RealityLooks.h).
void RegisterMapTileBuilderTemplate(Engine::Runtime& runtime);
// The same for the boot's engine; nothing without one.
void RegisterMapTileBuilderTemplateOnBoot();

} // namespace Ruvadi::App
