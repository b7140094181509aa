#include "standin/MapEntityKindContent.h"

#include "animation/events/AudioAnimEventAction.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/tween/ParticleSystem.h"
#include "map/entities/AnimateMapEntity.h"
#include "map/entities/RarityVFXInstance.h"
#include "map/entities/SpawnRarityMesh.h"
#include "map/entities/SpawnRarityVFX.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Map::MapEntityInteractionState;
using Map::Entities::EntityVisibilityAssetMapEntry;
using Map::Entities::EntityVisualReference;
using Map::Entities::EntityVisualThresholdAssetMap;

struct KindVisual
{
    std::string_view Id;
    Engine::PrimitiveType Shape;
    Engine::Color Colour;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
};

// The faction colours are the factions' own (FAC_Wardens 0x3399FF, FAC_Umbra 0x993366); Dunmere, the default
// faction of rift rescues, is grey-green.
constexpr std::array kVisuals{
    KindVisual{"poi_neutral_base", Engine::PrimitiveType::Cube, {0.70f, 0.70f, 0.65f, 1.0f}},
    KindVisual{"poi_construction_site", Engine::PrimitiveType::Cube, {0.80f, 0.55f, 0.25f, 1.0f}},
    KindVisual{"poi_base_Wardens", Engine::PrimitiveType::Cube, {0.20f, 0.60f, 1.00f, 1.0f}},
    KindVisual{"poi_base_Umbra", Engine::PrimitiveType::Cube, {0.60f, 0.20f, 0.40f, 1.0f}},
    KindVisual{"rift_rescue", Engine::PrimitiveType::Sphere, {0.55f, 0.25f, 0.85f, 1.0f}},
    KindVisual{"rarity_marker", Engine::PrimitiveType::Sphere, {1.00f, 1.00f, 1.00f, 1.0f}},
    KindVisual{"heroic_choice", Engine::PrimitiveType::Sphere, {0.10f, 0.70f, 0.65f, 1.0f}},
    KindVisual{"quest_giver", Engine::PrimitiveType::Sphere, {1.00f, 0.80f, 0.10f, 1.0f}},
    KindVisual{"incident", Engine::PrimitiveType::Sphere, {0.95f, 0.45f, 0.10f, 1.0f}},
    // A flat disc at the enemy's feet: the enemy model stands on it.
    KindVisual{"combat_encounter", Engine::PrimitiveType::Sphere, {0.55f, 0.10f, 0.12f, 1.0f}, {1.0f, 0.08f, 1.0f}},
    KindVisual{"Fac_Wardens", Engine::PrimitiveType::Cube, {0.20f, 0.60f, 1.00f, 1.0f}},
    KindVisual{"Fac_Umbra", Engine::PrimitiveType::Cube, {0.60f, 0.20f, 0.40f, 1.0f}},
    KindVisual{"Fac_Dunmere", Engine::PrimitiveType::Cube, {0.45f, 0.55f, 0.45f, 1.0f}},
};

// A particle effect that waits on its object (headless, particles draw nothing; their colours are recorded).
Engine::GameObject& Particles(Engine::Runtime& runtime, std::string name)
{
    auto& effect = runtime.CreateObject(std::move(name));
    effect.AddComponent<Engine::ParticleSystem>();
    return effect;
}

// The glow a rarity marker shows above itself in the rarity's colour.
std::shared_ptr<const Engine::ObjectTemplate> RarityGlowTemplate()
{
    return std::make_shared<Engine::ObjectTemplate>("rarity_glow",
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& glow = Particles(runtime, "rarity_glow");
                                                        glow.AddComponent<Map::Entities::RarityVFXInstance>();
                                                        return glow;
                                                    });
}

Engine::GameObject& Shape(Engine::Runtime& runtime, const KindVisual& visual, std::string name)
{
    auto& made = Engine::Primitive::Create(runtime, visual.Shape, std::move(name));
    made.GetTransform().LocalScale = visual.Scale;
    if (auto* renderer = made.GetComponent<Engine::MeshRenderer>())
        if (auto* material = renderer->GetMaterial())
            material->SetColor(Engine::Material::kMainColor, visual.Colour);
    return made;
}

std::shared_ptr<Engine::ObjectTemplate> VisualTemplate(const KindVisual& visual)
{
    std::string id(visual.Id);
    return std::make_shared<Engine::ObjectTemplate>(
        id,
        [id, visual](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            // The figures of the quest giver and the heroic choice arrive with a puff: the puff first, the figure
            // a moment later.
            if (id == "quest_giver" || id == "heroic_choice")
            {
                auto& root = runtime.CreateObject(id);
                auto& figure = Shape(runtime, visual, "Model");
                figure.GetTransform().SetParent(&root.GetTransform());
                auto& puff = Particles(runtime, "ArrivalPuff");
                puff.GetTransform().SetParent(&root.GetTransform());
                auto& arrival = root.AddComponent<Map::Entities::AnimateMapEntity>();
                arrival.SetOnStartVfx(&puff);
                arrival.SetAnimatedObject(&figure);
                arrival.SetTimeBetweenVfxAndAnim(kMapFigureArrivalDelayS);
                return root;
            }
            auto& made = Shape(runtime, visual, id);
            // The rarity marker takes the rarity's colour through the shared property block of that colour, and a
            // glow of that colour above it.
            if (id == "rarity_marker")
            {
                made.AddComponent<Map::Entities::SpawnRarityMesh>();
                made.AddComponent<Map::Entities::SpawnRarityVFX>().SetEffectTemplate(RarityGlowTemplate());
            }
            return made;
        });
}

// The sound of a band change: the map's bank, then its event on the spawn.
std::shared_ptr<const Animation::AnimEventActionBase> BandSound(std::string_view eventName)
{
    Cinematics::Audio::AudioActionList list;
    list.audioActions.emplace_back(Cinematics::Audio::AudioBankActionContext::Named(
        Cinematics::Audio::AudioAction::LoadBank, std::string(kMapSoundBank)));
    list.audioActions.emplace_back(Cinematics::Audio::AudioEventActionContext::Named(std::string(eventName)));
    return std::make_shared<Animation::Events::AudioAnimEventAction>(std::move(list));
}

// One visual for every band.
std::shared_ptr<EntityVisualThresholdAssetMap> EveryBand(const std::string& name, std::string_view visual)
{
    std::vector<EntityVisibilityAssetMapEntry> entries;
    for (const auto band :
         {MapEntityInteractionState::NEAR, MapEntityInteractionState::MID_1, MapEntityInteractionState::MID_2,
          MapEntityInteractionState::MID_3, MapEntityInteractionState::FAR})
        entries.push_back({band, EntityVisualReference(std::string(visual))});
    return std::make_shared<EntityVisualThresholdAssetMap>(name, std::move(entries));
}

} // namespace

Engine::Color MapEntityKindColor(std::string_view visualId)
{
    for (const auto& visual : kVisuals)
        if (visual.Id == visualId)
            return visual.Colour;
    return Engine::Color::White();
}

Map::Entities::MapEntityKindAssets RegisterMapEntityKindContent(Engine::AssetTable& content)
{
    for (const auto& visual : kVisuals)
        content.Register(std::string(visual.Id), VisualTemplate(visual));
    // The faction bases' looks, under the addresses FAC_Wardens and FAC_Umbra name.
    content.Register("Wardens_MapEntityAssetMapping", EveryBand("Wardens_MapEntityAssetMapping", "poi_base_Wardens"));
    content.Register("Umbra_MapEntityAssetMapping", EveryBand("Umbra_MapEntityAssetMapping", "poi_base_Umbra"));

    using PoiType = Map::Entities::PoiMapEntity::PoiType;
    Map::Entities::MapEntityKindAssets assets;
    assets.PoiAssetMaps = {
        {PoiType::NeutralBase, false, EveryBand("poi_neutral_base", "poi_neutral_base")},
        {PoiType::ConstructionSite, false, EveryBand("poi_construction_site", "poi_construction_site")},
    };
    // A rift rescue shows its own look only from afar; nearer, the rarity marker of its rarity stands in for it.
    assets.RiftRescue = std::make_shared<EntityVisualThresholdAssetMap>(
        "rift_rescue", std::vector<EntityVisibilityAssetMapEntry>{
                           {MapEntityInteractionState::FAR, EntityVisualReference("rift_rescue")}});
    assets.HeroicChoice = EveryBand("heroic_choice", "heroic_choice");
    assets.QuestGiver = EveryBand("quest_giver", "quest_giver");
    assets.Incident = EveryBand("incident", "incident");
    assets.CombatEncounter = EveryBand("combat_encounter", "combat_encounter");
    // A combat spawn in view chimes as the player comes within reach of it and sighs as the player leaves.
    assets.SpawnBandSounds.OnEnterAudioAction = BandSound(kSpawnNearSound);
    assets.SpawnBandSounds.OnExitAudioAction = BandSound(kSpawnLeaveSound);
    return assets;
}

} // namespace Ruvadi::App
