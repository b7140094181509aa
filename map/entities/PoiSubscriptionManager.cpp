/*
 * Sends POI subscriptions and unsubscriptions to the game server, either at once or paced from two
 * queues by the frame update. A deferred POI stays in its queue and is subscribed again each time
 * its turn comes round, until UnsubscribeFromPoi removes it; an unsubscription is taken out and
 * sent once. Replies and transport errors go first to the observer and then, for a subscription,
 * to the caller's callbacks through a shared pending record. That record outlives the manager if
 * need be, so a late answer still reaches the caller.
 */
#include "map/entities/PoiSubscriptionManager.h"

#include "core/Format.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/UpdateFunc.h"
#include "platform/network/IGameRpc.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ruvadi::Map::Entities
{
namespace
{

using Protos::PoiObjectProto;
using Protos::StatusCode;
using Protos::Websocket::POISubscribeOperation;
using Protos::Websocket::PoiSubscribeRequestProto;
using Protos::Websocket::PoiSubscribeResponseProto;

// What the road prints for a call that the plug-in never answered with a reply.
std::string TransportStatus(const Platform::Network::RpcException& error)
{
    return Corvane::Platform::Mirrin::Rpc::ToString(error.Status);
}

// One subscription in flight: its POI and the caller's callbacks, of which exactly one is called, once.
struct PendingSubscription
{
    std::string PoiId;
    IPoiSubscriptionManager::SuccessCallback OnSuccess;
    IPoiSubscriptionManager::FailureCallback OnFailure;
    bool Done = false;

    void Fail(std::string_view reason)
    {
        if (Done)
            return;
        // Set before the callback runs, so neither a callback that leads back here nor a later
        // answer can report a second outcome.
        Done = true;
        PoiSubscriptionManager::Log().Error("Failed to subscribe to selected POI {0} ({1})", PoiId, reason);
        if (!OnFailure)
            return;
        // An exception from the caller's action is logged and ends here, so it does not pass into
        // the code that delivered the answer.
        try
        {
            OnFailure();
        }
        catch (...)
        {
            PoiSubscriptionManager::Log().Exception(std::current_exception(), "in the failure action of POI {0}",
                                                    PoiId);
        }
    }

    void Succeed(const PoiObjectProto& poi)
    {
        if (Done)
            return;
        Done = true;
        PoiSubscriptionManager::Log().Trace("Subscribing to selected POI {0}", PoiId);
        if (!OnSuccess)
            return;
        try
        {
            OnSuccess(poi);
        }
        catch (...)
        {
            PoiSubscriptionManager::Log().Exception(std::current_exception(), "in the success action of POI {0}",
                                                    PoiId);
        }
    }
};

} // namespace

const Core::LogGroup& PoiSubscriptionManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

PoiSubscriptionManager::PoiSubscriptionManager()
{
    (void)Log();
    // Registers this object by address, so the destructor has to remove the same function and
    // object while the update manager still exists.
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&PoiSubscriptionManager::OnUpdate>(*this));
}

PoiSubscriptionManager::~PoiSubscriptionManager()
{
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&PoiSubscriptionManager::OnUpdate>(*this));
}

void PoiSubscriptionManager::Create()
{
    Core::Singleton<IPoiSubscriptionManager>::Set(std::make_shared<PoiSubscriptionManager>());
}

// Bypasses the queue and its delay: the request goes out within this call and is not repeated
// later. A failure found before sending calls onFailure before this method returns.
void PoiSubscriptionManager::SubscribeToPoiImmediate(const std::string& poiId, SuccessCallback onSuccess,
                                                     FailureCallback onFailure)
{
    Subscribe(poiId, std::move(onSuccess), std::move(onFailure));
}

void PoiSubscriptionManager::SubscribeToPoiDeferred(const std::string& poiId)
{
    if (poiId.empty())
    {
        Log().Error("a deferred subscription without a POI id is skipped");
        return;
    }
    // The entry stays after it is sent, and a POI added twice takes two turns in each round.
    m_subQueue.push_back(poiId);
}

void PoiSubscriptionManager::UnsubscribeFromPoi(const std::string& poiId)
{
    if (poiId.empty())
    {
        Log().Error("an unsubscription without a POI id is skipped");
        return;
    }
    // Removes every copy of the POI, even when an unsubscription already waits, so its repeated
    // subscriptions stop.
    std::erase(m_subQueue, poiId);
    // One unsubscription ends the POI's updates however often it was asked for.
    if (std::find(m_unsubQueue.begin(), m_unsubQueue.end(), poiId) != m_unsubQueue.end())
    {
        Log().Warning("POI {0} already waits to be unsubscribed", poiId);
        return;
    }
    m_unsubQueue.push_back(poiId);
}

PoiSubscriptionCounts PoiSubscriptionManager::Counts() const
{
    // Repeats count in sent but not in pois: three requests for one POI and one for another give
    // sent 4 and pois 2.
    return {.sent = m_sent, .pois = m_sentPois.size(), .unsent = m_unsent, .gameSeconds = m_gameSeconds};
}

// Once per delay, sends at most one queued subscription and one queued unsubscription; the game
// time is added up on every call.
Core::RepeatCall PoiSubscriptionManager::OnUpdate(float deltaTime)
{
    m_gameSeconds += deltaTime;
    m_lastSubTime += deltaTime;
    if (m_lastSubTime < kDelayBetweenSubsSeconds)
        return Core::RepeatCall::Again;
    // Set to zero rather than reduced by the delay, so a long frame causes one round of sending
    // and not several to catch up.
    m_lastSubTime = 0.0f;
    if (!m_subQueue.empty())
    {
        // With three entries and the pointer at 2, removing two leaves a size of 1; since 2 is
        // past the end, the pointer goes back to 0.
        if (m_currSubPtr >= m_subQueue.size())
            m_currSubPtr = 0; // the list shrank below the pointer: start again at the first entry
        // A copy, so the id stays valid even if the queue changes while the request is being sent.
        const std::string poiId = m_subQueue[m_currSubPtr];
        // Moves on before sending, so a POI that fails does not hold up the others. With three
        // entries the pointer runs 0, 1, 2, 0.
        m_currSubPtr = (m_currSubPtr + 1) % m_subQueue.size();
        Subscribe(poiId, {}, {});
    }
    if (!m_unsubQueue.empty())
    {
        const std::string poiId = std::move(m_unsubQueue.front());
        m_unsubQueue.pop_front();
        Unsubscribe(poiId);
    }
    return Core::RepeatCall::Again;
}

void PoiSubscriptionManager::Subscribe(const std::string& poiId, SuccessCallback onSuccess, FailureCallback onFailure)
{
    // Shared by both answer handlers and the early failures below, so whichever comes first
    // settles the outcome for all of them.
    auto pending = std::make_shared<PendingSubscription>(
        PendingSubscription{.PoiId = poiId, .OnSuccess = std::move(onSuccess), .OnFailure = std::move(onFailure)});
    if (poiId.empty())
    {
        pending->Fail("no POI id");
        return;
    }
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // none: a boot without the game's RPC client
    if (rpc == nullptr)
    {
        pending->Fail("no game RPC client");
        return;
    }
    PoiSubscribeRequestProto request;
    request.PoiId = poiId;
    request.Operation = POISubscribeOperation::POI_SUBSCRIBE;
    // Expires with the manager. The handlers check it before they use this, as an answer may
    // arrive after the manager is gone; the pending record is their own and needs no check.
    const std::weak_ptr<int> alive = m_alive;
    const auto sent = rpc->Send<PoiSubscribeResponseProto>(
        request,
        [this, alive, pending](const PoiSubscribeResponseProto& reply)
        {
            const auto status = Protocol::EnumNameOrNumber(reply.StatusCode);
            if (!alive.expired())
                Answered(pending->PoiId, POISubscribeOperation::POI_SUBSCRIBE, status);
            // Success needs more than the status: the reply must carry a POI object, and its id
            // must be the one asked for. The observer has already been given the plain status, so
            // it can see success where the caller gets a failure.
            if (reply.StatusCode != StatusCode::SUCCESS)
                pending->Fail(status);
            else if (!reply.PoiObject)
                pending->Fail("the reply carries no POI object");
            else if (reply.PoiObject->Id != pending->PoiId)
                pending->Fail(Core::Format("the reply carries POI \"{0}\"", reply.PoiObject->Id));
            else
                pending->Succeed(*reply.PoiObject);
        },
        [this, alive, pending](const Platform::Network::RpcException& error)
        {
            const auto status = TransportStatus(error);
            if (!alive.expired())
                Answered(pending->PoiId, POISubscribeOperation::POI_SUBSCRIBE, status);
            pending->Fail(status);
        });
    if (!sent)
    {
        pending->Fail(sent.Error().Message);
        return;
    }
    // Counts requests handed over for sending, whatever the server answers; those that fail
    // earlier have returned above.
    ++m_sent;
    m_sentPois.insert(poiId);
}

// The handlers hold their own copy of the id, because the caller's string is gone by the time an
// answer arrives.
void PoiSubscriptionManager::Unsubscribe(const std::string& poiId)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // none: a boot without the game's RPC client
    if (rpc == nullptr)
    {
        Log().Error("Failed to unsubscribe to POI {0} (no game RPC client)", poiId);
        return;
    }
    PoiSubscribeRequestProto request;
    request.PoiId = poiId;
    request.Operation = POISubscribeOperation::POI_UNSUBSCRIBE;
    const std::weak_ptr<int> alive = m_alive;
    // A failed unsubscription is logged and not retried: the server drops the POI's updates on its own in time.
    const auto sent = rpc->Send<PoiSubscribeResponseProto>(
        request,
        [this, alive, poiId](const PoiSubscribeResponseProto& reply)
        {
            const auto status = Protocol::EnumNameOrNumber(reply.StatusCode);
            if (!alive.expired())
                Answered(poiId, POISubscribeOperation::POI_UNSUBSCRIBE, status);
            if (reply.StatusCode != StatusCode::SUCCESS)
                Log().Error("Failed to unsubscribe to POI {0} ({1})", poiId, status);
        },
        [this, alive, poiId](const Platform::Network::RpcException& error)
        {
            const auto status = TransportStatus(error);
            if (!alive.expired())
                Answered(poiId, POISubscribeOperation::POI_UNSUBSCRIBE, status);
            Log().Error("Failed to unsubscribe to POI {0} ({1})", poiId, status);
        });
    if (!sent)
    {
        Log().Error("Failed to unsubscribe to POI {0} ({1})", poiId, sent.Error().Message);
        return;
    }
    ++m_unsent;
}

void PoiSubscriptionManager::Answered(const std::string& poiId, POISubscribeOperation operation,
                                      std::string_view status) const
{
    if (m_observer == nullptr)
        return;
    // The observer's exception is caught here so that the answer handler goes on and still reports
    // the outcome.
    try
    {
        m_observer->OnPoiSubscriptionAnswered(poiId, operation, status);
    }
    catch (...)
    {
        Log().Exception(std::current_exception(), "in the road observer of POI {0}", poiId);
    }
}

} // namespace Ruvadi::Map::Entities
