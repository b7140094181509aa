/*
 * Turns map records into scene objects and feeds them to one process-wide queue that works on the
 * visuals of a single entity at a time. A record that becomes visible is instantiated, tagged and
 * kept in its builder's list; later records find it there by id and either queue it again or move
 * it to the removals. Each call of ProcessUpdateQueue handles removals, then due retries, then
 * adds, and gives the entity holding the turn one UpdateEntityVisuals call. Entity pointers are
 * raw, so they are paired with their object's life token and tested with Alive before they are
 * dereferenced.
 */
#include "map/entities/MapEntityBuilder.h"

#include "boot/services/IRuntimeTagManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "core/RunStatic.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/entities/MapEntityKinds.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <utility>

namespace Ruvadi::Map::Entities
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;

// An entity as the shared queue holds it: found again through its object's life token, so an entity whose object
// went with the map's root (the scene unloaded between two frames) is passed over rather than touched.
struct QueuedEntity
{
    IMapEntity* Entity = nullptr;
    std::weak_ptr<const void> Life;
    // Only compared, never dereferenced: it tells Dispose which items belong to the builder. Null
    // for a retry requested while the entity does not hold the turn.
    const MapEntityBuilder* Builder = nullptr;

    [[nodiscard]] bool Alive() const { return Entity != nullptr && !Life.expired(); }
};

struct RetryEntry
{
    // The member name matters: EraseEntity and EraseBuilder recognise a retry by having a Queued
    // member and look one level deeper for the entity or builder.
    QueuedEntity Queued;
    // Measured in MapEntityQueue::Steps, not in time; the entry is due once Steps has reached it.
    std::int64_t DueStep = 0;
};

// One set for the whole process, as every builder feeds the one queue; the state of one run, reset to its default
// at the run's end (core/RunStatic.h).
struct MapEntityQueue
{
    // Waiting entities, each at most once, nearest to the player first as of the last sort.
    std::vector<QueuedEntity> ProcessingQueue;
    // Keeps its turn over as many steps as its load takes; a nearer entity that arrives meanwhile
    // has to wait.
    std::optional<QueuedEntity> CurrentlyProcessing;
    // May hold the same entity several times; duplicates are dropped when ProcessUpdateQueue takes
    // the adds.
    std::deque<QueuedEntity> MapEntityAdds;
    std::deque<QueuedEntity> MapEntityRemovals;
    std::vector<RetryEntry> Retries;
    // Counts ProcessUpdateQueue calls and is the clock for the retries.
    std::int64_t Steps = 0;
    IMapEntityRoadObserver* Road = nullptr;

    // Wider than "work is waiting": a step count above zero or a set observer is also state of the
    // run, so this can be true while IsQueueIdle is true as well.
    [[nodiscard]] bool Held() const
    {
        return !ProcessingQueue.empty() || CurrentlyProcessing || !MapEntityAdds.empty() ||
               !MapEntityRemovals.empty() || !Retries.empty() || Steps != 0 || Road != nullptr;
    }
};

MapEntityQueue& Queue()
{
    return Core::RunStatic<MapEntityQueue>::Edit();
}

const MapEntityQueue& ReadQueue()
{
    return Core::RunStatic<MapEntityQueue>::Read();
}

// Empty when the entity has no scene object: without a life token the queue could not tell later
// whether the pointer is still valid. Enqueue then adds nothing.
std::optional<QueuedEntity> QueuedOf(IMapEntity& entity, const MapEntityBuilder* builder)
{
    Engine::GameObject* object = entity.SceneObject();
    if (object == nullptr)
        return std::nullopt;
    return QueuedEntity{&entity, object->LifeToken(), builder};
}

void Enqueue(std::deque<QueuedEntity>& fifo, IMapEntity& entity, const MapEntityBuilder* builder)
{
    if (auto queued = QueuedOf(entity, builder))
        fifo.push_back(std::move(*queued));
}

template <typename Range> void EraseEntity(Range& range, const IMapEntity* entity)
{
    std::erase_if(range,
                  [entity](const auto& item)
                  {
                      if constexpr (requires { item.Queued; })
                          return item.Queued.Entity == entity;
                      else
                          return item.Entity == entity;
                  });
}

template <typename Range> void EraseBuilder(Range& range, const MapEntityBuilder* builder)
{
    std::erase_if(range,
                  [builder](const auto& item)
                  {
                      if constexpr (requires { item.Queued; })
                          return item.Queued.Builder == builder;
                      else
                          return item.Builder == builder;
                  });
}

// Sorts a copy, so that an exception thrown by a comparison leaves the list complete and in its
// former order. The comparison dereferences both entities, so dead ones must be taken out before
// the call.
void SortUpdateQueue(std::vector<QueuedEntity>& list)
{
    try
    {
        std::vector<QueuedEntity> sorted = list;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QueuedEntity& a, const QueuedEntity& b)
                  { return a.Entity->DistanceFromPlayer() < b.Entity->DistanceFromPlayer(); });
        list = std::move(sorted);
    }
    catch (const std::exception& e)
    {
        MapEntityBuilder::Log().Error("MapEntityBuilder.SortUpdateQueue: Failed to sort: {0}", e.what());
    }
}

} // namespace

// One entity this builder made: its object (found again by its life token) and the tag helper the builder added.
// The helper is held past its object: one added to an object under an inactive root never wakes, so it never takes
// itself out of the tag manager as it goes, and the builder does that for it.
struct MapEntityBuilder::Instantiated
{
    std::string Id;
    IMapEntity* Entity = nullptr;
    std::weak_ptr<const void> Life;
    std::shared_ptr<Boot::Services::RuntimeTagHelper> TagHelper;

    // Needs no null test on Entity, unlike QueuedEntity: an entry is made only after the
    // template's map entity was found.
    [[nodiscard]] bool Alive() const { return !Life.expired(); }
};

const Core::LogGroup& MapEntityBuilder::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("map.map_entity_builder", Core::LogLevel::Error);
    return s_log;
}

MapEntityBuilder::MapEntityBuilder(MapEntityKind entityType,
                                   std::shared_ptr<const Engine::ObjectTemplate> entityTemplate, bool moveEntsIfClose,
                                   std::int32_t entRadius)
    : _entityType(entityType), m_template(std::move(entityTemplate)), _moveEntsIfClose(moveEntsIfClose),
      _entRadius(entRadius)
{
}

// After OnDestroy has run Dispose the list is empty and nothing is left to do here.
MapEntityBuilder::~MapEntityBuilder()
{
    // A builder that never woke is not told of its destruction: its entities' helpers still leave the tag manager.
    for (auto& entry : _instantiatedEntities)
        CleanupTags(entry->Id, *entry);
}

std::optional<std::type_index> MapEntityBuilder::EntityTypeCache()
{
    if (!_entityTypeCache)
        _entityTypeCache = GetEntityType(_entityType);
    return *_entityTypeCache;
}

// A kind without a record type matches nothing, since the empty optional gives false.
bool MapEntityBuilder::DoesEntityTypeMatch(std::type_index type, const MapEntityRecord& /*entity*/)
{
    const auto mine = EntityTypeCache();
    return mine && *mine == type;
}

std::optional<std::string> MapEntityBuilder::IdOf(const MapEntityRecord& entity) const
{
    return GetEntityId(entity, _entityType);
}

// May return an entry whose object is already gone; callers test Alive before they touch its
// entity.
MapEntityBuilder::Instantiated* MapEntityBuilder::Find(const std::string& id)
{
    for (auto& entry : _instantiatedEntities)
        if (entry->Id == id)
            return entry.get();
    return nullptr;
}

// Reports the change to the road observer, with an empty id when the record has none; without an
// observer it does nothing.
void MapEntityBuilder::Print(Mirrin::GameEventType change, const MapEntityRecord& entity) const
{
    if (auto* road = RoadObserver())
        road->OnMapEntityChange(change, RecordTypeName(entity.Type()), IdOf(entity).value_or(std::string()));
}

// Returns the entity only when this call made it. The result is null for a record without an id, a
// missing template, an entity that already lives, or a template without a map entity at its root.
// Visuals are not loaded here; that waits for the queue.
IMapEntity* MapEntityBuilder::OnEntityVisible(const MapEntityRecord& entity, Engine::Transform& root)
{
    Print(Mirrin::GameEventType::Visible, entity);
    const auto id = IdOf(entity);
    if (!id || m_template == nullptr)
        return nullptr;
    if (Instantiated* known = Find(*id))
    {
        // A second Visible for a living entity changes nothing, and its record is not passed on;
        // changed data arrives through OnEntityUpdated.
        if (known->Alive())
            return nullptr;
        // As the entry is dead, Remove only cleans its tags and drops it; no removal is queued.
        Remove(*id); // its object went with the map's root: make it again
    }
    Engine::GameObject& object = m_template->Instantiate(GetRuntime(), &root, Engine::InstantiateSpace::KeepLocalPose);
    auto* made = object.GetComponent<IMapEntity>();
    if (made == nullptr)
    {
        Log().Error("MapEntityBuilder: the entity template of {0} has no map entity at its root", *id);
        GetRuntime().Destroy(object);
        return nullptr;
    }
    // The entity gets its record, the builder's current visibility and the player's position
    // before it is queued, because the queue sorts by distance. A MapEntityCore starts at distance
    // 0 and would otherwise sort as the nearest.
    made->Created(_entityType, entity);
    made->SetVisible(_visible);
    if (GetPlayerPosition)
        made->OnPlayerPositionUpdated(GetPlayerPosition());
    auto entry = std::make_unique<Instantiated>();
    entry->Id = *id;
    entry->Entity = made;
    entry->Life = object.LifeToken();
    auto& tags = object.AddComponent<Boot::Services::RuntimeTagHelper>();
    tags.Initialize();
    tags.AddUniqueTag(*id);
    entry->TagHelper = object.GetComponentShared<Boot::Services::RuntimeTagHelper>();
    _instantiatedEntities.push_back(std::move(entry));
    Enqueue(Queue().MapEntityAdds, *made, this);
    return made;
}

void MapEntityBuilder::OnEntityUpdated(const MapEntityRecord& entity)
{
    Print(Mirrin::GameEventType::Updated, entity);
    const auto id = IdOf(entity);
    if (!id)
        return;
    Instantiated* known = Find(*id);
    if (known == nullptr || !known->Alive())
        return;
    known->Entity->Updated(_entityType, entity);
    // Queued again so that its visuals are checked against the new record; if it is already
    // waiting, the add only causes a new sort.
    Enqueue(Queue().MapEntityAdds, *known->Entity, this);
}

// Hiding ends the object just as deleting does: both go through Remove, and the entity hears
// Deleted() at the next queue step, not Hidden(). Becoming visible again makes a new object.
void MapEntityBuilder::OnEntityHidden(const MapEntityRecord& entity)
{
    Print(Mirrin::GameEventType::Hidden, entity);
    if (const auto id = IdOf(entity))
        Remove(*id);
}

void MapEntityBuilder::OnEntityDeleted(const MapEntityRecord& entity)
{
    Print(Mirrin::GameEventType::Deleted, entity);
    if (const auto id = IdOf(entity))
        Remove(*id);
}

// The entry and its tags go at once, the object only at the next queue step. If the same id
// becomes visible again in between, Find no longer sees the old entry, so a new object is made and
// can take the unique tag while the old one waits for its end.
void MapEntityBuilder::Remove(const std::string& id)
{
    const auto found = std::find_if(_instantiatedEntities.begin(), _instantiatedEntities.end(),
                                    [&id](const auto& entry) { return entry->Id == id; });
    if (found == _instantiatedEntities.end())
        return;
    std::unique_ptr<Instantiated> entry = std::move(*found);
    _instantiatedEntities.erase(found);
    CleanupTags(id, *entry);
    if (entry->Alive())
        Enqueue(Queue().MapEntityRemovals, *entry->Entity, this);
}

// Runs once per entry: the helper is released at the end, and a later call returns at the first
// test.
void MapEntityBuilder::CleanupTags(const std::string& id, Instantiated& entry)
{
    if (entry.TagHelper == nullptr)
        return;
    auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get(); // none: a run without tags
    if (tags != nullptr)
        tags->RemoveUniqueTag(id, entry.TagHelper.get());
    entry.TagHelper->RemoveTag(id);
    // The entity is leaving: its helper leaves the tag manager now, whether or not its object ever woke.
    if (tags != nullptr)
    {
        // Walks a copy, so the loop stays valid if removing a tag changes the helper's own list.
        for (const auto& tag : std::vector<std::string>(entry.TagHelper->Tags()))
            tags->RemoveTagFromObject(*entry.TagHelper, tag);
        tags->UnregisterObject(*entry.TagHelper);
    }
    entry.TagHelper.reset();
}

// Immediate to the eye only: the object is switched off now but destroyed by the queue at its next
// step. That step calls Deleted() again, so an entity must accept the call twice.
void MapEntityBuilder::TryRemoveEntityImmediately(const std::string& entityId)
{
    Instantiated* known = Find(entityId);
    if (known == nullptr || !known->Alive())
        return;
    known->Entity->Deleted();
    if (auto* object = known->Entity->SceneObject())
        object->SetActive(false);
    Remove(entityId);
}

// Updates the distances but does not reorder the queue; the new order shows at the next sort,
// which needs a living add.
void MapEntityBuilder::OnPlayerPosChanged()
{
    if (!GetPlayerPosition)
        return;
    const Engine::Vector3 player = GetPlayerPosition();
    for (auto& entry : _instantiatedEntities)
        if (entry->Alive())
            entry->Entity->OnPlayerPositionUpdated(player);
}

void MapEntityBuilder::SetEntitiesVisible(bool visible)
{
    // Kept so that entities made later start with the same visibility.
    _visible = visible;
    for (auto& entry : _instantiatedEntities)
        if (entry->Alive())
            entry->Entity->SetVisible(visible);
}

void MapEntityBuilder::SetGetPlayerPosition(PlayerPositionFn getPlayerPosition)
{
    GetPlayerPosition = std::move(getPlayerPosition);
}

// Asks for a fresh visuals pass over every living entity of this builder; the queue drops those
// already waiting or being worked on.
void MapEntityBuilder::UpdateEntities()
{
    for (auto& entry : _instantiatedEntities)
        if (entry->Alive())
            Enqueue(Queue().MapEntityAdds, *entry->Entity, this);
}

std::vector<IMapEntity*> MapEntityBuilder::GetEntities()
{
    std::vector<IMapEntity*> entities;
    entities.reserve(_instantiatedEntities.size());
    for (auto& entry : _instantiatedEntities)
        if (entry->Alive())
            entities.push_back(entry->Entity);
    return entities;
}

Engine::GameObject* MapEntityBuilder::GetMapEntity(const std::string& mapEntityId) const
{
    for (const auto& entry : _instantiatedEntities)
        if (entry->Id == mapEntityId && entry->Alive())
            return entry->Entity->SceneObject();
    return nullptr;
}

void MapEntityBuilder::Dispose()
{
    for (auto& entry : _instantiatedEntities)
    {
        CleanupTags(entry->Id, *entry);
        if (!entry->Alive())
            continue;
        // Destroyed directly instead of through the removals, so Deleted() is not called on this
        // path.
        if (auto* object = entry->Entity->SceneObject())
            GetRuntime().Destroy(*object);
    }
    _instantiatedEntities.clear();
    MapEntityQueue& queue = Queue();
    EraseBuilder(queue.MapEntityAdds, this);
    EraseBuilder(queue.MapEntityRemovals, this);
    // The objects just destroyed must not be worked on either.
    EraseBuilder(queue.ProcessingQueue, this);
    EraseBuilder(queue.Retries, this);
    if (queue.CurrentlyProcessing && queue.CurrentlyProcessing->Builder == this)
        queue.CurrentlyProcessing.reset();
}

void MapEntityBuilder::OnDestroy()
{
    Dispose();
}

// --- The shared queue

void MapEntityBuilder::ProcessUpdateQueue()
{
    // The order of the stages matters: removals go first so that a removed entity loses its turn
    // and its place before work is handed out, and due retries come before the adds so that they
    // join in this same step.
    MapEntityQueue& queue = Queue();
    ++queue.Steps;

    while (!queue.MapEntityRemovals.empty())
    {
        const QueuedEntity e = queue.MapEntityRemovals.front();
        queue.MapEntityRemovals.pop_front();
        // The current turn, the waiting list and the retries are cleared by address before the
        // Alive test, so a removed entity leaves them even when its object is already gone.
        if (queue.CurrentlyProcessing && queue.CurrentlyProcessing->Entity == e.Entity)
            queue.CurrentlyProcessing.reset();
        EraseEntity(queue.ProcessingQueue, e.Entity);
        EraseEntity(queue.Retries, e.Entity);
        if (!e.Alive())
            continue;
        e.Entity->Deleted();
        if (auto* object = e.Entity->SceneObject())
            object->GetRuntime().Destroy(*object);
    }

    // Entities whose failed load has waited its pause come back as adds.
    for (auto retry = queue.Retries.begin(); retry != queue.Retries.end();)
    {
        if (retry->DueStep <= queue.Steps)
        {
            // Copied before the erase, which invalidates this entry.
            queue.MapEntityAdds.push_back(retry->Queued);
            retry = queue.Retries.erase(retry);
        }
        else
            ++retry;
    }

    bool taken = false;
    while (!queue.MapEntityAdds.empty())
    {
        const QueuedEntity e = queue.MapEntityAdds.front();
        queue.MapEntityAdds.pop_front();
        if (!e.Alive())
            continue;
        // Set even for an entity that turns out to be a duplicate, so any living add sorts the
        // list again by the present distances.
        taken = true;
        if (queue.CurrentlyProcessing && queue.CurrentlyProcessing->Entity == e.Entity)
            continue;
        if (std::any_of(queue.ProcessingQueue.begin(), queue.ProcessingQueue.end(),
                        [&e](const QueuedEntity& q) { return q.Entity == e.Entity; }))
            continue;
        queue.ProcessingQueue.push_back(e);
    }
    // Must come before the sort and the pick below, as both use the entities without testing them.
    std::erase_if(queue.ProcessingQueue, [](const QueuedEntity& q) { return !q.Alive(); });
    if (taken)
        SortUpdateQueue(queue.ProcessingQueue);

    if (queue.CurrentlyProcessing && !queue.CurrentlyProcessing->Alive())
        queue.CurrentlyProcessing.reset();
    if (!queue.CurrentlyProcessing && !queue.ProcessingQueue.empty())
    {
        queue.CurrentlyProcessing = queue.ProcessingQueue.front();
        queue.ProcessingQueue.erase(queue.ProcessingQueue.begin());
    }
    if (queue.CurrentlyProcessing)
    {
        IMapEntity* current = queue.CurrentlyProcessing->Entity;
        // Stays true when UpdateEntityVisuals throws, so the faulty entity gives up its turn and
        // comes back only if something queues it again.
        bool done = true;
        try
        {
            done = current->UpdateEntityVisuals();
        }
        catch (const std::exception& e)
        {
            // One entity's fault must not stop the queue for every other entity.
            Log().Error("MapEntityBuilder.ProcessUpdateQueue: visuals of {0} failed: {1}", current->EntityId(),
                        e.what());
        }
        // Tested afresh because the call may have changed the queue, for example by disposing a
        // builder; only the turn of the entity just updated may be ended.
        if (done && queue.CurrentlyProcessing && queue.CurrentlyProcessing->Entity == current)
            queue.CurrentlyProcessing.reset();
    }
}

// Leaves Steps and the road observer as they are, so HoldsState can still be true afterwards.
void MapEntityBuilder::DisposeStatic()
{
    MapEntityQueue& queue = Queue();
    queue.ProcessingQueue.clear();
    queue.CurrentlyProcessing.reset();
    queue.MapEntityAdds.clear();
    queue.MapEntityRemovals.clear();
    queue.Retries.clear();
}

// An entity has at most one retry waiting; a new request replaces the old one. The pause frees the
// queue for others only if UpdateEntityVisuals also returns true, since false keeps the turn.
void MapEntityBuilder::RetryLater(IMapEntity& entity, int steps)
{
    MapEntityQueue& queue = Queue();
    EraseEntity(queue.Retries, &entity);
    const MapEntityBuilder* builder = nullptr;
    if (queue.CurrentlyProcessing && queue.CurrentlyProcessing->Entity == &entity)
        builder = queue.CurrentlyProcessing->Builder;
    // Asked at step 100 with a pause of 30, the entity is due at step 130. A pause of 0 or less
    // counts as 1, giving step 101.
    if (auto queued = QueuedOf(entity, builder))
        queue.Retries.push_back({std::move(*queued), queue.Steps + std::max(steps, 1)});
}

const IMapEntity* MapEntityBuilder::CurrentlyProcessing()
{
    const auto& current = ReadQueue().CurrentlyProcessing;
    return current && current->Alive() ? current->Entity : nullptr;
}

// Leaves out the entity that holds the turn, adds not yet taken and entities in a retry pause.
std::vector<const IMapEntity*> MapEntityBuilder::WaitingEntities()
{
    std::vector<const IMapEntity*> waiting;
    for (const auto& q : ReadQueue().ProcessingQueue)
        if (q.Alive())
            waiting.push_back(q.Entity);
    return waiting;
}

// A retry still in its pause counts as work, so the queue is not idle while a failed load waits to
// be tried again.
bool MapEntityBuilder::IsQueueIdle()
{
    const MapEntityQueue& queue = ReadQueue();
    return !queue.CurrentlyProcessing && queue.ProcessingQueue.empty() && queue.MapEntityAdds.empty() &&
           queue.MapEntityRemovals.empty() && queue.Retries.empty();
}

bool MapEntityBuilder::HoldsState()
{
    return Core::RunStatic<MapEntityQueue>::Held();
}

std::int64_t MapEntityBuilder::QueueSteps()
{
    return ReadQueue().Steps;
}

void MapEntityBuilder::SetRoadObserver(IMapEntityRoadObserver* observer)
{
    // Not owned: the observer must be cleared with null before it is destroyed, as every later
    // change is reported through this pointer.
    Queue().Road = observer;
}

IMapEntityRoadObserver* MapEntityBuilder::RoadObserver()
{
    return ReadQueue().Road;
}

// --- Encounter builders

EncounterMapEntityBuilder::EncounterMapEntityBuilder(EncounterCase encounterCase,
                                                     std::shared_ptr<const Engine::ObjectTemplate> entityTemplate,
                                                     bool moveEntsIfClose, std::int32_t entRadius)
    : MapEntityBuilder(MapEntityKind::EncounterSpawn, std::move(entityTemplate), moveEntsIfClose, entRadius),
      _encounterCase(encounterCase)
{
}

std::optional<std::type_index> EncounterMapEntityBuilder::EntityTypeCache()
{
    return std::type_index(typeid(Protos::EncounterSpawnProto));
}

// All encounter builders share one kind and one record type, so the type alone cannot choose
// between them. The case of the encounter template named by the record decides; a missing template
// or template manager means no match.
bool EncounterMapEntityBuilder::DoesEntityTypeMatch(std::type_index type, const MapEntityRecord& entity)
{
    if (type != std::type_index(typeid(Protos::EncounterSpawnProto)))
        return false;
    const auto* spawn = entity.As<Protos::EncounterSpawnProto>();
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no templates, no encounter
    if (spawn == nullptr || templates == nullptr)
        return false;
    const auto* encounter = templates->TryGet<Protos::Gmt::EncounterProto>(spawn->RefEncEncounterId);
    return encounter != nullptr && encounter->TypeCase() == _encounterCase;
}

} // namespace Ruvadi::Map::Entities
