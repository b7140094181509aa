/*
 * Puts the player's local map entities on the map and keeps them in step with inventory and
 * position. An inventory event leads to Init, which subscribes to fixes and record changes; these
 * run through Reevaluate, which finds the template and checks its condition, and then
 * CreateOrUpdateEntity, which picks a place and reports to the map. The place of an entity, kept
 * in degrees by record id, is shared by the evaluation and the location query, so an entity stays
 * put between passes. Poll runs beside this and asks the server for local objects at an interval.
 * Nothing is placed before the first fix.
 */
#include "map/entities/LocalMapEntityManager.h"

#include "core/Format.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Vector3.h"
#include "map/api/IMapManager.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/MapRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IClockManager.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/StateChannels.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;
using Mirrin::GameEventType;
using Protos::Point;
using Protos::Gmt::FollowMapBehavior;
using Protos::Gmt::LocalMapEntityTemplate;
using Protos::Inventory::LocalMapEntity;
using Entity = LocalMapEntityTemplate::EntityOneofCase;
using Behavior = LocalMapEntityTemplate::MapBehaviorOneofCase;

// The group is created on the first call and the reference kept, so later calls do no lookup.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(LocalMapEntityManager::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// A place the map can stand an entity on: finite degrees on the globe. Zero is a place too (latitude and longitude 0
// are a real spot in the sea), but a record never means it, so an all-zero override reads as none.
bool IsUsablePlace(const Point& point)
{
    // Both limits are inclusive: latitude 90 passes, 90.5 does not, and NaN or infinity fails
    // whatever the other value is.
    return std::isfinite(point.LatDegrees) && std::isfinite(point.LonDegrees) && std::fabs(point.LatDegrees) <= 90.0 &&
           std::fabs(point.LonDegrees) <= 180.0;
}

// The exact comparison is enough because an unset point holds exact zeros. Both values must be
// zero: latitude 0 with longitude 10 is a real place.
bool IsZero(const Point& point)
{
    return point.LatDegrees == 0.0 && point.LonDegrees == 0.0;
}

// A radius from the template: a value that is not a finite non-negative number reads as unset (0).
float Radius(float value)
{
    // 25 stays 25, while -5, NaN and infinity become 0. The callers read 0 as "use the default",
    // so bad template data never reaches the distance arithmetic.
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

Point MakePoint(double latitudeDeg, double longitudeDeg)
{
    Point point;
    point.LatDegrees = latitudeDeg;
    point.LonDegrees = longitudeDeg;
    return point;
}

} // namespace

LocalMapEntityManager::LocalMapEntityManager() : LocalMapEntityManager(Services{}) {}

// A service given here takes precedence over the singleton of its type. The accessors below look
// the singleton up at each call and cache nothing, so a service need not exist yet when the
// manager is constructed.
LocalMapEntityManager::LocalMapEntityManager(Services services) : m_services(services)
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "map_manager");
}

LocalMapEntityManager::~LocalMapEntityManager()
{
    // The poll function and the channel callbacks are bound to this object, so they have to go
    // before it does.
    Unsubscribe();
}

void LocalMapEntityManager::Create()
{
    Core::Singleton<ILocalMapEntityManager>::Set(std::make_shared<LocalMapEntityManager>());
}

IMapManager& LocalMapEntityManager::Map() const
{
    return m_services.Map != nullptr ? *m_services.Map : Core::Singleton<IMapManager>::Require();
}

const State::IInventoryManager& LocalMapEntityManager::Inventory() const
{
    return m_services.Inventory != nullptr ? *m_services.Inventory
                                           : Core::Singleton<State::IInventoryManager>::Require();
}

const State::IGmtManager& LocalMapEntityManager::Gmt() const
{
    return m_services.Gmt != nullptr ? *m_services.Gmt : Core::Singleton<State::IGmtManager>::Require();
}

const State::IConditionalManager& LocalMapEntityManager::Conditions() const
{
    return m_services.Conditions != nullptr ? *m_services.Conditions
                                            : Core::Singleton<State::IConditionalManager>::Require();
}

const State::IClockManager& LocalMapEntityManager::Clock() const
{
    return m_services.Clock != nullptr ? *m_services.Clock : Core::Singleton<State::IClockManager>::Require();
}

Platform::Network::IGameRpc& LocalMapEntityManager::Rpc() const
{
    return m_services.Rpc != nullptr ? *m_services.Rpc : Core::Singleton<Platform::Network::IGameRpc>::Require();
}

Core::IUpdateManager& LocalMapEntityManager::Updates() const
{
    return m_services.Updates != nullptr ? *m_services.Updates : Core::Singleton<Core::IUpdateManager>::Require();
}

// Without a given source the numbers come from the engine runtime's shared extension. Passing one
// in makes the drawn places repeatable.
Engine::RandomSource& LocalMapEntityManager::Random() const
{
    if (m_services.Random != nullptr)
        return *m_services.Random;
    return Core::Singleton<Engine::Runtime>::Require().Extension<Engine::RandomSource>();
}

// --- System --------------------------------------------------------------------------------------------------

Core::RepeatCall LocalMapEntityManager::Startup(float /*deltaTime*/)
{
    m_createdEntities.clear();
    // The flag keeps a repeated Startup from adding the poll twice, and tells Unsubscribe whether
    // there is one to remove.
    if (!m_polling)
    {
        Updates().Add(Core::UpdateFunc::Of<&LocalMapEntityManager::Poll>(*this));
        m_polling = true;
    }
    // Whichever inventory event arrives first starts the real work through Init. Until then there
    // are no records to walk, so fixes and record changes are not listened to yet.
    m_chListInventoryReceived =
        Core::StaticCh<State::EvtInventoryReceived>::Subscribe([this](const State::EvtInventoryReceived&) { Init(); });
    m_chListInventoryReceived.Move(
        Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&) { Init(); }));
    return Core::RepeatCall::Done;
}

Core::RepeatCall LocalMapEntityManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void LocalMapEntityManager::BeforeShutdown()
{
    Unsubscribe();
}

// Forgetting the last poll time makes the first poll after a new Startup due at once. The ids in
// m_skipped are kept, so a record already reported as skipped is not logged again after a restart.
void LocalMapEntityManager::Dispose()
{
    m_lastPollTimeS.reset();
    Unsubscribe();
    m_createdEntities.clear();
    m_hiddenTold.clear();
}

// May be called repeatedly: BeforeShutdown, Dispose and the destructor all come through here. Once
// the poll is removed, a further call returns before it asks for the update manager, which
// therefore need not exist any more at destruction.
void LocalMapEntityManager::Unsubscribe()
{
    m_chList.Dispose();
    m_chListInventoryReceived.Dispose();
    if (!m_polling)
        return;
    m_polling = false;
    // Has to name the same method and object as the Add in Startup, since that pair identifies the
    // function to remove.
    Updates().Remove(Core::UpdateFunc::Of<&LocalMapEntityManager::Poll>(*this));
}

// --- Poll ----------------------------------------------------------------------------------------------------

Core::RepeatCall LocalMapEntityManager::Poll(float /*frameTime*/)
{
    // Signed: a clock moved back (the time warp) makes the last poll lie in the future, which must not stop the
    // polls until the clock has caught up again; a time before the last poll is due at once.
    const auto now = static_cast<std::int64_t>(Clock().GetNowUtcInSeconds());
    // The difference must exceed the interval: at exactly kPollIntervalS seconds the poll still
    // waits. With a last poll at 1000 and a clock set back to 900 the second test fails, so the
    // poll goes out and 900 becomes the new base.
    if (m_lastPollTimeS && now >= *m_lastPollTimeS && now - *m_lastPollTimeS <= kPollIntervalS)
        return Core::RepeatCall::Again;
    // Stored before the send, so that a failing send is also retried after the interval and not on
    // every frame.
    m_lastPollTimeS = now;
    // The reply is just logged here. Changed records reach the manager over the channels that Init
    // subscribes to.
    const auto sent = Rpc().Send<Protos::Rpc::GetLocalMapObjectsResponseProto>(
        Protos::Rpc::GetLocalMapObjectsRequestProto{},
        [](const Protos::Rpc::GetLocalMapObjectsResponseProto& reply)
        { Log().Info("Get Local Map Objects : {0}", Protocol::EnumNameOrNumber(reply.Status)); },
        // A failed call is no empty answer: the records held stay as they are and the next poll asks again.
        [](const Platform::Network::RpcException& error)
        { Log().Error("Get Local Map Objects Failed : {0}", error.what()); });
    if (!sent)
    {
        // The call could not even be started, so neither callback above reports it and the
        // observer is not told of a poll. Returning Again keeps the function scheduled.
        Log().Error("Get Local Map Objects Failed : {0}", sent.Error().Message);
        return Core::RepeatCall::Again;
    }
    if (m_observer != nullptr)
        m_observer->OnLocalMapPollSent();
    return Core::RepeatCall::Again;
}

// --- Channels ------------------------------------------------------------------------------------------------

void LocalMapEntityManager::Init()
{
    // Drops both startup subscriptions first, so that later inventory events do not run Init
    // again. From here on an inventory update means a re-evaluation of all records.
    m_chListInventoryReceived.Dispose();
    m_chList =
        Core::StaticCh<Mirrin::Location>::Subscribe([this](const Mirrin::Location& fix) { OnLocationUpdate(fix); });
    m_chList.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                        { ReevaluateAllLocalEntities(); }));
    m_chList.Move(State::StateChannels::SubscribeRecords<LocalMapEntity>([this](const LocalMapEntity& item)
                                                                         { OnRecordChanged(item); }));
    m_chList.Move(State::StateChannels::SubscribeDeleted<LocalMapEntity>(
        [this](const Core::Deleted<LocalMapEntity>& deleted) { OnRecordDeleted(deleted.Value); }));
}

void LocalMapEntityManager::OnLocationUpdate(const Mirrin::Location& fix)
{
    // The previous fix is kept because a static entity is shown or hidden by comparing its
    // distance from both fixes. The shift has to come before the new fix overwrites the current
    // one.
    m_oldPlayerLocation = m_currPlayerLocation;
    m_currPlayerLocation = fix;
    // Counted before the re-evaluation: CreateOrUpdateEntity does nothing while the count is 0, so
    // the first fix would otherwise place nothing.
    ++m_fixes;
    ReevaluateAllLocalEntities();
}

void LocalMapEntityManager::ReevaluateAllLocalEntities()
{
    // Copies: a map builder called below may change the inventory (a claim) while the walk is under way.
    std::vector<LocalMapEntity> items;
    auto walk = Inventory().Enumerate<LocalMapEntity>();
    // A step that fails ends the walk just as the end of the records does; what was collected up
    // to then is still evaluated.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        items.push_back(walk.Current());
    // Delete makes this the pass that takes entities off the map once their visibility condition
    // no longer holds.
    for (const auto& item : items)
        Reevaluate(item, ConditionFalse::Delete);
}

void LocalMapEntityManager::OnRecordChanged(const LocalMapEntity& item)
{
    // The reference may point into the inventory, which can change during the evaluation; the copy
    // also keeps the id valid for the log line after it.
    const LocalMapEntity copy = item;
    // A change only places or moves its entity: one whose condition does not hold stays as it is until the next
    // re-evaluation of all records (the next fix or inventory update) takes it off the map.
    Reevaluate(copy, ConditionFalse::Stop);
    Log().Trace("Local entity added / modified {0}", copy.Id);
}

void LocalMapEntityManager::OnRecordDeleted(const LocalMapEntity& item)
{
    Log().Trace("Local entity deleted {0}", item.Id);
    // Reevaluate does not place a record without an id, so there is nothing to take off the map.
    if (item.Id.empty())
        return;
    DeleteEntity(item);
}

void LocalMapEntityManager::Skip(const std::string& id, std::string_view why)
{
    // One error per id, whatever the reason: the evaluation runs at each fix and would otherwise
    // repeat the same line. The set affects the log and nothing else, so a skipped record is
    // evaluated again on the next pass and appears once its data is usable.
    if (m_skipped.insert(id).second)
        Log().Error("Local map entity '{0}' skipped: {1}", id, why);
}

void LocalMapEntityManager::Reevaluate(const LocalMapEntity& item, ConditionFalse whenFalse)
{
    if (item.Id.empty())
    {
        Skip(item.Id, "the record has no id");
        return;
    }
    const auto entityTemplate = GetTemplate(&item);
    if (!entityTemplate)
    {
        // One bad record must not stop the others: it is left out of this pass and every later one.
        Skip(item.Id, Core::Format("no LocalMapEntityTemplate named '{0}'", item.RefLmeEntity));
        return;
    }
    // Checked before any placement, so a record whose condition does not hold gets no place and
    // draws no random numbers.
    if (!IsVisibleByCondition(*entityTemplate))
    {
        // The lookup limits the deletion to entities that have a place. Without it, each pass
        // would send Deleted again for a record whose condition stays false.
        if (whenFalse == ConditionFalse::Delete && m_createdEntities.contains(item.Id))
            DeleteEntity(item);
        return;
    }
    CreateOrUpdateEntity(item, *entityTemplate);
}

bool LocalMapEntityManager::IsVisibleByCondition(const LocalMapEntityTemplate& entityTemplate) const
{
    // A template without a condition is visible at all times.
    if (!entityTemplate.RefCondVisibilityCondition)
        return true;
    return Conditions().Holds(*entityTemplate.RefCondVisibilityCondition, nullptr, "local map entity visibility");
}

// --- Templates and records -----------------------------------------------------------------------------------

std::optional<LocalMapEntityTemplate> LocalMapEntityManager::GetTemplate(const LocalMapEntity* item) const
{
    // A null record gives a template with a static behavior and no entity, not nullopt. Queries
    // for an unknown id therefore get past their null check and are turned away by the entity
    // kind.
    if (item == nullptr)
    {
        Log().Warning("[GetTemplate] Local Map Entity parameter is null");
        LocalMapEntityTemplate empty;
        empty.MutableStaticMapBehavior();
        return empty;
    }
    if (!item->RefLmeEntity.empty())
    {
        // Both a failed lookup and a null entry count as "no such template". Reevaluate skips the
        // record then, and the queries answer nullopt.
        const auto found = Gmt().Find<LocalMapEntityTemplate>(item->RefLmeEntity);
        if (!found || *found == nullptr)
            return std::nullopt;
        return **found;
    }
    Log().Trace("[GetTemplate] Local Map Entity reference is null or empty");
    LocalMapEntityTemplate made;
    // Without an override the location is the zero point, which CreateOrUpdateEntity reads as no
    // place, so such a record is skipped and not put at 0, 0.
    const Point location = item->LocationOverride ? *item->LocationOverride : Point{};
    made.MutableStaticMapBehavior().Location = location;
    // The box with every field the record's metadata gives (visuals and time left included).
    if (auto box = GetUpgradesSpawnProto(*item))
        made.MutableMaterialSpawn() = std::move(*box);
    return made;
}

// Builds the map object from the record's id and the kind of POI alone. The map update and
// GetLocalPoi both use it, so a lookup gives the same object the map was given. Nullopt means the
// template is no POI.
std::optional<Protos::ClientStaticMapObjectProto>
LocalMapEntityManager::PoiRecord(const LocalMapEntityTemplate& entityTemplate, const LocalMapEntity& item)
{
    if (entityTemplate.EntityCase() != Entity::Poi)
        return std::nullopt;
    Protos::ClientStaticMapObjectProto poi;
    poi.Id = item.Id;
    // A crime scene gets the record's id a second time, on the scene itself, so that it can be
    // found under the same id as its map object.
    if (entityTemplate.Poi().TypeCase() == Protos::Gmt::LocalPoiEntity::TypeOneofCase::LocalCrimeScene)
        poi.MutableNeutralBase().ActiveCrimeScene.Mutable().Id = item.Id;
    return poi;
}

std::optional<Protos::EncounterSpawnProto>
LocalMapEntityManager::EncounterSpawnRecord(const LocalMapEntityTemplate& entityTemplate, std::string_view recordId)
{
    if (entityTemplate.EntityCase() != Entity::EncounterSpawn)
        return std::nullopt;
    // Under the record's id, as the POIs are: the place and every lookup go by that id, and records that share one
    // template would otherwise be one entity on the map.
    Protos::EncounterSpawnProto spawn = entityTemplate.EncounterSpawn();
    spawn.Id = std::string(recordId);
    return spawn;
}

// Makes a box out of the record's own metadata, for records that name no template. Nullopt means
// the record carries other metadata or none; a missing override leaves the location at the zero
// point.
std::optional<Protos::UpgradesMaterialBoxSpawnProto>
LocalMapEntityManager::GetUpgradesSpawnProto(const LocalMapEntity& item)
{
    if (item.MetadataCase() != LocalMapEntity::MetadataOneofCase::UpgradesSpawnMetadata)
        return std::nullopt;
    const auto& metadata = item.UpgradesSpawnMetadata();
    Protos::UpgradesMaterialBoxSpawnProto box;
    box.Id = item.Id;
    box.Expiry = metadata.Expiry;
    box.Location = item.LocationOverride ? *item.LocationOverride : Point{};
    box.RewardBoxId = metadata.RewardBoxId;
    box.MapVisuals = metadata.MapVisuals;
    box.TimeUntilExpiry = metadata.TimeUntilExpiry;
    return box;
}

std::string_view LocalMapEntityManager::EntityKindName(const LocalMapEntityTemplate& entityTemplate)
{
    return Protocol::EnumName(entityTemplate.EntityCase());
}

// --- Placement -----------------------------------------------------------------------------------------------

Engine::Vector3 LocalMapEntityManager::Scene(const Point& point) const
{
    Mirrin::Location location;
    location.LatitudeDeg = point.LatDegrees;
    location.LongitudeDeg = point.LonDegrees;
    return Map().World2Scene(location);
}

Point LocalMapEntityManager::PointOf(const Engine::Vector3& scene) const
{
    const auto location = Map().Scene2World(scene);
    return MakePoint(location.LatitudeDeg, location.LongitudeDeg);
}

// Draws a place around cur in a random direction, at a distance between the two respawn radii. The
// result is in degrees; nullopt means the scene point did not map to a usable place on the globe.
std::optional<Point> LocalMapEntityManager::NewLocationNear(const FollowMapBehavior& follow, const Engine::Vector3& cur)
{
    const float minRadius = Radius(follow.MinRespawnRadius);
    const float maxRadius = Radius(follow.MaxRespawnRadius);
    // Radii of 20 and 60 are used as given. With 50 and 20 the maximum lies below the minimum and
    // both defaults apply; with 0 and 0 the minimum stays 0 and just the maximum takes its
    // default.
    const float min = minRadius > maxRadius ? kDefaultMinRespawnRadius : minRadius;
    const float max = (maxRadius < minRadius || maxRadius == 0.0f) ? kDefaultMaxRespawnRadius : maxRadius;
    auto& random = Random();
    // A point inside the unit circle, by rejection, then its direction; the distance is uniform between the radii.
    float dx = 0.0f;
    float dz = 0.0f;
    // About 79 percent of the draws fall inside the circle, so the loop normally ends after one or
    // two. The bound guards against a source that keeps missing; the last draw is then used, and
    // normalizing it still gives a valid direction.
    for (int tries = 0; tries < 64; ++tries)
    {
        dx = random.Range(-1.0f, 1.0f);
        dz = random.Range(-1.0f, 1.0f);
        if (dx * dx + dz * dz <= 1.0f)
            break;
    }
    Engine::Vector3 direction{dx, 0.0f, dz};
    const float length = direction.Magnitude();
    // A draw almost at the centre has no usable direction and would divide by nearly zero. The
    // zero vector puts the entity at cur itself.
    direction = length > 0.00001f ? direction * (1.0f / length) : Engine::Vector3{};
    const float t = random.Range(0.0f, 1.0f);
    // With radii 20 and 60 and t = 0.25 the distance is 20 + 0.25 * 40 = 30.
    const auto place = PointOf(cur + direction * (min + t * (max - min)));
    if (!IsUsablePlace(place))
        return std::nullopt;
    return place;
}

// Decides where the entity stands and whether the map has to hear of it. The behavior switch sets
// the place, the event kind and the flags send and moved; then the place is stored, an expired or
// claimed box overrides the event with Hidden, and the update goes out if send is set.
void LocalMapEntityManager::CreateOrUpdateEntity(const LocalMapEntity& item,
                                                 const LocalMapEntityTemplate& entityTemplate)
{
    // Where the player is decides every place and band: before the first fix there is nothing to decide from (the
    // zero location would show every entity once now and once more at the fix).
    if (m_fixes == 0)
        return;
    const IMapManager& map = Map();
    const Engine::Vector3 cur = map.World2Scene(m_currPlayerLocation);
    const Engine::Vector3 old = map.World2Scene(m_oldPlayerLocation);
    // A stored place marks a known entity, which keeps its place or is moved; without one the
    // entity is placed for the first time.
    const auto placed = m_createdEntities.find(item.Id);
    Point place;
    auto kind = GameEventType::Unknown;
    bool send = false;
    bool moved = false;
    bool follows = false;

    switch (entityTemplate.MapBehaviorCase())
    {
    case Behavior::StaticMapBehavior:
        if (placed != m_createdEntities.end())
        {
            // The stored place wins over the record and the template: a later change to either
            // location does not move a static entity that is already placed.
            place = placed->second;
            const auto at = Scene(place);
            const float dCur = Engine::Vector3::Distance(cur, at);
            const float dOld = Engine::Vector3::Distance(old, at);
            if (dCur > kDefaultMaxDistanceFromPlayer)
            {
                kind = GameEventType::Hidden;
                // Sent when the limit is crossed between the two fixes. For a limit L, going from
                // 0.9 L to 1.1 L sends Hidden, and a further fix at 1.2 L sends nothing. A
                // re-evaluation without a new fix compares the same two distances, so it can send
                // the same event again.
                send = dOld <= kDefaultMaxDistanceFromPlayer;
            }
            else if (dOld > kDefaultMaxDistanceFromPlayer)
            {
                kind = GameEventType::Visible;
                send = true;
            }
            else
                kind = GameEventType::Updated;
        }
        else
        {
            // The record's own place; without one, the template's; without either the entity has nowhere to go.
            const auto& fallback = entityTemplate.StaticMapBehavior().Location;
            if (item.LocationOverride && !IsZero(*item.LocationOverride))
                place = *item.LocationOverride;
            else if (fallback && !IsZero(*fallback))
                place = *fallback;
            else
            {
                Skip(item.Id, "a static entity without a place");
                return;
            }
            // Checked before the conversion to scene space, so that out-of-range degrees do not
            // reach the distance test or the stored places.
            if (!IsUsablePlace(place))
            {
                Skip(item.Id,
                     Core::Format("its place {0}, {1} is not on the globe", place.LatDegrees, place.LonDegrees));
                return;
            }
            // An entity that would stand right on the player is put at a random offset from the
            // player, up to kStaticNudgeM along each ground axis. The result is stored below, so
            // the offset is drawn once and the entity does not jump at each fix.
            if (Engine::Vector3::Distance(Scene(place), cur) < kStaticTooCloseM)
            {
                auto& random = Random();
                const float r1 = random.Range(-1.0f, 1.0f);
                const float r2 = random.Range(-1.0f, 1.0f);
                place = PointOf(cur + Engine::Vector3{kStaticNudgeM * r1, 0.0f, kStaticNudgeM * r2});
            }
            kind = GameEventType::Visible;
            send = true;
            moved = true;
        }
        break;
    case Behavior::FollowMapBehavior:
    {
        follows = true;
        const auto& follow = entityTemplate.FollowMapBehavior();
        if (placed != m_createdEntities.end())
        {
            place = placed->second;
            const float limitSet = Radius(follow.MaxDistanceFromPlayer);
            const float limit = limitSet == 0.0f ? kDefaultMaxDistanceFromPlayer : limitSet;
            kind = GameEventType::Updated;
            // At exactly the limit the entity keeps its place. Beyond it, a new place is drawn
            // around the current position and sent as Updated, since the entity is already on the
            // map.
            if (Engine::Vector3::Distance(cur, Scene(place)) > limit)
            {
                const auto fresh = NewLocationNear(follow, cur);
                if (!fresh)
                {
                    // Returning here leaves the old place stored and the map untouched; the next
                    // evaluation tries again.
                    Skip(item.Id, "no place near the player could be found");
                    return;
                }
                place = *fresh;
                send = true;
                moved = true;
            }
        }
        else
        {
            const auto fresh = NewLocationNear(follow, cur);
            if (!fresh)
            {
                Skip(item.Id, "no place near the player could be found");
                return;
            }
            place = *fresh;
            kind = GameEventType::Visible;
            send = true;
            moved = true;
        }
        break;
    }
    case Behavior::None:
        // Nothing says where it stands: it is never put on the map, and no place is kept that a location query
        // could answer with.
        return;
    }

    // Stored before the observer and the map are called, so that a location query made from within
    // those calls already finds the new place.
    m_createdEntities[item.Id] = place;
    if (moved && m_observer != nullptr)
        m_observer->OnLocalEntityPlaced(item.Id, EntityKindName(entityTemplate), place.LatDegrees, place.LonDegrees,
                                        follows);

    // Applies to records with upgrade metadata, whatever their map behavior.
    std::optional<LocalEntityHiddenReason> hiddenBecause;
    if (item.MetadataCase() == LocalMapEntity::MetadataOneofCase::UpgradesSpawnMetadata)
    {
        const auto& metadata = item.UpgradesSpawnMetadata();
        const std::uint64_t nowMs = Clock().GetNowUtcInMilliseconds();
        // Both values are in milliseconds. With an expiry of 5000 the box is still shown at 5000
        // and hidden from 5001 on. Expiry is tested first, so a claimed box that runs out changes
        // its reason to Expired.
        if (nowMs > metadata.Expiry)
            hiddenBecause = LocalEntityHiddenReason::Expired;
        else if (metadata.ClaimedAt != 0)
            hiddenBecause = LocalEntityHiddenReason::Claimed;
    }
    if (hiddenBecause)
    {
        // Replaces what the distance rules chose, even Visible for a new entity. Hidden is sent on
        // every pass while the reason lasts.
        kind = GameEventType::Hidden;
        send = true;
        const auto told = m_hiddenTold.find(item.Id);
        // The observer, unlike the map, is told once per reason: again when Claimed turns into
        // Expired, but not on each pass. A box that is no longer hidden loses its entry in the
        // else branch, so a later hiding is reported anew.
        if (told == m_hiddenTold.end() || told->second != *hiddenBecause)
        {
            m_hiddenTold[item.Id] = *hiddenBecause;
            if (m_observer != nullptr)
                m_observer->OnLocalEntityHidden(item.Id, *hiddenBecause);
        }
    }
    else
        m_hiddenTold.erase(item.Id);
    if (!send)
        return;
    Log().Trace("Updated position of ent {0}, update type {1}", item.Id, static_cast<int>(kind));
    SendEntityUpdate(item, entityTemplate, kind);
}

// Encounter spawns and POIs are passed to the map, each under the record's id. For another entity
// kind both builders return nullopt and no update goes out.
void LocalMapEntityManager::SendEntityUpdate(const LocalMapEntity& item, const LocalMapEntityTemplate& entityTemplate,
                                             GameEventType kind)
{
    IMapManager& map = Map();
    if (auto spawn = EncounterSpawnRecord(entityTemplate, item.Id))
        map.EntityUpdate(*spawn, kind);
    else if (const auto poi = PoiRecord(entityTemplate, item))
        map.EntityUpdate(*poi, kind);
}

void LocalMapEntityManager::DeleteEntity(const LocalMapEntity& item)
{
    // Both entries go before the map is told, so a location query made while it handles the
    // deletion no longer finds the entity. Clearing the hidden reason lets a record that returns
    // with the same id report it again.
    m_createdEntities.erase(item.Id);
    m_hiddenTold.erase(item.Id);
    Log().Trace("Deleted local entity {0}", item.Id);
    // The record may be gone from the inventory already (a deletion): the template comes from the copy.
    const auto entityTemplate = GetTemplate(&item);
    if (!entityTemplate)
        return;
    SendEntityUpdate(item, *entityTemplate, GameEventType::Deleted);
}

// --- Queries -------------------------------------------------------------------------------------------------

Mirrin::Location LocalMapEntityManager::GetLocalMapEntityLocation(std::string_view id) const
{
    // An id without a stored place gives a default Location. A static entity that is hidden by
    // distance keeps its place, so it is still answered.
    const auto placed = m_createdEntities.find(id);
    if (placed == m_createdEntities.end())
        return {};
    Mirrin::Location location;
    location.LatitudeDeg = placed->second.LatDegrees;
    location.LongitudeDeg = placed->second.LonDegrees;
    location.AltitudeM = 0.0;
    location.AccuracyM = 0.1;
    // The time of the query, not of the placement: the result reads like a current fix with a
    // computed position.
    location.TimestampS = static_cast<double>(Clock().GetNowUtcInSeconds());
    location.ProviderStatus = Mirrin::ProviderStatus::Running;
    location.LocationType = Mirrin::LocationType::Computed;
    return location;
}

// Needs the record as well as the template, because the POI takes its id from the record.
std::optional<Protos::ClientStaticMapObjectProto> LocalMapEntityManager::GetLocalPoi(std::string_view id) const
{
    const auto item = GetLocalMapEntity(id);
    if (!item)
        return std::nullopt;
    const auto entityTemplate = GetTemplate(&*item);
    if (!entityTemplate)
        return std::nullopt;
    return PoiRecord(*entityTemplate, *item);
}

// Returns the template's spawn unchanged, including the id it has there; it is not put under the
// record's id as an encounter spawn is.
std::optional<Protos::IncidentSpawnProto> LocalMapEntityManager::GetLocalSpawn(std::string_view id) const
{
    const auto entityTemplate = GetLocalMapEntityTemplate(id);
    if (!entityTemplate || entityTemplate->EntityCase() != Entity::Incident)
        return std::nullopt;
    return entityTemplate->Incident();
}

std::optional<Protos::RiftRescueSpawnProto> LocalMapEntityManager::GetLocalRiftRescueSpawn(std::string_view id) const
{
    const auto entityTemplate = GetLocalMapEntityTemplate(id);
    if (!entityTemplate || entityTemplate->EntityCase() != Entity::RiftRescueSpawn)
        return std::nullopt;
    return entityTemplate->RiftRescueSpawn();
}

std::optional<Protos::UpgradesMaterialBoxSpawnProto>
LocalMapEntityManager::GetLocalMaterialSpawn(std::string_view id) const
{
    const auto entityTemplate = GetLocalMapEntityTemplate(id);
    if (!entityTemplate || entityTemplate->EntityCase() != Entity::MaterialSpawn)
        return std::nullopt;
    // For a record that names no template this is the box GetTemplate built from the metadata;
    // otherwise it is the template's own.
    return entityTemplate->MaterialSpawn();
}

std::optional<Protos::EncounterSpawnProto> LocalMapEntityManager::GetLocalEncounterSpawn(std::string_view id) const
{
    // The same record the map was given, so that the spawn looked up by the map entity's id carries that id.
    const auto item = GetLocalMapEntity(id);
    if (!item)
        return std::nullopt;
    const auto entityTemplate = GetTemplate(&*item);
    if (!entityTemplate)
        return std::nullopt;
    return EncounterSpawnRecord(*entityTemplate, item->Id);
}

// Returns a copy, so the result stays valid when the inventory changes afterwards.
std::optional<LocalMapEntity> LocalMapEntityManager::GetLocalMapEntity(std::string_view id) const
{
    const auto* item = Inventory().Get<LocalMapEntity>(id);
    if (item == nullptr)
        return std::nullopt;
    return *item;
}

// Nullopt means that the record names a template which cannot be found. An unknown id gives the
// empty static template instead, so callers have to check the entity kind too.
std::optional<LocalMapEntityTemplate> LocalMapEntityManager::GetLocalMapEntityTemplate(std::string_view itemId) const
{
    const auto item = GetLocalMapEntity(itemId);
    return GetTemplate(item ? &*item : nullptr);
}

// Asks the inventory and not the stored places, so it is also true for a record that is hidden,
// skipped or not placed yet.
bool LocalMapEntityManager::IsLocalMapEntity(std::string_view id) const
{
    return Inventory().Get<LocalMapEntity>(id) != nullptr;
}

// Before the first fix this is the position of a default Location.
Point LocalMapEntityManager::GetCurrentPlayerLocationInPoint() const
{
    return MakePoint(m_currPlayerLocation.LatitudeDeg, m_currPlayerLocation.LongitudeDeg);
}

} // namespace Ruvadi::Map::Entities
