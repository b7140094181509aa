#pragma once
// The map entity of an encounter spawn whose encounter is a quest giver: the quest's hero as an animated character
// model looping its default animation, an exclamation mark over the model's head once the model stands, the band's
// visibility object, and the band passed on to the active state machines among its children. The model turns
// toward the player as the player moves. A tap may act on it while the player holds fewer spawn quests than the
// quest configuration allows, or when the player already holds this giver's quest. Built by the quest giver builder
// of "map_entity_builder". Main thread only.
//
//     auto& giver = root.AddComponent<QuestGiverMapEntity>();
//     giver.SetHeroParent(&heroParent.GetTransform());
//     giver.SetExclamationPointPrefab(markTemplate);

#include "animation/api/BAA_AnimCriteriaState.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "avatar/mesh/AttachPoint.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "map/entities/CharacterMaterialUpdate.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/MapEntityBase.h"
#include "map/entities/SpawnBasicVisual.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class QuestGiverMapEntity final : public MapEntityBase<Protos::EncounterSpawnProto>
{
public:
    // How long the model may take to be ready before the entity shows without it.
    static constexpr int MAX_LOAD_WAIT_TIME_MS = 15000;
    // The exclamation mark waits this long, in steps of kHeadWaitStepMs, for the model's head to rise.
    static constexpr int kHeadWaitLimitMs = 1000;
    static constexpr int kHeadWaitStepMs = 10;
    // The world height the head must reach before the mark is placed over it.
    static constexpr float kMinHeadHeight = 1.0f;

    // "Map.Spawn.quest_giver_entity", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Authored.
    void SetHeroParent(Engine::Transform* heroParent) { _heroParent = heroParent; }
    void SetDoRotateFactionTowardsPlayer(bool rotate) { _doRotateFactionTowardsPlayer = rotate; }
    void SetHeroHalfRotationSecs(float seconds) { _heroHalfRotationSecs = seconds; }
    void SetHeroRotationEase(Engine::Ease ease) { _heroRotationEase = ease; }
    void SetAssetMap(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap) { _assetMap = std::move(assetMap); }
    void SetIdleFidgetConfig(std::shared_ptr<const Animation::BAA_IdleFidgetConfig> config)
    {
        _idleFidgetConfig = std::move(config);
    }
    void SetExclamationPointPrefab(std::shared_ptr<const Engine::ObjectTemplate> prefab)
    {
        _exclamationPointPrefab = std::move(prefab);
    }
    void SetExclamationPointOffset(Engine::Vector3 offset) { _exclamationPointOffset = offset; }
    void SetDefaultActorAnimState(Animation::BAA_AnimCriteriaState::AnimState state) { _defaultActorAnimState = state; }

    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override;
    void OnPlayerPositionUpdated(const Engine::Vector3& playerPos) override;
    [[nodiscard]] bool IsInteractionAvailable() override;

    // What the entity shows, for the road, the map's tools and tests.
    [[nodiscard]] Animation::IBasicAnimatedActor* Actor() const { return _actor.Get(); }
    [[nodiscard]] Engine::GameObject* ExclamationPoint() const { return _exclamationPointInstance.Get(); }
    [[nodiscard]] bool FinishedLoading() const { return _finishedLoading; }
    [[nodiscard]] const Engine::TweenHandle& FacingTween() const { return _heroRotTweener; }

protected:
    [[nodiscard]] std::string_view KindClassName() const override { return "QuestGiverMapEntity"; }
    [[nodiscard]] float GetCameraZoomLookAtHeight() const override;
    void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState) override;
    void PositionEntity(Engine::Transform& instance) override;
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override;
    void StartLoading() override;
    bool LoadVisuals() override;
    [[nodiscard]] bool HasFinishedLoading() const override;
    void UnloadVisuals() override;
    void InitEntity() override;
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const override;
    void TryConfigureRarityVisuals() override {}

private:
    void LoadActor();
    void ActorLoadingFinished();
    void PlaceExclamationPoint();
    // Places (or moves) the mark over a head at least kMinHeadHeight high; false while the head is lower.
    bool TryPlaceExclamationPoint();
    [[nodiscard]] Engine::Transform* HeadTransform() const;
    void DisposeActor();
    void StartBasicPrefabLoad(const Protos::Gmt::SpawnVisualReferenceProto& reference);

    Engine::Transform* _heroParent = nullptr;
    bool _doRotateFactionTowardsPlayer = false;
    float _heroHalfRotationSecs = 1.0f;
    Engine::Ease _heroRotationEase = Engine::Ease::InOutCubic;
    std::shared_ptr<const EntityVisualThresholdAssetMap> _assetMap;
    std::shared_ptr<const Animation::BAA_IdleFidgetConfig> _idleFidgetConfig;
    std::shared_ptr<const Engine::ObjectTemplate> _exclamationPointPrefab;
    Engine::Vector3 _exclamationPointOffset;
    Animation::BAA_AnimCriteriaState::AnimState _defaultActorAnimState =
        Animation::BAA_AnimCriteriaState::AnimState::Roster_Idle;

    Engine::WeakRef<Animation::IBasicAnimatedActor> _actor;
    SpawnBasicVisual m_basic; // the basic template object's list (_loadedObjectList) and its instance
    Engine::ObjectRef _exclamationPointInstance;
    CharacterMaterialUpdate characterMaterialUpdate;
    Engine::TweenHandle _heroRotTweener;
    bool _finishedLoading = false;
    bool m_actorRequested = false; // this load cycle has made its model (or found it cannot)
    double _actorLoadStartTime = 0.0;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_threshold;
    // The exclamation mark's wait finds this expired once the entity is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The quest giver entity's template over the quest givers' asset map: "Visuals" with the tap collider, "HeroParent"
// where the model stands (turning toward the player), a default idle configuration and an exclamation mark.
[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate>
MakeQuestGiverEntityTemplate(std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap);

} // namespace Ruvadi::Map::Entities
