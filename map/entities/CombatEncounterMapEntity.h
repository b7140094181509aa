#pragma once
// The map entity of an encounter spawn whose encounter is a combat or an instant combat: the enemy as an animated
// character model (with a civilian beside it for an abduction), a level plate tinted by the fight's difficulty, a
// crime badge while one of the player's quests targets the spawn, and the band's visibility object. The enemy turns
// toward the player as the player moves; the labels' sorting and the band state machines follow the band on every
// render, with the state machines and the models' skinned renderers found once per model or band-visual change.
// Built by the combat and instant-combat builders of "map_entity_builder". Main thread only.
//
//     auto& entity = root.AddComponent<CombatEncounterMapEntity>();
//     entity.SetHeroParent(&heroParent.GetTransform());
//     entity.SetIdleFidgetConfig(defaultIdles);

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "core/LogGroup.h"
#include "core/constants/GameConstants.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "map/entities/CharacterMaterialUpdate.h"
#include "map/entities/EntityVisibilityAudioHandler.h"
#include "map/entities/MapEntityBase.h"
#include "map/entities/ModelRenderSearch.h"
#include "map/entities/SpawnBasicVisual.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/world/Spawns.msg.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Boot::Content
{
class IAssetList;
} // namespace Ruvadi::Boot::Content

namespace Ruvadi::Engine
{
class ObjectTemplate;
class SpriteRenderer;
class TextMesh;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class EntityVisualThresholdAssetMap;
class MapBillboardSortingLayers;

class CombatEncounterMapEntity final : public MapEntityBase<Protos::EncounterSpawnProto>
{
public:
    using Difficulty = Core::Constants::GameConstants::CombatDifficulty;
    using VisualKind = Protos::Gmt::SpawnVisualReferenceProto::VisualObjectOneofCase;

    // How long the enemy model may take to be ready before the entity shows without it.
    static constexpr int MAX_LOAD_WAIT_TIME_MS = 15000;
    static constexpr std::string_view CIVILIAN_PRESET_ID = "Civilian_F_Casual_01";
    static constexpr float kDefaultHeroHalfRotationSecs = 1.0f;

    // "map.combat_entity", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    // "Crime" + crime type + "IdleFidgetConfig", and the civilian's "Crime" + crime type + "_CivilianIdleFidgetConfig".
    [[nodiscard]] static std::string CrimeIdleFidgetAddress(std::string_view crimeType);
    [[nodiscard]] static std::string CivilianIdleFidgetAddress(std::string_view crimeType);

    // Authored.
    void SetHeroParent(Engine::Transform* heroParent) { _heroParent = heroParent; }
    void SetDoRotateFactionTowardsPlayer(bool rotate) { _doRotateFactionTowardsPlayer = rotate; }
    void SetHeroHalfRotationSecs(float seconds) { _heroHalfRotationSecs = seconds; }
    void SetHeroRotationEase(Engine::Ease ease) { _heroRotationEase = ease; }
    void SetAssetMap(std::shared_ptr<const IEntityVisualAssetMap> assetMap) { _assetMap = std::move(assetMap); }
    void SetIdleFidgetConfig(std::shared_ptr<const Animation::BAA_IdleFidgetConfig> config)
    {
        _idleFidgetConfig = std::move(config);
    }
    void SetCrimeTypeIcon(Engine::SpriteRenderer* icon) { _crimeTypeIcon = icon; }
    void SetCrimeIconBgFrame(Engine::SpriteRenderer* frame) { _crimeIconBgFrame = frame; }
    void SetLevelText(Engine::TextMesh* text) { _levelText = text; }
    void SetSupportingActorAnimationPrioritySet(std::shared_ptr<const Animation::AnimationPrioritySet> set)
    {
        _supportingActorAnimationPrioritySet = std::move(set);
    }

    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override;
    void OnPlayerPositionUpdated(const Engine::Vector3& playerPos) override;

    // What the entity shows, for the road, the map's tools and tests.
    [[nodiscard]] Animation::IBasicAnimatedActor* Actor() const { return _actor.Get(); }
    [[nodiscard]] Animation::IBasicAnimatedActor* SupportingActor() const { return _supportingActor.Get(); }
    [[nodiscard]] std::optional<Difficulty> FightDifficulty() const { return m_difficulty; }
    [[nodiscard]] std::int32_t EnemyLevel() const { return m_level; }
    [[nodiscard]] bool FinishedLoading() const { return _finishedLoading; }
    [[nodiscard]] std::size_t VisualInstanceCount() const { return _visualInstances.size(); }
    // The running facing tween (inactive when none runs).
    [[nodiscard]] const Engine::TweenHandle& FacingTween() const { return _heroRotTweener; }
    // What the render step drives, as last found (refreshed on a model or band-visual change).
    [[nodiscard]] const ModelRenderSearch::Found& RenderTargets();
    // The search the render step would make now, walking the whole tree.
    [[nodiscard]] ModelRenderSearch::Found SearchRenderTargets() const;

protected:
    [[nodiscard]] float GetCameraZoomLookAtHeight() const override;
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;
    void PositionEntity(Engine::Transform& instance) override;
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override;
    void StartLoading() override;
    bool LoadVisuals() override;
    [[nodiscard]] bool HasFinishedLoading() const override;
    void UnloadVisuals() override;
    void InitEntity() override;
    // An encounter spawn (kind EncounterSpawn) whose encounter is a combat or an instant combat.
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const override
    {
        return entityType == MapEntityKind::EncounterSpawn && MapEntityBase::IsEntityDataValid(entityType, data);
    }
    [[nodiscard]] bool IsEntityDataValid(const Protos::EncounterSpawnProto& record) const override;
    void TryConfigureRarityVisuals() override {}
    [[nodiscard]] std::string_view KindClassName() const override { return "CombatEncounterMapEntity"; }
    [[nodiscard]] std::string KindRoadDetail() const override;

private:
    struct VisualEntry
    {
        VisualKind Kind = VisualKind::None;
        Engine::WeakRef<Animation::IBasicAnimatedActor> Actor; // actor entries
        Engine::ObjectRef Instance;                            // basic entries, once instantiated
    };

    void SetupCrimeBadgingVisuals();
    void SetupDifficultyData();
    void SetupEnemyLevelInfo();
    // False when the walk must stop and the entity count as loaded (a broken actor reference).
    bool StartActorLoad(const Protos::Gmt::SpawnVisualReferenceProto& reference);
    void StartBasicPrefabLoad(const Protos::Gmt::SpawnVisualReferenceProto& reference);
    void CreateEnemyModel(const std::string& characterId,
                          std::shared_ptr<const Animation::BAA_IdleFidgetConfig> config);
    void CreateCivilianModel(std::shared_ptr<const Animation::BAA_IdleFidgetConfig> config);
    // A config the list holds, shared with the list so it lives while an actor plays from it; the default config
    // when the list has none.
    [[nodiscard]] std::shared_ptr<const Animation::BAA_IdleFidgetConfig>
    ConfigOf(const std::shared_ptr<Boot::Content::IAssetList>& list, const Animation::BAA_IdleFidgetConfig* held) const;
    void LoadActor();
    void ActorLoadingFinished();
    void VisualObjectBasicPrefabLoadComplete(bool loaded);
    // The models are released and the entity shows its band visual without them for the rest of this load cycle.
    void GiveUpModels();
    void DisposeActors();
    [[nodiscard]] ModelRenderSearch::Key RenderKey() const;
    [[nodiscard]] std::vector<const Engine::GameObject*> Models() const;
    // Starts loading the one address into slot; done runs with the list when it completes while slot still holds
    // it. False without an asset loader or when the content has no such address.
    bool LoadList(std::shared_ptr<Boot::Content::IAssetList>& slot, const std::string& address,
                  std::function<void(Boot::Content::IAssetList&)> done);

    Engine::Transform* _heroParent = nullptr;
    bool _doRotateFactionTowardsPlayer = false;
    float _heroHalfRotationSecs = kDefaultHeroHalfRotationSecs;
    Engine::Ease _heroRotationEase = Engine::Ease::InOutCubic;
    std::shared_ptr<const IEntityVisualAssetMap> _assetMap;
    std::shared_ptr<const Animation::BAA_IdleFidgetConfig> _idleFidgetConfig;
    Engine::SpriteRenderer* _crimeTypeIcon = nullptr;
    Engine::SpriteRenderer* _crimeIconBgFrame = nullptr;
    Engine::TextMesh* _levelText = nullptr;
    std::shared_ptr<const Animation::AnimationPrioritySet> _supportingActorAnimationPrioritySet;

    std::map<std::string, VisualEntry> _visualInstances;
    SpawnBasicVisual m_basic; // the basic template object's list (_loadedObjectList) and its instance
    Engine::TweenHandle _heroRotTweener;
    Engine::WeakRef<Animation::IBasicAnimatedActor> _actor;
    bool _finishedLoading = false;
    bool m_modelsGivenUp = false; // this load cycle shows no models
    double _actorLoadStartTime = 0.0;
    std::shared_ptr<Boot::Content::IAssetList> _crimeTypeIdleFidgetAssetList;
    const Animation::BAA_IdleFidgetConfig* _crimeTypeIdleFidgetConfig = nullptr;
    Engine::WeakRef<Animation::IBasicAnimatedActor> _supportingActor;
    std::shared_ptr<Boot::Content::IAssetList> _supportingActorIdleFidgetAssetList;
    const Animation::BAA_IdleFidgetConfig* _supportingActorIdleFidgetConfig = nullptr;
    MapBillboardSortingLayers* mapBillboardSortingLayers = nullptr;
    ModelRenderSearch m_renderSearch;
    CharacterMaterialUpdate characterMaterialUpdate;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_threshold;
    std::optional<Difficulty> m_difficulty;
    std::int32_t m_level = 0;
};

// The combat entity's template: the entity at the root, "Visuals" (the visuals parent, with the tap collider "Tap"),
// "HeroParent" where the models stand, and "Labels" above them (the badge frame, the crime badge and the level
// text, sorted by radius), with a default idle configuration and the combat spawns' asset map (none: the entity
// shows its models without a band visual).
// The band sounds, when either action is set, play from an audio handler on the spawn's root.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate>
MakeCombatEncounterTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap,
                            const EntityVisibilityAudioHandler::Settings& bandSounds = {});

} // namespace Ruvadi::Map::Entities
