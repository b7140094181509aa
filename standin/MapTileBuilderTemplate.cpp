/*
 * Turns a palette of colours into one material per map layer and packs these into the template
 * that the map's tiles are built with. MapDayPalette supplies the colours, MakeMapLayerMaterials
 * makes the materials, and MakeMapTileBuilderTemplate captures them in the factory that equips
 * each instance with its builders. Registration then stores the template under its address.
 * Because the factory holds shared pointers, the materials live as long as the template does, and
 * a colour changed on one of them reaches every instance.
 */
#include "standin/MapTileBuilderTemplate.h"

#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MapPalette.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "map/tiles/AreaMapTileBuilder.h"
#include "map/tiles/BuildingMapTileBuilder.h"
#include "map/tiles/GroundMapTileBuilder.h"
#include "map/tiles/RoadMapTileBuilder.h"
#include "standin/RealityLooks.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

using Corvane::Platform::Keelmark::LayerKind;

// In tile units, a level-16 tile at London's latitude being about 380 m across: roofs about 11 m high, and a
// width that makes a street's surface about 10 m wide and its sidewalks 15 m (the blocks are 100 m).
constexpr float kBuildingHeight = 0.03f;
constexpr float kRoadWidth = 0.02f;

// Maps 0..255 to 0..1 with full alpha, without clamping: Rgb(236, 232, 224) becomes about (0.925,
// 0.910, 0.878, 1). The casts come before the division, since dividing the integers would give 0
// for anything below 255.
constexpr Engine::Color Rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// The map's palette (docs/Map.md): the colours are the app's look, the channels they go on the engine's.
constexpr Engine::Color kGround = Rgb(236, 232, 224);
constexpr Engine::Color kWater = Rgb(120, 172, 222);
constexpr Engine::Color kPark = Rgb(156, 204, 124);
constexpr Engine::Color kWood = Rgb(110, 160, 100);
constexpr Engine::Color kMeadow = Rgb(196, 220, 150);
constexpr Engine::Color kOtherLandUse = Rgb(210, 200, 190);
constexpr Engine::Color kRoof = Rgb(214, 208, 198);
constexpr Engine::Color kWall = Rgb(190, 184, 176);
constexpr Engine::Color kRoadSurface = Rgb(255, 255, 255);
constexpr Engine::Color kRoadOutline = Rgb(200, 200, 200);
constexpr Engine::Color kSidewalk = Rgb(232, 228, 220);

// Makes a new material on each call, so two layers never share one. The main colour starts as the
// red channel's; MakeMapLayerMaterials changes it afterwards for the land use.
std::shared_ptr<Engine::Material> PaletteMaterial(Engine::Runtime& runtime, std::string name, PaletteColors colors)
{
    using Engine::MapPalette;
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(runtime, MapPalette::kShaderName));
    material->SetName(std::move(name));
    material->SetColor(MapPalette::kRed, colors.Red);
    material->SetColor(MapPalette::kGreen, colors.Green);
    material->SetColor(MapPalette::kBlue, colors.Blue);
    material->SetColor(MapPalette::kBlack, colors.Black);
    // What a renderer without the palette mode draws.
    material->SetColor(Engine::Material::kMainColor, colors.Red);
    return material;
}

} // namespace

const MapLayerPalette& MapDayPalette()
{
    // The initializers follow the order Red, Green, Blue, Black. Ground and water repeat one
    // colour, so they look the same whatever a vertex's channel; in the land use, a green vertex
    // shows meadow, a blue one park, a black one wood and a red one any other use. Being static,
    // the palette can be returned by reference.
    static constexpr MapLayerPalette kDay{
        .Ground = {kGround, kGround, kGround, kGround},
        .Water = {kWater, kWater, kWater, kWater},
        .LandUse = {kOtherLandUse, kMeadow, kPark, kWood},
        .Buildings = {kRoof, kWall, kRoof, kWall},
        .Roads = {kRoadSurface, kRoadOutline, kSidewalk, kRoadOutline},
        .LandUseMain = kPark,
    };
    return kDay;
}

MapLayerMaterials MakeMapLayerMaterials(Engine::Runtime& runtime, std::string_view prefix,
                                        const MapLayerPalette& palette)
{
    // Copied into a string so that the suffixes can be appended: the prefix "Map" gives
    // "MapGround", "MapWater" and so on.
    const std::string name(prefix);
    MapLayerMaterials made{
        .Ground = PaletteMaterial(runtime, name + "Ground", palette.Ground),
        .Water = PaletteMaterial(runtime, name + "Water", palette.Water),
        .LandUse = PaletteMaterial(runtime, name + "LandUse", palette.LandUse),
        .Buildings = PaletteMaterial(runtime, name + "Buildings", palette.Buildings),
        .Roads = PaletteMaterial(runtime, name + "Roads", palette.Roads),
    };
    // Has to come after PaletteMaterial, which set the main colour to the red channel. With the
    // day palette this replaces kOtherLandUse by kPark, so a renderer without the palette mode
    // draws land use in park green.
    made.LandUse->SetColor(Engine::Material::kMainColor, palette.LandUseMain);
    return made;
}

std::shared_ptr<Engine::ObjectTemplate> MakeMapTileBuilderTemplate(Engine::Runtime& runtime)
{
    // Made once, outside the factories below, so that instances share them instead of each
    // creating its own.
    const MapLayerMaterials materials = MakeMapLayerMaterials(runtime, "Map", MapDayPalette());
    auto ground = materials.Ground;
    auto water = materials.Water;
    auto landUse = materials.LandUse;
    auto buildings = materials.Buildings;
    auto roads = materials.Roads;

    // The ground piece: the engine's 10 x 10 plane shrunk to the tile's unit square, its corner at the tile's.
    auto groundPiece = std::make_shared<Engine::ObjectTemplate>(
        "MapGroundPiece",
        [ground](Engine::Runtime& r) -> Engine::GameObject&
        {
            Engine::GameObject& piece = Engine::Primitive::Create(r, Engine::PrimitiveType::Plane, "Ground");
            // The plane is centred on its origin: scaled by 0.1 it spans -0.5 to 0.5, and the
            // shift by 0.5 moves that to 0 to 1 in X and Z.
            piece.GetTransform().LocalPosition = Engine::Vector3(0.5f, 0.0f, 0.5f);
            piece.GetTransform().LocalScale = Engine::Vector3(0.1f, 1.0f, 0.1f);
            piece.GetComponent<Engine::MeshRenderer>()->SetMaterial(ground);
            return piece;
        });

    return std::make_shared<Engine::ObjectTemplate>(
        std::string(kMapTileBuilderAddress),
        [=](Engine::Runtime& r) -> Engine::GameObject&
        {
            Engine::GameObject& object = r.CreateObject(std::string(kMapTileBuilderAddress));
            auto& groundBuilder = object.AddComponent<Map::Tiles::GroundMapTileBuilder>();
            groundBuilder.m_groundPrefab = groundPiece;
            groundBuilder.m_material = ground;

            auto& waterBuilder = object.AddComponent<Map::Tiles::AreaMapTileBuilder>();
            waterBuilder.m_name = "Water";
            waterBuilder.m_layer = LayerKind::LAYER_WATER;
            waterBuilder.m_material = water;

            // The second component of this same type on the object; the layer it reads is what
            // sets it apart from the water builder.
            auto& landUseBuilder = object.AddComponent<Map::Tiles::AreaMapTileBuilder>();
            landUseBuilder.m_name = "LandUse";
            landUseBuilder.m_layer = LayerKind::LAYER_LANDUSE;
            landUseBuilder.m_material = landUse;

            auto& buildingBuilder = object.AddComponent<Map::Tiles::BuildingMapTileBuilder>();
            // In tile units: 0.03 of a tile about 380 m across is roughly 11.4 m.
            buildingBuilder.m_minHeight = kBuildingHeight;
            buildingBuilder.m_material = buildings;

            auto& roadBuilder = object.AddComponent<Map::Tiles::RoadMapTileBuilder>();
            roadBuilder.m_roadWidth = kRoadWidth;
            roadBuilder.m_material = roads;
            return object;
        });
}

void RegisterMapTileBuilderTemplate(Engine::Runtime& runtime)
{
    // The materials, and with them the shader lookup, are made during this call and not when the
    // content is first loaded.
    runtime.Content().Register(std::string(kMapTileBuilderAddress), MakeMapTileBuilderTemplate(runtime));
    // The realities' looks replace these layers' materials; they come with the palette they start from.
    RealityLooks::RegisterContent(runtime);
}

// Takes no arguments, so it can serve as a boot method. Without a runtime it returns with nothing
// registered, the realities' looks included.
void RegisterMapTileBuilderTemplateOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        RegisterMapTileBuilderTemplate(*runtime);
}

} // namespace Ruvadi::App
