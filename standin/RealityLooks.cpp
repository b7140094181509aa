#include "standin/RealityLooks.h"

#include "boot/BuiltInScenes.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/ReflectionProbe.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/Reality.h"
#include "map/ar/RealityList.h"
#include "map/ar/RealityVisualsController.h"
#include "standin/MapTileBuilderTemplate.h"
#include "standin/PlayerRenderersContent.h"

#include <memory>
#include <string>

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

// A look of the whole day with its five layer materials, registered as content under "Mat_<look>_<Layer>", and the
// renderers it places around the player.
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
    // The renderers around the player: the rings and the playable area are the same in every look, the background
    // takes the look's ground.
    look->mapEntityInteractiveThresholdRenderer =
        Map::RealityReference<Engine::ObjectTemplate>(std::string(PlayerRenderersContent::kInteractionRings));
    look->playableArea =
        Map::RealityReference<Engine::ObjectTemplate>(std::string(PlayerRenderersContent::kPlayableArea));
    look->dynamicBackground = Map::RealityReference<Engine::ObjectTemplate>(
        PlayerRenderersContent::RegisterBackground(runtime, name, palette.Ground.Red));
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
    PlayerRenderersContent::Register(runtime);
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
