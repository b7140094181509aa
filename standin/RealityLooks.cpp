#include "standin/RealityLooks.h"

#include "boot/BuiltInScenes.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/ReflectionProbe.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/Reality.h"
#include "map/ar/RealityList.h"
#include "map/ar/RealityVisualsController.h"
#include "map/entities/MapEntityDynamicBackground.h"
#include "map/entities/MapEntityInteractiveThresholdRenderer.h"
#include "map/tiles/MapManager.h"
#include "standin/MapTileBuilderTemplate.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Map::AR::RealityList;
using Map::AR::RealityVisualsController;

// The road's observer of the applied looks, for the run.
struct LookObservers
{
    explicit LookObservers(Engine::Runtime& /*runtime*/) {}
    RealityLooks::LookObserver Observer;
};

constexpr Engine::Color Rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// The mirror reality's night: a blue-grey ground, deep water, dark parks and buildings, pale roads.
const MapLayerPalette& MirrorNightPalette()
{
    static constexpr Engine::Color kGround = Rgb(70, 74, 92);
    static constexpr Engine::Color kWater = Rgb(36, 64, 128);
    static constexpr Engine::Color kPark = Rgb(52, 80, 72);
    static constexpr MapLayerPalette kNight{
        .Ground = {kGround, kGround, kGround, kGround},
        .Water = {kWater, kWater, kWater, kWater},
        .LandUse = {Rgb(82, 84, 100), Rgb(64, 88, 80), kPark, Rgb(44, 70, 62)},
        .Buildings = {Rgb(96, 98, 120), Rgb(80, 82, 104), Rgb(96, 98, 120), Rgb(80, 82, 104)},
        .Roads = {Rgb(150, 154, 176), Rgb(110, 114, 136), Rgb(92, 96, 116), Rgb(110, 114, 136)},
        .LandUseMain = kPark,
    };
    return kNight;
}

// The pieces' heights over the map's ground, metres: the rings lie over the tiles' flat layers (areas and roads
// are lifted up to about 2 m so they stack without fighting for depth) and under the roofs, the background just
// below the ground (it shows only where no tile covers it).
constexpr float kRingHeightM = 3.0f;
constexpr float kBackgroundDepthM = 0.2f;
// A ring piece is one unit across (the renderer scales it to twice its radius); its line is this share of the
// radius wide, so the 60 m ring is drawn 3.6 m wide and the 40 m ring 2.4 m.
constexpr float kRingLineShare = 0.06f;
constexpr int kRingSegments = 90;
constexpr Engine::Color kPrimaryRingColor = Rgb(64, 132, 240);
constexpr Engine::Color kInnerRingColor = Rgb(120, 176, 250);

// A flat ring (or, with inner radius 0, a disc) in the xz plane around the origin, facing up.
std::shared_ptr<Engine::Mesh> FlatRing(std::string name, float innerRadius, float outerRadius)
{
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    for (int k = 0; k <= kRingSegments; ++k)
    {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kRingSegments;
        const float x = std::cos(angle);
        const float z = std::sin(angle);
        vertices.emplace_back(x * innerRadius, 0.0f, z * innerRadius);
        vertices.emplace_back(x * outerRadius, 0.0f, z * outerRadius);
        normals.push_back(Engine::Vector3::Up());
        normals.push_back(Engine::Vector3::Up());
    }
    std::vector<std::int32_t> indices;
    for (int k = 0; k < kRingSegments; ++k)
    {
        const std::int32_t inner = 2 * k;
        const std::int32_t outer = inner + 1;
        const std::int32_t nextInner = inner + 2;
        const std::int32_t nextOuter = inner + 3;
        // Clockwise seen from above, the engine's front (as its plane's).
        indices.insert(indices.end(), {inner, nextOuter, outer, inner, nextInner, nextOuter});
    }
    auto mesh = std::make_shared<Engine::Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(false);
    return mesh;
}

std::shared_ptr<Engine::Material> FlatMaterial(std::string name, Engine::Color color)
{
    auto material = std::make_shared<Engine::Material>(std::move(name));
    material->SetColor(Engine::Material::kMainColor, color);
    return material;
}

// A template of one flat piece (a mesh on a renderer) at a height, named as given.
std::shared_ptr<Engine::ObjectTemplate> PieceTemplate(std::string name, std::shared_ptr<Engine::Mesh> mesh,
                                                      std::shared_ptr<Engine::Material> material)
{
    return std::make_shared<Engine::ObjectTemplate>(
        name,
        [name, mesh, material](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& piece = runtime.CreateObject(name);
            auto& renderer = piece.AddComponent<Engine::MeshRenderer>();
            renderer.SetMesh(mesh);
            renderer.SetMaterial(material);
            return piece;
        });
}

// A renderer template around the player: the renderer's own object, and under it, at a height, the parent of what
// it draws.
template <typename Renderer, typename Pieces>
std::shared_ptr<Engine::ObjectTemplate> AroundThePlayer(std::string name, float height, Pieces pieces)
{
    return std::make_shared<Engine::ObjectTemplate>(
        name,
        [name, height, pieces](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject(name);
            auto& parent = runtime.CreateObject(name + " pieces");
            parent.GetTransform().SetParent(&root.GetTransform());
            parent.GetTransform().LocalPosition = Engine::Vector3{0.0f, height, 0.0f};
            root.AddComponent<Renderer>(Engine::ObjectRef(&parent), pieces);
            return root;
        });
}

// The interaction rings (the same for every look): the primary ring at the largest NEAR radius in a clear blue,
// the inner rings paler.
std::shared_ptr<Engine::ObjectTemplate> RingsTemplate()
{
    const auto ring = FlatRing("InteractionRing", 0.5f * (1.0f - kRingLineShare), 0.5f);
    const Map::Entities::RingTemplates pieces{
        PieceTemplate("Primary ring", ring, FlatMaterial("Mat_InteractionRing", kPrimaryRingColor)),
        PieceTemplate("Inner ring", ring, FlatMaterial("Mat_InteractionRing_Inner", kInnerRingColor))};
    return AroundThePlayer<Map::Entities::MapEntityInteractiveThresholdRenderer>("InteractionRings", kRingHeightM,
                                                                                 pieces);
}

// The look's background: a disc of the map's radius in the look's ground colour, under the tiles.
std::shared_ptr<Engine::ObjectTemplate> BackgroundTemplate(const std::string& look, Engine::Color ground)
{
    const auto disc = PieceTemplate(look + " background",
                                    FlatRing(look + "Background", 0.0f, Map::Tiles::MapManager::DefaultVisionRadius),
                                    FlatMaterial("Mat_" + look + "_Background", ground));
    return AroundThePlayer<Map::Entities::MapEntityDynamicBackground>(look + "Background", -kBackgroundDepthM, disc);
}

// A look of the whole day with its five layer materials, registered as content under "Mat_<look>_<Layer>", the
// interaction rings ("RealityRings") and its background ("<look>Background").
std::shared_ptr<Map::Reality> MakeLook(Engine::Runtime& runtime, const std::string& name, Map::DayTime dayTime,
                                       const MapLayerPalette& palette)
{
    auto look = std::make_shared<Map::Reality>(name);
    look->dayTime = dayTime;
    // A white sun of intensity 1 and no fog: the palette's colours reach the screen unchanged.
    look->sunColor = Engine::Color::White();
    look->sunIntensity = 1.0f;
    const MapLayerMaterials materials = MakeMapLayerMaterials(runtime, name, palette);
    const std::pair<Map::RealityReference<Engine::Material> Map::Reality::*, std::shared_ptr<Engine::Material>>
        layers[] = {{&Map::Reality::groundMaterial, materials.Ground},
                    {&Map::Reality::buildingMaterial, materials.Buildings},
                    {&Map::Reality::landUseMaterial, materials.LandUse},
                    {&Map::Reality::roadMaterial, materials.Roads},
                    {&Map::Reality::waterMaterial, materials.Water}};
    for (const auto& [field, material] : layers)
    {
        const std::string key = "Mat_" + material->Name();
        runtime.Content().Register(key, material);
        (*look).*field = Map::RealityReference<Engine::Material>(key);
    }
    look->mapEntityInteractiveThresholdRenderer =
        Map::RealityReference<Engine::ObjectTemplate>(std::string(RealityLooks::kRingsTemplate));
    const std::string background = name + "Background";
    runtime.Content().Register(background, BackgroundTemplate(name, palette.Ground.Red));
    look->dynamicBackground = Map::RealityReference<Engine::ObjectTemplate>(background);
    runtime.Content().Register(name, look);
    return look;
}

void RegisterList(Engine::Runtime& runtime, std::string_view name, std::shared_ptr<Map::Reality> look)
{
    auto list = std::make_shared<RealityList>(std::string(name));
    list->realities.push_back(std::move(look));
    runtime.Content().Register(std::string(name), list);
}

void BuildEnvironment(Engine::Runtime& runtime, Engine::Scene& scene, Engine::GameObject& root)
{
    // The sky dome "Env_Sky_Halfdome/Halfdome": its renderer's material instance becomes the scene's skybox and takes
    // each look's sky (textures, speeds, rotation, sun disk). The dome has no mesh and its material no main colour:
    // the headless renderer has no sky shader to draw them with, and a skybox without a main colour leaves every
    // camera that clears to the skybox on its own background. The probe keeps the look's texture (the renderer
    // draws no reflections); the shadow plane has no mesh.
    auto& skyRoot = runtime.CreateObject(std::string(RealityLooks::kSkyRootName), &scene);
    skyRoot.GetTransform().SetParent(&root.GetTransform());
    auto& dome = runtime.CreateObject(std::string(RealityLooks::kSkyDomeName), &scene);
    dome.GetTransform().SetParent(&skyRoot.GetTransform());
    dome.AddComponent<Engine::MeshRenderer>().SetMaterial(std::make_shared<Engine::Material>("Mat_Sky_Halfdome"));
    auto& probe = runtime.CreateObject(std::string(RealityVisualsController::kReflectionProbeName), &scene);
    probe.GetTransform().SetParent(&root.GetTransform());
    probe.AddComponent<Engine::ReflectionProbe>();
    auto& shadowPlane = runtime.CreateObject("ShadowPlane", &scene);
    shadowPlane.GetTransform().SetParent(&root.GetTransform());

    // Env > RealityVisuals: the renderers a look places go beside Env, under the scene's root.
    auto& env = runtime.CreateObject(std::string(RealityLooks::kEnvironmentName), &scene);
    env.GetTransform().SetParent(&root.GetTransform());
    auto& holder = runtime.CreateObject(std::string(RealityLooks::kControllerName), &scene);
    holder.GetTransform().SetParent(&env.GetTransform());
    holder.AddComponent<Engine::Light>().Type = Engine::LightType::Directional;
    auto& controller = holder.AddComponent<RealityVisualsController>();
    controller.reflectionProbe = &probe;
    controller.ShadowPlane = &shadowPlane;
    controller.SetLookAppliedObserver(
        [&runtime](const Map::Reality& look, int replaced)
        {
            // None: a run without the road's lines.
            if (const auto* observers = runtime.FindExtension<LookObservers>(); observers && observers->Observer)
                observers->Observer(look, replaced);
        });
}

} // namespace

void RealityLooks::RegisterContent(Engine::Runtime& runtime)
{
    runtime.Content().Register(std::string(kRingsTemplate), RingsTemplate());
    RegisterList(runtime, kPrimeList, MakeLook(runtime, "PrimeDay", Map::DayTime::None, MapDayPalette()));
    RegisterList(runtime, kMirrorList, MakeLook(runtime, "MirrorNight", Map::DayTime::Night, MirrorNightPalette()));
}

void RealityLooks::AddToMapScene(Engine::Runtime& runtime)
{
    Boot::BuiltInScenes::AddContent(runtime, "Map", &BuildEnvironment);
}

void RealityLooks::ObserveLooks(Engine::Runtime& runtime, LookObserver observer)
{
    runtime.Extension<LookObservers>().Observer = std::move(observer);
}

} // namespace Ruvadi::App
