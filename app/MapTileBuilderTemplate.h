#pragma once
// The app's tile builder template, the content "map_tile_builder": an object carrying, in this order, a ground
// builder, a water area builder, a land-use area builder, a building builder and a road builder, each with its
// material of the palette shader "RUVADI/MapPalette" (the ground piece's own material too), whose four channel
// colours are the map's palette. The map manager loads it once and builds every tile with it. Main thread only.
//
//     RegisterMapTileBuilderTemplate(runtime);                           // content "map_tile_builder"
//     auto& builders = MakeMapTileBuilderTemplate(runtime)->Instantiate(runtime);

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

inline constexpr std::string_view kMapTileBuilderAddress = "map_tile_builder";
inline constexpr std::string_view kMapPaletteShader = "RUVADI/MapPalette";

// The template; its materials are made once here and shared by every instance.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakeMapTileBuilderTemplate(Engine::Runtime& runtime);
// Registers the template as content under kMapTileBuilderAddress.
void RegisterMapTileBuilderTemplate(Engine::Runtime& runtime);
// The same for the boot's engine; nothing without one.
void RegisterMapTileBuilderTemplateOnBoot();

} // namespace Ruvadi::App
