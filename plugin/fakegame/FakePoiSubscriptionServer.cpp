#include "plugin/fakegame/FakePoiSubscriptionServer.h"

#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "plugin/fakegame/WireShape.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/inventory/PlexoEntity.msg.h"

#include <utility>

namespace Ruvadi::FakeGame
{
namespace
{

namespace Native = Corvane::Platform::Mirrin::Native;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Protos::StatusCode;
using Protos::Websocket::POISubscribeOperation;
using Protos::Websocket::PoiSubscribeRequestProto;
using Protos::Websocket::PoiSubscribeResponseProto;

constexpr auto kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr auto kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
constexpr auto kRpcServerError = static_cast<std::int32_t>(RpcStatus::ServerError);
// The level and health every live base starts the run with.
constexpr std::int32_t kBaseLevel = 1;
constexpr std::int32_t kBaseHealth = 1000;

// The live state of a POI as the server keeps it: a faction base held by the static record's defenders, or a
// construction site not yet started.
Protos::PoiObjectProto LiveObjectOf(const Protos::ClientStaticMapObjectProto& poi)
{
    Protos::PoiObjectProto live;
    live.Id = poi.Id;
    auto& data = live.PoiDataPerReality[FakePoiSubscriptionServer::kRealityId];
    data.Level = kBaseLevel;
    if (poi.PoiTypeCase() == Protos::ClientStaticMapObjectProto::PoiTypeOneofCase::FactionBase)
    {
        auto& base = data.MutableFactionBase();
        base.DefendingFaction = poi.FactionBase().RefFacDefendingFactionProto;
        base.AttackingFaction = poi.FactionBase().RefFacAttackingFactionProto;
        base.Health = kBaseHealth;
    }
    else
    {
        (void)data.MutableConstructionSite();
    }
    return live;
}

} // namespace

FakePoiSubscriptionServer::FakePoiSubscriptionServer(const Native::KestroFakeControl& control,
                                                     const FakeMapWorld& world)
    : m_control(control)
{
    for (const auto& entity : world.Entities())
    {
        if (entity.What != FakeMapWorld::Kind::StaticMapObject)
            continue;
        const auto wrapped = Protos::PlexoMapEntity::ParseFrom(entity.Payload);
        if (wrapped && wrapped->EntityCase() == Protos::PlexoMapEntity::EntityOneofCase::Poi)
            m_pois.emplace(entity.Id, LiveObjectOf(wrapped->Poi()));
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
    m_control.SetRpcHandler(kPoiSubscribeUpdate, &FakePoiSubscriptionServer::Answer, this);
    m_installed = true;
}

void FakePoiSubscriptionServer::RefusePoi(std::string poiId)
{
    std::lock_guard lock(m_lock);
    m_refused = std::move(poiId);
}

void FakePoiSubscriptionServer::FailNextCall()
{
    std::lock_guard lock(m_lock);
    m_failNext = true;
}

void FakePoiSubscriptionServer::SetUnanswered(bool unanswered)
{
    // More time-outs than the plug-in retries: every attempt of the call is lost.
    constexpr std::int32_t kLostAttempts = 4;
    constexpr std::int32_t kNoStatus = 0;
    m_control.SetRpcFault(kPoiSubscribeUpdate, kNoStatus, unanswered ? kLostAttempts : 0, 0);
}

const Protos::PoiObjectProto* FakePoiSubscriptionServer::PoiObject(const std::string& poiId) const
{
    const auto found = m_pois.find(poiId);
    return found != m_pois.end() ? &found->second : nullptr;
}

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

std::int32_t FakePoiSubscriptionServer::Refusals() const
{
    std::lock_guard lock(m_lock);
    return m_refusals;
}

std::int32_t FakePoiSubscriptionServer::RefusedCalls() const
{
    std::lock_guard lock(m_lock);
    return m_refusedCalls;
}

std::int32_t FakePoiSubscriptionServer::Answer(void* user, std::int32_t /*method*/, const std::uint8_t* body,
                                               std::int32_t size, Native::KestroFakeWriteFn write, void* writeContext)
{
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            { return static_cast<FakePoiSubscriptionServer*>(user)->Answer(request, reply); });
}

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
        response.PoiObject = poi->second;
        ++m_subscriptions[id];
        m_subscribed.insert(id);
    }
    reply = response.ToByteArray();
    return kRpcSuccess;
}

} // namespace Ruvadi::FakeGame
