#include "app/RecordingMapEntityBuilder.h"

#include "app/MapRoadLines.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/api/IMapManager.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Ruvadi::App
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;

// What the builder reads of a record: its id, its kind and where it is.
struct Facts
{
    std::string Id;
    Map::MapEntityKind Kind = Map::MapEntityKind::None;
    Mirrin::Location Where;
};

template <typename T> std::optional<Facts> FactsAs(const Map::MapEntityRecord& entity, Map::MapEntityKind kind)
{
    const T* record = entity.As<T>();
    if (record == nullptr)
        return std::nullopt;
    Facts facts{record->Id, kind, {}};
    if (record->Location)
    {
        facts.Where.LatitudeDeg = record->Location->LatDegrees;
        facts.Where.LongitudeDeg = record->Location->LonDegrees;
    }
    return facts;
}

std::optional<Facts> FactsOf(const Map::MapEntityRecord& entity)
{
    if (auto poi = FactsAs<Protos::ClientStaticMapObjectProto>(entity, Map::MapEntityKind::Poi))
        return poi;
    if (auto spawn = FactsAs<Protos::EncounterSpawnProto>(entity, Map::MapEntityKind::EncounterSpawn))
        return spawn;
    return FactsAs<Protos::DebugSpawnPointProto>(entity, Map::MapEntityKind::DebugSpawnPointProto);
}

// The scene position of a location: the map manager's, or the scene origin when there is no map (a test of the
// builder alone).
Engine::Vector3 SceneOf(const Mirrin::Location& where)
{
    const auto* map = Core::Singleton<Map::IMapManager>::Get(); // Get: a builder without a map places at 0
    return map != nullptr ? map->World2Scene(where) : Engine::Vector3{};
}

// A POI the server keeps live state for: a device-side POI (placed by the client from its own records) has
// none, and the server refuses its subscription on every turn of the cycle.
bool HoldsSubscription(const Map::IMapEntity& entity)
{
    if (entity.EntityType() != Map::MapEntityKind::Poi)
        return false;
    const auto* local = Core::Singleton<Map::ILocalMapEntityManager>::Get(); // none: a boot without them
    return local == nullptr || !local->IsLocalMapEntity(entity.EntityId());
}

} // namespace

// One entity of the table: the record's facts and a bare scene object, found again by its instance id so that an
// object destroyed with the map's root is never touched.
class RecordingMapEntityBuilder::Recorded final : public Map::IMapEntity
{
public:
    Recorded(Engine::Runtime& runtime, Facts facts, Engine::Transform& root)
        : m_runtime(runtime), m_facts(std::move(facts))
    {
        Engine::GameObject& object = runtime.CreateObject(m_facts.Id, root.Owner().GetScene());
        object.GetTransform().SetParent(&root);
        m_objectId = object.InstanceId();
        Place();
    }
    ~Recorded() override
    {
        if (auto* object = SceneObject())
            m_runtime.Destroy(*object);
    }
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

    [[nodiscard]] Engine::GameObject* SceneObject() override { return m_runtime.FindByInstanceId(m_objectId); }
    [[nodiscard]] std::string EntityId() const override { return m_facts.Id; }
    [[nodiscard]] Map::MapEntityKind EntityType() const override { return m_facts.Kind; }
    [[nodiscard]] Mirrin::Location Location() const override { return m_facts.Where; }
    [[nodiscard]] Engine::Vector3 Position() const override { return SceneOf(m_facts.Where) + m_offset; }
    [[nodiscard]] Engine::Vector3 PositionOffset() const override { return m_offset; }
    void SetPositionOffset(const Engine::Vector3& offset) override
    {
        m_offset = offset;
        Place();
    }
    [[nodiscard]] float DistanceFromPlayer() const override { return m_distanceFromPlayer; }
    // No bands: the entity is FAR for every distance.
    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override
    {
        return nullptr;
    }
    // The recorded entity carries no runtime tags.
    [[nodiscard]] Boot::Services::RuntimeTagHelper* GetRuntimeTagHelper() override { return nullptr; }
    [[nodiscard]] Engine::Vector2 CameraZoomOffset() const override { return {20.0f, 0.0f}; }
    void OnPlayerPositionUpdated(const Engine::Vector3& playerPos) override
    {
        const Engine::Vector3 from = SceneOf(m_facts.Where) - playerPos;
        m_distanceFromPlayer = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z);
        Place(); // the origin may have moved since the last position
    }
    void SetVisible(bool visible) override
    {
        if (auto* object = SceneObject())
            object->SetActive(visible);
    }
    void Created(Map::MapEntityKind /*entityType*/, const Map::MapEntityRecord& /*data*/) override {}
    void Updated(Map::MapEntityKind /*entityType*/, const Map::MapEntityRecord& data) override
    {
        if (auto facts = FactsOf(data))
        {
            m_facts = std::move(*facts);
            Place();
        }
    }
    void Hidden() override {}
    void Deleted() override {}
    bool UpdateEntityVisuals() override { return true; } // nothing to load
    [[nodiscard]] bool IsInteractionAvailable() override { return false; }

private:
    void Place()
    {
        if (auto* object = SceneObject())
            object->GetTransform().LocalPosition = Position();
    }

    Engine::Runtime& m_runtime;
    Facts m_facts;
    std::uint64_t m_objectId = 0;
    Engine::Vector3 m_offset;
    float m_distanceFromPlayer = 0.0f;
};

RecordingMapEntityBuilder::RecordingMapEntityBuilder() = default;
RecordingMapEntityBuilder::~RecordingMapEntityBuilder() = default;

std::string_view RecordingMapEntityBuilder::RecordTypeName(std::type_index type)
{
    if (type == std::type_index(typeid(Protos::ClientStaticMapObjectProto)))
        return "ClientStaticMapObjectProto";
    if (type == std::type_index(typeid(Protos::EncounterSpawnProto)))
        return "EncounterSpawnProto";
    if (type == std::type_index(typeid(Protos::DebugSpawnPointProto)))
        return "DebugSpawnPointProto";
    return {};
}

bool RecordingMapEntityBuilder::DoesEntityTypeMatch(std::type_index type, const Map::MapEntityRecord& entity)
{
    return type == entity.Type() && !RecordTypeName(type).empty();
}

Map::IMapEntity* RecordingMapEntityBuilder::OnEntityVisible(const Map::MapEntityRecord& entity, Engine::Transform& root)
{
    Print(Mirrin::GameEventType::Visible, entity);
    auto facts = FactsOf(entity);
    if (!facts || Find(facts->Id) != nullptr)
        return nullptr; // a record of another type, or one already in view
    auto& made = m_entities.emplace_back(std::make_unique<Recorded>(GetRuntime(), std::move(*facts), root));
    // Until POIs have entities of their own, the builder keeps their live updates coming while they are shown.
    if (HoldsSubscription(*made))
        if (auto* subscriptions = Core::Singleton<Map::IPoiSubscriptionManager>::Get()) // none: a boot without it
            subscriptions->SubscribeToPoiDeferred(made->EntityId());
    made->SetVisible(m_visible);
    if (m_getPlayerPosition)
        made->OnPlayerPositionUpdated(m_getPlayerPosition());
    return made.get();
}

void RecordingMapEntityBuilder::OnEntityUpdated(const Map::MapEntityRecord& entity)
{
    Print(Mirrin::GameEventType::Updated, entity);
    if (const auto facts = FactsOf(entity))
        if (auto* recorded = Find(facts->Id))
            recorded->Updated(facts->Kind, entity);
}

void RecordingMapEntityBuilder::OnEntityHidden(const Map::MapEntityRecord& entity)
{
    // A hidden entity leaves the map as a deleted one does; the stream shows it again as a new one.
    Print(Mirrin::GameEventType::Hidden, entity);
    if (const auto facts = FactsOf(entity))
        Remove(facts->Id);
}

void RecordingMapEntityBuilder::OnEntityDeleted(const Map::MapEntityRecord& entity)
{
    Print(Mirrin::GameEventType::Deleted, entity);
    if (const auto facts = FactsOf(entity))
        Remove(facts->Id);
}

void RecordingMapEntityBuilder::OnPlayerPosChanged()
{
    if (!m_getPlayerPosition)
        return;
    const Engine::Vector3 player = m_getPlayerPosition();
    for (auto& entity : m_entities)
        entity->OnPlayerPositionUpdated(player);
}

void RecordingMapEntityBuilder::SetEntitiesVisible(bool visible)
{
    m_visible = visible;
    for (auto& entity : m_entities)
        entity->SetVisible(visible);
}

void RecordingMapEntityBuilder::SetGetPlayerPosition(PlayerPositionFn getPlayerPosition)
{
    m_getPlayerPosition = std::move(getPlayerPosition);
}

void RecordingMapEntityBuilder::TryRemoveEntityImmediately(const std::string& entityId)
{
    Remove(entityId);
}

std::vector<Map::IMapEntity*> RecordingMapEntityBuilder::GetEntities()
{
    std::vector<Map::IMapEntity*> entities;
    entities.reserve(m_entities.size());
    for (auto& entity : m_entities)
        entities.push_back(entity.get());
    return entities;
}

void RecordingMapEntityBuilder::OnDestroy()
{
    while (!m_entities.empty())
        Remove(m_entities.back()->EntityId());
}

void RecordingMapEntityBuilder::Print(Mirrin::GameEventType change, const Map::MapEntityRecord& entity) const
{
    const auto facts = FactsOf(entity);
    MapRoadLines::Print(
        MapRoadLines::EntityLine(change, RecordTypeName(entity.Type()), facts ? std::string_view(facts->Id) : ""));
}

RecordingMapEntityBuilder::Recorded* RecordingMapEntityBuilder::Find(const std::string& id)
{
    const auto found = std::find_if(m_entities.begin(), m_entities.end(),
                                    [&](const auto& entity) { return entity->EntityId() == id; });
    return found != m_entities.end() ? found->get() : nullptr;
}

void RecordingMapEntityBuilder::Remove(const std::string& id)
{
    // The table holds an id once (a record already in view is not taken again).
    const auto found = std::find_if(m_entities.begin(), m_entities.end(),
                                    [&](const auto& entity) { return entity->EntityId() == id; });
    if (found == m_entities.end())
        return;
    const bool poi = HoldsSubscription(**found);
    m_entities.erase(found);
    if (poi)
        if (auto* subscriptions = Core::Singleton<Map::IPoiSubscriptionManager>::Get()) // none: a boot without it
            subscriptions->UnsubscribeFromPoi(id);
}

std::shared_ptr<Engine::ObjectTemplate> MakeMapEntityBuilderTemplate()
{
    return std::make_shared<Engine::ObjectTemplate>(std::string(kMapEntityBuilderAddress),
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& object =
                                                            runtime.CreateObject(std::string(kMapEntityBuilderAddress));
                                                        object.AddComponent<RecordingMapEntityBuilder>();
                                                        return object;
                                                    });
}

void RegisterMapEntityBuilderTemplate(Engine::Runtime& runtime)
{
    runtime.Content().Register(std::string(kMapEntityBuilderAddress), MakeMapEntityBuilderTemplate());
}

} // namespace Ruvadi::App
