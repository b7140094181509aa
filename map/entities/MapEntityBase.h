#pragma once
// The base of every map entity: the component at the root of an entity template's object. It keeps the entity's
// record, places the object at the record's location (again whenever the world origin moves), follows the player's
// distance and the band it gives, loads the entity's visuals per band from its asset map when the shared queue
// serves it (MapEntityBuilder::ProcessUpdateQueue), shows the visual of the current band under its visuals parent
// and announces band and load-state changes. MapEntityCore holds everything that does not depend on the record's
// type; MapEntityBase<T> adds the record of type T. Main thread only, except that an asset-map load may complete on
// any thread (AssetMapLoad).
//
// An entity whose visuals fail to load tries again after a pause that grows with each try (kFirstRetryPauseSteps
// queue steps, then twice that), yielding the queue to the other entities meanwhile; after kMaxVisualLoadTries
// failed tries it is marked failed (one Error naming its id and address) and shows no visual until its object is
// made again.
//
//     class GenericEntity final : public MapEntityBase<Protos::EncounterSpawnProto> { ... };
//     if (const auto* entity = MapEntityCore::Of(*mapEntity); entity && entity->VisualsSettled()) ...

#include "core/ChList.h"
#include "core/IChListener.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "map/api/IMapEntity.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/api/MapEntityRecord.h"
#include "map/api/MapEntityStateEvents.h"
#include "map/api/WorldOrigin.h"
#include "map/entities/AssetMapLoad.h"
#include "map/entities/EntityVisualAssets.h"
#include "map/entities/MapHelper.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Collider;
class GameObject;
class Object;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework
{
class EvtUIControlInfoRequest;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Map::Entities
{

class MapEntityCore : public Engine::Component, public IMapEntity, public Core::IChListener<WorldOrigin>
{
public:
    // The id of the rarity-map template that concrete entities read for rarity colours.
    static constexpr std::string_view RARITY_MAP_ID = "rarity_map";
    static constexpr float kDefaultVisualsParentScale = 12.0f;
    static constexpr float kDefaultCameraZoomDistance = 20.0f;
    static constexpr int kMaxVisualLoadTries = 3;
    static constexpr int kFirstRetryPauseSteps = 30;

    // "MapEntityBase", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    // The entity behind an IMapEntity when it is one of these; null otherwise.
    [[nodiscard]] static MapEntityCore* Of(IMapEntity& entity);
    [[nodiscard]] static const MapEntityCore* Of(const IMapEntity& entity);

    MapEntityCore();
    ~MapEntityCore() override;

    // Authored: what the entity template sets before the entity is first used.
    void SetClickCollider(Engine::Collider* collider) { _clickCollider = collider; }
    void SetVisualsParent(Engine::Transform* parent) { _visualsParent = parent; }
    void SetVisualsParentScale(float scale) { _visualsParentScale = scale; }
    void SetVisualsParentOffset(Engine::Vector3 offset) { _visualsParentOffset = offset; }
    void SetCameraZoomDistanceFromEntity(float metres) { _cameraZoomDistanceFromEntity = metres; }
    void SetAudioVisibilityHandler(IEntityVisibilityAudio* handler) { _audioVisibilityHandler = handler; }

    // What the map's input and tools read.
    [[nodiscard]] Engine::Collider* ClickCollider() const { return _clickCollider; }
    [[nodiscard]] Engine::Transform* VisualsParent() const { return _visualsParent; }
    [[nodiscard]] Engine::GameObject* VisualInstance() const;
    [[nodiscard]] VisualLoadState CurVisualLoadState() const { return _curVisualLoadState; }
    // The visual load gave up after its tries.
    [[nodiscard]] bool VisualsFailed() const { return m_visualsFailed; }
    // Loaded, or failed for good: the queue has nothing more to do for the entity until it changes.
    [[nodiscard]] bool VisualsSettled() const
    {
        return m_visualsFailed || _curVisualLoadState == VisualLoadState::Loaded;
    }
    // Failed visual loads since the object was made.
    [[nodiscard]] int VisualLoadFailures() const { return m_loadFailures; }
    // FAR when no threshold applies.
    [[nodiscard]] MapEntityInteractionState CurrentInteractionState() const;
    [[nodiscard]] bool IsMapActive() const { return m_isMapActive; }
    [[nodiscard]] const std::optional<Protos::Gmt::MapEntityThresholdSettings>& CurrentThresholdSettings() const
    {
        return m_currentThresholdSettings;
    }
    [[nodiscard]] const std::optional<Protos::Gmt::MapEntityThresholdSettings>& PrevThresholdSettings() const
    {
        return m_prevThresholdSettings;
    }

    // IMapEntity
    [[nodiscard]] Engine::GameObject* SceneObject() override;
    [[nodiscard]] MapEntityKind EntityType() const override { return m_entityType; }
    [[nodiscard]] Engine::Vector3 Position() const override;
    [[nodiscard]] Engine::Vector3 PositionOffset() const override { return _positionOffset; }
    void SetPositionOffset(const Engine::Vector3& offset) override;
    [[nodiscard]] float DistanceFromPlayer() const override { return m_distanceFromPlayer; }
    [[nodiscard]] Boot::Services::RuntimeTagHelper* GetRuntimeTagHelper() override;
    [[nodiscard]] Engine::Vector2 CameraZoomOffset() const override;
    void OnPlayerPositionUpdated(const Engine::Vector3& playerPos) override;
    void SetVisible(bool visible) override;
    void Created(MapEntityKind entityType, const MapEntityRecord& data) override;
    void Updated(MapEntityKind entityType, const MapEntityRecord& data) override;
    void Hidden() override;
    void Deleted() override;
    bool UpdateEntityVisuals() override;
    [[nodiscard]] bool IsInteractionAvailable() override { return true; }

    // The world origin moved: the object is placed again from its location.
    Core::ChListenerResult OnChannel(const WorldOrigin& origin) override;

protected:
    // The class of a concrete kind, for the road's kind line; empty for an entity without a kind of its own.
    [[nodiscard]] virtual std::string_view KindClassName() const { return {}; }
    // What the kind adds to the road's kind line after its class (" difficulty {d} level {l}"); empty for none.
    [[nodiscard]] virtual std::string KindRoadDetail() const { return {}; }
    // The camera zoom's look-at height.
    [[nodiscard]] virtual float GetCameraZoomLookAtHeight() const { return _cameraZoomLookAtHeight; }
    virtual void SetCameraZoomLookAtHeight(float height) { _cameraZoomLookAtHeight = height; }
    virtual void HandleDestroy();
    virtual void InitSubscriptions();
    virtual void UpdateVisibilityRendering(MapEntityInteractionState oldState, MapEntityInteractionState currentState);
    // A new instance of a loaded visual (a template object or a live template object) under the parent in local
    // space; null when the asset is no scene object.
    virtual Engine::GameObject* InstantiateEntity(const Engine::Object& visual, Engine::Transform& parent);
    virtual void PositionEntity(Engine::Transform& instance);
    // Starts loading the entity's asset map; null when the entity has none.
    [[nodiscard]] virtual std::shared_ptr<AssetMapLoad> LoadAssetMap() = 0;
    // The content address of the asset map, for the messages of a failed load.
    [[nodiscard]] virtual std::string AssetMapAddress() const { return {}; }
    [[nodiscard]] virtual std::unique_ptr<IEntityVisualAssets>
    CreateEntityVisibilityAssetMapHandler(const std::shared_ptr<const IEntityVisualAssetMap>& assetMap);
    virtual void StartLoading();
    virtual bool LoadVisuals();
    [[nodiscard]] virtual bool HasFinishedLoading() const { return _assetMapLoadFinished; }
    virtual void UnloadVisuals();
    virtual void InitEntity() = 0;
    [[nodiscard]] virtual bool IsEntityDataValid(MapEntityKind entityType, const MapEntityRecord& data) const = 0;
    [[nodiscard]] virtual bool IsMatchingEntity(const MapEntityRecord& otherEntity) const = 0;
    virtual void TryConfigureRarityVisuals() = 0;
    // The record half, kept by MapEntityBase<T>.
    [[nodiscard]] virtual bool HasEntityData() const = 0;
    virtual void StoreEntityData(const MapEntityRecord& data) = 0;

    void OnDestroy() override;

    // A request for the on-screen information of the control named by this entity's id (a tutorial pointing at a
    // spawn) is answered with the entity's object and the main camera.
    void OnUIControlInfoRequest(const UI::Framework::EvtUIControlInfoRequest& evt);
    void Init(MapEntityKind entityType, const MapEntityRecord& data);
    void UpdateThresholds();
    void RegisterObjectToTagManager();
    void UnregisterObjectFromTagManager();
    bool CheckMapStateForVisualLoading();
    void SetCurVisualLoadState(VisualLoadState value);
    // Recomputes the original position from Location and moves the object.
    void PlaceFromLocation();

    [[nodiscard]] IEntityVisualAssets* AssetMapHandler() const { return _assetMapHandler.get(); }
    [[nodiscard]] IEntityVisibilityAudio* AudioVisibilityHandler() const { return _audioVisibilityHandler; }
    [[nodiscard]] float VisualsParentScale() const { return _visualsParentScale; }
    [[nodiscard]] Engine::Vector3 VisualsParentOffset() const { return _visualsParentOffset; }
    // SetVisible's last answer: a hidden entity renders nothing.
    [[nodiscard]] bool IsVisible() const { return _visible; }
    // The component or its object is destroyed (or on its way: an object destroyed this frame).
    [[nodiscard]] bool IsGone() const { return Gone(); }
    // Places the visuals parent at its offset and scale and shows it with the click collider.
    void ShowVisualsParent();
    [[nodiscard]] const std::vector<const Engine::Object*>& AssetMapMeshAssemblers() const
    {
        return _assetMapMeshAssemblers;
    }

private:
    class LoadTicket;

    void OnAssetsLoaded(const std::optional<std::vector<const Engine::Object*>>& loaded);
    void OnVisualLoadFailed(std::string_view what);
    void DestroyVisualInstance();
    // The component or its object is destroyed (or on its way: an object destroyed this frame).
    [[nodiscard]] bool Gone() const;
    void ReportBand(MapEntityInteractionState band);

    Core::ChList _subscriptions;
    float m_distanceFromPlayer = 0.0f;
    MapEntityKind m_entityType = MapEntityKind::None;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_currentThresholdSettings;
    std::optional<Protos::Gmt::MapEntityThresholdSettings> m_prevThresholdSettings;
    Engine::Collider* _clickCollider = nullptr;
    Engine::Transform* _visualsParent = nullptr;
    float _visualsParentScale = kDefaultVisualsParentScale;
    Engine::Vector3 _visualsParentOffset;
    float _cameraZoomDistanceFromEntity = kDefaultCameraZoomDistance;
    float _cameraZoomLookAtHeight = 0.0f;
    std::unique_ptr<IEntityVisualAssets> _assetMapHandler;
    std::vector<const Engine::Object*> _assetMapMeshAssemblers;
    std::uint64_t m_visualInstanceId = 0; // 0: none
    bool _visible = true;
    Engine::Vector3 _positionOffset;
    Engine::Vector3 _originalPosition;
    std::shared_ptr<AssetMapLoad> _loadingAssetMapTask;
    bool _assetMapLoadStarted = false;
    bool _assetMapLoadFinished = false;
    IEntityVisibilityAudio* _audioVisibilityHandler = nullptr;
    Boot::Services::RuntimeTagHelper* _tagHelper = nullptr;
    VisualLoadState _curVisualLoadState = VisualLoadState::Not_Loaded;
    bool m_isMapActive = false;
    // The asset loads of the current try report through it; a try given up (unloaded, destroyed) invalidates it.
    std::shared_ptr<LoadTicket> m_ticket;
    int m_loadFailures = 0;
    bool m_visualsFailed = false;
    bool m_tryFailed = false;        // the current try failed; a new one starts after the pause
    std::int64_t m_retryAtStep = -1; // -1: no retry waiting
    std::optional<MapEntityInteractionState> m_reportedBand;
};

// The base with the record of type T (a map-entity record with an Id and a Location).
template <typename T> class MapEntityBase : public MapEntityCore
{
public:
    [[nodiscard]] std::string EntityId() const override { return _entityData ? _entityData->Id : std::string(); }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Location() const override
    {
        return _entityData ? MapHelper::GetLocation(*_entityData) : Corvane::Platform::Mirrin::Location{};
    }
    // The record; null until a valid record arrived.
    [[nodiscard]] const T* EntityData() const { return _entityData ? &*_entityData : nullptr; }

protected:
    [[nodiscard]] bool IsEntityDataValid(MapEntityKind /*entityType*/, const MapEntityRecord& data) const override
    {
        const T* record = data.As<T>();
        return record != nullptr && IsEntityDataValid(*record);
    }
    // A record of type T that can be shown; base: it has an id.
    [[nodiscard]] virtual bool IsEntityDataValid(const T& record) const { return !record.Id.empty(); }
    [[nodiscard]] bool IsMatchingEntity(const MapEntityRecord& otherEntity) const override
    {
        const T* record = otherEntity.As<T>();
        return record != nullptr && _entityData && record->Id == _entityData->Id;
    }
    [[nodiscard]] bool HasEntityData() const override { return _entityData.has_value(); }
    void StoreEntityData(const MapEntityRecord& data) override
    {
        if (const T* record = data.As<T>())
            _entityData = *record;
    }

    std::optional<T> _entityData;
};

} // namespace Ruvadi::Map::Entities
