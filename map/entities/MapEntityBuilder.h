#pragma once
// The entity builders of the "map_entity_builder" template: each serves one kind of the map-entity union, makes one
// scene object per entity id from its entity template (whose root carries a MapEntityBase<T>), forwards the stream's
// updates to it and removes it again. Every builder feeds one queue shared by the whole process, in which exactly
// one entity a frame, the nearest waiting one, loads or refreshes its visuals; the map manager drives it with
// ProcessUpdateQueue once a frame and empties it with DisposeStatic at shutdown, and the run's end resets it. An
// encounter builder takes only the spawns whose encounter template is of its kind. Main thread only.
//
//     auto& builder = root.AddComponent<MapEntityBuilder>(MapEntityKind::Poi, poiTemplate);
//     MapEntityBuilder::ProcessUpdateQueue();          // the map manager's entity tick, once a frame
//     MapEntityBuilder::DisposeStatic();               // the map manager's shutdown

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "map/api/IMapEntity.h"
#include "map/api/IMapEntityBuilder.h"
#include "map/api/IMapEntityRoadObserver.h"
#include "protocol/world/Encounter.msg.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{
class RuntimeTagHelper;
} // namespace Ruvadi::Boot::Services

namespace Ruvadi::Map::Entities
{

class MapEntityBuilder : public Engine::Component, public IMapEntityBuilder
{
public:
    // "map.map_entity_builder", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    static constexpr std::int32_t kDefaultEntRadius = 10;

    MapEntityBuilder(MapEntityKind entityType, std::shared_ptr<const Engine::ObjectTemplate> entityTemplate,
                     bool moveEntsIfClose = false, std::int32_t entRadius = kDefaultEntRadius);
    ~MapEntityBuilder() override;

    [[nodiscard]] MapEntityKind EntityKind() const { return _entityType; }

    // IMapEntityBuilder
    [[nodiscard]] bool DoesEntityTypeMatch(std::type_index type, const MapEntityRecord& entity) override;
    IMapEntity* OnEntityVisible(const MapEntityRecord& entity, Engine::Transform& root) override;
    void OnEntityUpdated(const MapEntityRecord& entity) override;
    void OnEntityHidden(const MapEntityRecord& entity) override;
    void OnEntityDeleted(const MapEntityRecord& entity) override;
    void OnPlayerPosChanged() override;
    void SetEntitiesVisible(bool visible) override;
    void SetGetPlayerPosition(PlayerPositionFn getPlayerPosition) override;
    void TryRemoveEntityImmediately(const std::string& entityId) override;
    void UpdateEntities() override;
    // In the order the entities came into view.
    [[nodiscard]] std::vector<IMapEntity*> GetEntities() override;
    [[nodiscard]] bool MoveEntitiesAwayFromOtherEntities() const override { return _moveEntsIfClose; }
    [[nodiscard]] float EntRadius() const override { return static_cast<float>(_entRadius); }

    // The scene object of an entity id, or null.
    [[nodiscard]] Engine::GameObject* GetMapEntity(const std::string& mapEntityId) const;
    // Removes every entity's tags and destroys its object (without Deleted); empties the builder's share of the
    // queue's adds and removals.
    void Dispose();

    // The shared queue, once a frame: removals (Deleted, then the object destroyed), then adds (sorted nearest first
    // when any came), then one step of the current entity's visual work.
    static void ProcessUpdateQueue();
    // Empties the whole queue (waiting entities, the current one, adds, removals and retries).
    static void DisposeStatic();
    // An entity whose visual load failed asks to come back after this many queue steps; it is dropped from the
    // retries when it is removed.
    static void RetryLater(IMapEntity& entity, int steps);
    // What the queue holds now, for the road, tools and tests.
    [[nodiscard]] static const IMapEntity* CurrentlyProcessing();
    [[nodiscard]] static std::vector<const IMapEntity*> WaitingEntities();
    // Nothing current, waiting, to add, to remove or to retry.
    [[nodiscard]] static bool IsQueueIdle();
    // Queue steps run since the run started.
    [[nodiscard]] static std::int64_t QueueSteps();
    // Whether the queue, its step count or the road hold anything (the state of one run: reset at its end).
    [[nodiscard]] static bool HoldsState();
    // The app's road: null for none. Not owned; class-wide like the queue.
    static void SetRoadObserver(IMapEntityRoadObserver* observer);
    [[nodiscard]] static IMapEntityRoadObserver* RoadObserver();

protected:
    void OnDestroy() override;
    // The record type this builder takes; filled on first use.
    [[nodiscard]] virtual std::optional<std::type_index> EntityTypeCache();

private:
    struct Instantiated;

    [[nodiscard]] Instantiated* Find(const std::string& id);
    void Remove(const std::string& id);
    void CleanupTags(const std::string& id, Instantiated& entry);
    void Print(Corvane::Platform::Mirrin::GameEventType change, const MapEntityRecord& entity) const;
    [[nodiscard]] std::optional<std::string> IdOf(const MapEntityRecord& entity) const;

    MapEntityKind _entityType = MapEntityKind::EncounterSpawn;
    std::shared_ptr<const Engine::ObjectTemplate> m_template;
    bool _moveEntsIfClose = false;
    std::int32_t _entRadius = kDefaultEntRadius;
    PlayerPositionFn GetPlayerPosition;
    std::vector<std::unique_ptr<Instantiated>> _instantiatedEntities; // in the order they came into view
    std::optional<std::optional<std::type_index>> _entityTypeCache;
    bool _visible = true;
};

// A builder of encounter spawns of one encounter kind: it takes a spawn only when the encounter template its
// RefEncEncounterId names exists and is of that kind, so several of them share the EncounterSpawn kind.
class EncounterMapEntityBuilder final : public MapEntityBuilder
{
public:
    using EncounterCase = Protos::Gmt::EncounterProto::TypeOneofCase;

    EncounterMapEntityBuilder(EncounterCase encounterCase, std::shared_ptr<const Engine::ObjectTemplate> entityTemplate,
                              bool moveEntsIfClose = false, std::int32_t entRadius = kDefaultEntRadius);

    [[nodiscard]] EncounterCase EncounterKind() const { return _encounterCase; }
    [[nodiscard]] bool DoesEntityTypeMatch(std::type_index type, const MapEntityRecord& entity) override;

protected:
    [[nodiscard]] std::optional<std::type_index> EntityTypeCache() override;

private:
    EncounterCase _encounterCase;
};

} // namespace Ruvadi::Map::Entities
