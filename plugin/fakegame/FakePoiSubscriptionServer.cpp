/*
 * Answers the client's POI subscribe and unsubscribe calls and keeps the live state of the world's
 * POIs. The constructor builds that state from the map's entities, and Install hands the control a
 * static callback that leads back to this object. FakePoiInteractionServer reads and changes the
 * same objects through PoiObject and UpdatePoiObject, so a later subscription returns the changed
 * state. One lock guards objects, counters and scripted refusals, and callers receive copies.
 */
#include "plugin/fakegame/FakePoiSubscriptionServer.h"

#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "plugin/fakegame/WireShape.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/inventory/PlexoEntity.msg.h"

#include <chrono>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace Native = Corvane::Platform::Mirrin::Native;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Protos::StatusCode;
using Protos::Websocket::POISubscribeOperation;
using Protos::Websocket::PoiSubscribeRequestProto;
using Protos::Websocket::PoiSubscribeResponseProto;

// These are results of the call itself. A refused subscription still returns success here and
// carries its StatusCode in the reply body.
constexpr auto kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr auto kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
constexpr auto kRpcServerError = static_cast<std::int32_t>(RpcStatus::ServerError);
constexpr std::uint64_t kBaseStartedAgoMs = 60 * 60 * 1000;
constexpr const char* kRoomCost = "FactionBaseRoom";

// One room of a floor as the server deals it: its level, damage value and seed, and the damage its enemies took
// so far (enemy number to shield and health damage).
struct RoomSeed
{
    // Becomes the room's Id, which is not its position in the floor.
    std::int32_t Level;
    std::int32_t Value;
    std::int32_t Seed;
    std::int32_t Wave;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> Damage;
};

// Rooms keep the order of the list, which matters because a defeated room is later addressed by
// its position. They share one encounter id and one cost entry.
Protos::FactionBaseFloor FloorOf(const std::string& encounterId, std::initializer_list<RoomSeed> rooms)
{
    Protos::FactionBaseFloor floor;
    for (const auto& seed : rooms)
    {
        Protos::FactionBaseRoom room;
        room.Id = seed.Level;
        room.Value = seed.Value;
        room.RewardId = "FactionBaseRoom";
        room.RngSeedHash = seed.Seed;
        room.EncounterId = encounterId;
        room.CurrentWave = seed.Wave;
        room.CostBoxEntryId = kRoomCost;
        for (const auto& [enemy, shield, health] : seed.Damage)
        {
            Protos::EnemyBaseEnemy damage;
            damage.Id = enemy;
            damage.ShieldDamage = shield;
            damage.HealthDamage = health;
            room.Enemies.Set(enemy, damage);
        }
        floor.Rooms.push_back(std::move(room));
    }
    return floor;
}

// The live state of a POI as the server keeps it: a faction base held by the static record's defenders, or a
// construction site its two faction choices are building.
Protos::PoiObjectProto LiveObjectOf(const Protos::ClientStaticMapObjectProto& poi, std::uint64_t nowMs)
{
    Protos::PoiObjectProto live;
    live.Id = poi.Id;
    // Indexing creates the entry, and this is the only reality filled in; code that looks for the
    // live state must use the same id.
    auto& data = live.PoiDataPerReality[FakePoiSubscriptionServer::kRealityId];
    if (poi.PoiTypeCase() == Protos::ClientStaticMapObjectProto::PoiTypeOneofCase::FactionBase)
    {
        data.Level = FakePoiSubscriptionServer::kBaseLevel;
        auto& base = data.MutableFactionBase();
        base.DefendingFaction = poi.FactionBase().RefFacDefendingFactionProto;
        base.AttackingFaction = poi.FactionBase().RefFacAttackingFactionProto;
        base.Health = FakePoiSubscriptionServer::kBaseHealth;
        base.HealthUpdateTime = nowMs;
        // The times are unsigned, so a clock under one hour gives 0 instead of wrapping to a huge
        // value: 10,000,000 ms starts at 6,400,000, while 1,000 starts at 0. MoveClockTo treats 0
        // as unset.
        base.StartTime = nowMs > kBaseStartedAgoMs ? nowMs - kBaseStartedAgoMs : 0;
        // An attacker fights the defenders' rooms, a defender the attackers'.
        base.FbDefendingFloor = FloorOf(
            poi.Id + "-defending",
            {{1, 100, 1103, 1, {{1, 20, 35}, {2, 0, 10}}}, {2, 200, 2207, 0, {}}, {3, 300, 3301, 0, {{4, 5, 0}}}});
        base.FbAttackingFloor =
            FloorOf(poi.Id + "-attacking", {{1, 150, 4409, 0, {{1, 0, 15}}}, {2, 250, 5501, 0, {}}});
    }
    else
    {
        // Any type other than a faction base lands here and is kept as a construction site. Only
        // real sites get factions below, so the others have none that could receive a
        // contribution.
        data.Level = FakePoiSubscriptionServer::kSiteLevel;
        auto& site = data.MutableConstructionSite();
        site.StartTime = nowMs > FakePoiSubscriptionServer::kSiteStartedAgoMs
                             ? nowMs - FakePoiSubscriptionServer::kSiteStartedAgoMs
                             : 0;
        if (poi.PoiTypeCase() == Protos::ClientStaticMapObjectProto::PoiTypeOneofCase::ConstructionSite)
        {
            const std::uint32_t contributions[] = {FakePoiSubscriptionServer::kFirstFactionContribution,
                                                   FakePoiSubscriptionServer::kSecondFactionContribution};
            const auto& choices = poi.ConstructionSite().RefFacFactionBaseChoices;
            // The two seeded amounts go to the first two choices; further factions start at 0.
            for (std::size_t i = 0; i < choices.size(); ++i)
            {
                Protos::ConstructionSite::Types::FactionContribution contribution;
                contribution.Faction = choices[i];
                contribution.Contribution = i < std::size(contributions) ? contributions[i] : 0;
                site.FactionContribution.push_back(std::move(contribution));
            }
        }
    }
    return live;
}

} // namespace

// Takes its POIs from the map only here, so entities added to the world later are not known. The
// given time stamps the new objects and is kept as the base from which MoveClockTo measures.
FakePoiSubscriptionServer::FakePoiSubscriptionServer(const Native::KestroFakeControl& control,
                                                     const FakeMapWorld& world, std::uint64_t nowMs)
    : m_control(control), m_nowMs(nowMs)
{
    for (const auto& entity : world.Entities())
    {
        if (entity.What != FakeMapWorld::Kind::StaticMapObject)
            continue;
        const auto wrapped = Protos::PlexoMapEntity::ParseFrom(entity.Payload);
        // Payloads that do not parse or hold something other than a POI are passed over. For a
        // repeated entity id the first object stays, as emplace does not replace.
        if (wrapped && wrapped->EntityCase() == Protos::PlexoMapEntity::EntityOneofCase::Poi)
            m_pois.emplace(entity.Id, LiveObjectOf(wrapped->Poi(), nowMs));
    }
}

FakePoiSubscriptionServer::~FakePoiSubscriptionServer()
{
    // The stand-in must not call into a server that is gone, nor keep losing the next one's calls.
    if (!m_installed)
        return;
    m_control.SetRpcHandler(kPoiSubscribeUpdate, nullptr, nullptr);
    SetUnanswered(false);
}

void FakePoiSubscriptionServer::Install()
{
    // The control keeps a plain pointer to this object, so it must stay at its address until the
    // destructor takes the handler away.
    m_control.SetRpcHandler(kPoiSubscribeUpdate, &FakePoiSubscriptionServer::Answer, this);
    m_installed = true;
}

// One POI is refused at a time; a new id replaces the last, and the refusal lasts until then.
// Unsubscribing that POI still succeeds, as Answer handles it earlier.
void FakePoiSubscriptionServer::RefusePoi(std::string poiId)
{
    std::lock_guard lock(m_lock);
    m_refused = std::move(poiId);
}

// Used up by the next well-formed request; a malformed one is rejected earlier and leaves the flag
// set.
void FakePoiSubscriptionServer::FailNextCall()
{
    std::lock_guard lock(m_lock);
    m_failNext = true;
}

// Works through the control's fault for this call rather than through Answer, and changes no field
// here, so it takes no lock.
void FakePoiSubscriptionServer::SetUnanswered(bool unanswered)
{
    // More time-outs than the plug-in retries: every attempt of the call is lost.
    constexpr std::int32_t kLostAttempts = 4;
    constexpr std::int32_t kNoStatus = 0;
    m_control.SetRpcFault(kPoiSubscribeUpdate, kNoStatus, unanswered ? kLostAttempts : 0, 0);
}

std::uint64_t FakePoiSubscriptionServer::NowMs()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Shifts the stored times by the difference between the clocks, so a base started an hour ago is
// still an hour old afterwards. Moving from 10,000 to 4,000 turns a stamp of 9,000 into 3,000.
void FakePoiSubscriptionServer::MoveClockTo(std::uint64_t nowMs)
{
    std::lock_guard lock(m_lock);
    // Unsigned wrap-around adds the (possibly negative) difference exactly; an unset time (0) stays unset.
    const auto move = [delta = nowMs - m_nowMs](std::uint64_t& stamp)
    {
        if (stamp != 0)
            stamp += delta;
    };
    for (auto& [id, live] : m_pois)
    {
        for (auto& [reality, data] : live.PoiDataPerReality)
        {
            if (data.TypeCase() == Protos::PoiObjectProto_PoiData::TypeOneofCase::FactionBase)
            {
                move(data.MutableFactionBase().HealthUpdateTime);
                move(data.MutableFactionBase().StartTime);
            }
            else if (data.TypeCase() == Protos::PoiObjectProto_PoiData::TypeOneofCase::ConstructionSite)
            {
                move(data.MutableConstructionSite().StartTime);
            }
        }
    }
    // Updated last, since the difference above needs the old value. A second call with the same
    // time then moves nothing.
    m_nowMs = nowMs;
}

// Returns a copy, so the caller can read it without the lock but will not see later changes.
std::optional<Protos::PoiObjectProto> FakePoiSubscriptionServer::PoiObject(const std::string& poiId) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_pois.find(poiId);
    if (found == m_pois.end())
        return std::nullopt;
    return found->second;
}

// The callback edits a copy, which replaces the live object only when it returns true; edits made
// before a false are dropped. It runs with the lock held, so it must not call this server's
// locking methods, or the thread would block on itself. An empty result means either an unknown id
// or a declined change, and a caller who must tell them apart has to record it in the callback.
std::optional<Protos::PoiObjectProto>
FakePoiSubscriptionServer::UpdatePoiObject(const std::string& poiId,
                                           const std::function<bool(Protos::PoiObjectProto&)>& change)
{
    std::lock_guard lock(m_lock);
    const auto found = m_pois.find(poiId);
    if (found == m_pois.end())
        return std::nullopt;
    auto changed = found->second;
    if (!change(changed))
        return std::nullopt;
    found->second = changed;
    return changed;
}

// Counts successful subscribe calls, repeats included, and is not lowered by unsubscribing;
// IsSubscribed tells the current state.
std::int32_t FakePoiSubscriptionServer::Subscriptions(const std::string& poiId) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_subscriptions.find(poiId);
    return found != m_subscriptions.end() ? found->second : 0;
}

std::int32_t FakePoiSubscriptionServer::Subscriptions() const
{
    std::lock_guard lock(m_lock);
    std::int32_t total = 0;
    for (const auto& [id, count] : m_subscriptions)
        total += count;
    return total;
}

// Also counts unsubscribes for POIs that were not followed or do not exist, since those are
// answered with success.
std::int32_t FakePoiSubscriptionServer::Unsubscriptions(const std::string& poiId) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_unsubscriptions.find(poiId);
    return found != m_unsubscriptions.end() ? found->second : 0;
}

bool FakePoiSubscriptionServer::IsSubscribed(const std::string& poiId) const
{
    std::lock_guard lock(m_lock);
    return m_subscribed.contains(poiId);
}

// Counts subscriptions refused by script or for an unknown POI. An empty id or an unknown
// operation gets an error status without being counted.
std::int32_t FakePoiSubscriptionServer::Refusals() const
{
    std::lock_guard lock(m_lock);
    return m_refusals;
}

// Counts malformed requests, which fail as calls and get no reply body, unlike those in Refusals.
std::int32_t FakePoiSubscriptionServer::RefusedCalls() const
{
    std::lock_guard lock(m_lock);
    return m_refusedCalls;
}

// The plain function the control can call; user is the object pointer that Install registered.
std::int32_t FakePoiSubscriptionServer::Answer(void* user, std::int32_t /*method*/, const std::uint8_t* body,
                                               std::int32_t size, Native::KestroFakeWriteFn write, void* writeContext)
{
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            { return static_cast<FakePoiSubscriptionServer*>(user)->Answer(request, reply); });
}

// Runs under the lock throughout, so the object in the reply and the counters belong to the same
// moment. Malformed bodies are rejected first, then a scripted failure ends the call, and only
// then is the request judged.
std::int32_t FakePoiSubscriptionServer::Answer(std::string_view body, std::string& reply)
{
    std::lock_guard lock(m_lock);
    if (!MatchesShape(PoiSubscribeRequestProto::kMessageInfo, body))
    {
        ++m_refusedCalls;
        return kRpcActionError;
    }
    const auto request = PoiSubscribeRequestProto::ParseFrom(body);
    if (!request)
    {
        ++m_refusedCalls;
        return kRpcActionError;
    }
    if (m_failNext)
    {
        m_failNext = false;
        return kRpcServerError;
    }
    PoiSubscribeResponseProto response;
    const std::string& id = request->PoiId;
    // From here on the call itself succeeds and the order of the cases decides the status.
    // Unsubscribing comes before the refusal and the lookup, so it works for a refused or unknown
    // POI too.
    if (id.empty())
        response.StatusCode = StatusCode::ERR_ID_FIELD_EMPTY;
    else if (request->Operation == POISubscribeOperation::POI_UNSUBSCRIBE)
    {
        // Unsubscribing a POI the player does not follow changes nothing and is no error.
        response.StatusCode = StatusCode::SUCCESS;
        ++m_unsubscriptions[id];
        m_subscribed.erase(id);
    }
    else if (request->Operation != POISubscribeOperation::POI_SUBSCRIBE)
        response.StatusCode = StatusCode::ERR;
    else if (id == m_refused)
    {
        response.StatusCode = StatusCode::ERR;
        ++m_refusals;
    }
    else if (const auto poi = m_pois.find(id); poi == m_pois.end())
    {
        response.StatusCode = StatusCode::ERR_POI_DATA_NOT_FOUND;
        ++m_refusals;
    }
    else
    {
        response.StatusCode = StatusCode::SUCCESS;
        // The whole current object is copied, so a new subscriber starts from every change made so
        // far.
        response.PoiObject = poi->second;
        ++m_subscriptions[id];
        m_subscribed.insert(id);
    }
    reply = response.ToByteArray();
    return kRpcSuccess;
}

} // namespace Ruvadi::Plugin::FakeGame
