/*
 * Answers the local map request with three records placed around the fake map's start point.
 * Handle counts the call, lets a scripted status go first, refuses an unreadable request and
 * otherwise sends what RecordsLocked builds. Records gives callers the same list outside a
 * request. The start time, taken at construction or by SetClock, is the only changing input to the
 * records, so repeated calls return equal ones.
 */
#include "plugin/fakegame/FakeLocalMapHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "protocol/gamerpc/MapRpc.msg.h"
#include "protocol/inventory/MapEntities.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <chrono>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::LocalMapEntity;
using Protos::Inventory::RuvadiInventoryItemProto;

std::int64_t SystemNowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The envelope and the typed reply both carry status.
MutatingAnswer Answering(StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    Protos::Rpc::GetLocalMapObjectsResponseProto reply;
    reply.Status = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

// Converts a distance and bearing from the map's start into the protocol's point type.
Protos::Point FromStart(double distanceM, double bearingDeg)
{
    const auto at =
        FakeMapWorld::Offset(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg, distanceM, bearingDeg);
    Protos::Point point;
    point.LatDegrees = at.LatitudeDeg;
    point.LonDegrees = at.LongitudeDeg;
    return point;
}

std::string Serialized(LocalMapEntity record)
{
    RuvadiInventoryItemProto item;
    item.SetLocalMapEntity(std::move(record));
    return item.ToByteArray();
}

} // namespace

// The start time is read here, so the upgrades' life runs from the making of the handlers, not
// from the first request.
FakeLocalMapHandlers::FakeLocalMapHandlers(FakeGameServer& server)
    : m_server(server), m_now(&SystemNowMillis), m_startMillis(SystemNowMillis())
{
}

std::shared_ptr<FakeLocalMapHandlers> FakeLocalMapHandlers::Install(FakeGameServer& server,
                                                                    const FakeGameData& /*data*/)
{
    auto handlers = std::make_shared<FakeLocalMapHandlers>(server);
    server.SetMutatingHandler(kGetLocalMapObjects,
                              [handlers](std::int32_t, std::string_view request) { return handlers->Handle(request); });
    return handlers;
}

void FakeLocalMapHandlers::SetClock(std::function<std::int64_t()> nowMillis)
{
    // The new clock is called at once, under the lock, and restarts the upgrades' life; it must
    // hold a target, since calling an empty std::function throws.
    std::lock_guard lock(m_lock);
    m_now = std::move(nowMillis);
    m_startMillis = m_now();
}

void FakeLocalMapHandlers::ScriptStatus(StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(kGetLocalMapObjects, status);
}

void FakeLocalMapHandlers::SetUnanswered(bool unanswered)
{
    // The flag is kept by the server, not in this object, so m_lock is not taken.
    m_server.SetUnanswered(kGetLocalMapObjects, unanswered);
}

std::int32_t FakeLocalMapHandlers::Answered() const
{
    std::lock_guard lock(m_lock);
    return m_answered;
}

std::vector<std::string> FakeLocalMapHandlers::Records() const
{
    std::lock_guard lock(m_lock);
    return RecordsLocked();
}

// The caller must hold m_lock. Handle already does, so it calls this instead of Records, which
// would lock a second time.
std::vector<std::string> FakeLocalMapHandlers::RecordsLocked() const
{
    LocalMapEntity poi;
    poi.Id = kPoiId;
    poi.RefLmeEntity = "LocalPoi";
    poi.LocationOverride = FromStart(kPoiDistanceM, kPoiBearingDeg);

    // The one record without a LocationOverride; the other two carry their own position.
    LocalMapEntity spawn;
    spawn.Id = kSpawnId;
    spawn.RefLmeEntity = "LocalSpawn";

    LocalMapEntity upgrades;
    upgrades.Id = kUpgradesId;
    upgrades.RefLmeEntity = "LocalUpgrades";
    upgrades.LocationOverride = FromStart(kUpgradesDistanceM, kUpgradesBearingDeg);
    auto& metadata = upgrades.MutableUpgradesSpawnMetadata();
    metadata.RewardBoxId = "LocalUpgradesBox";
    // Expiry is a point in time and TimeUntilExpiry a length, both counted from the start: a start
    // of 1000 and a life of 500 would give 1500 and 500.
    metadata.Expiry = static_cast<std::uint64_t>(m_startMillis + kUpgradesLifeMillis);
    metadata.TimeUntilExpiry = static_cast<std::uint64_t>(kUpgradesLifeMillis);

    return {Serialized(std::move(poi)), Serialized(std::move(spawn)), Serialized(std::move(upgrades))};
}

MutatingAnswer FakeLocalMapHandlers::Handle(std::string_view request)
{
    std::lock_guard lock(m_lock);
    // Counted before anything is decided, so scripted and refused calls are included in Answered.
    ++m_answered;
    if (const auto scripted = m_script.Take(kGetLocalMapObjects))
        return Answering(*scripted);
    if (!Protos::Rpc::GetLocalMapObjectsRequestProto::ParseFrom(request))
        return Answering(StatusCode::ERR);
    auto answer = Answering(StatusCode::SUCCESS);
    // Only the success answer carries records; a failing one leaves ChangedItems untouched.
    answer.ChangedItems = RecordsLocked();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
