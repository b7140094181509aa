#pragma once
// Which POIs the server keeps sending live updates for. A POI shown on the map asks for a deferred subscription
// while it is shown; the deferred ones are refreshed one at a time, one every 2 s, round and round, and
// unsubscriptions leave at the same pace from a queue. A screen that needs a POI's state now asks for an immediate
// subscription, whose reply carries the POI's current object. Installed at boot as Singleton<IPoiSubscriptionManager>;
// main thread only.
//
//     auto& subscriptions = Singleton<IPoiSubscriptionManager>::Require();
//     subscriptions.SubscribeToPoiDeferred(poiId);                      // while the POI is on the map
//     subscriptions.UnsubscribeFromPoi(poiId);                          // when it leaves
//     subscriptions.SubscribeToPoiImmediate(poiId, [](const PoiObjectProto& poi) { ... }, [] { ... });

#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::Map
{

// A developer hook: what the app's road prints of the subscriptions. Called on the main thread for every answer
// (a reply or a failed call); a null observer (the default) is never called.
class IPoiSubscriptionRoadObserver
{
public:
    virtual ~IPoiSubscriptionRoadObserver() = default;
    // status: the reply's status name, or the name of the transport failure.
    virtual void OnPoiSubscriptionAnswered(std::string_view poiId, Protos::Websocket::POISubscribeOperation operation,
                                           std::string_view status) = 0;
};

// How much the manager has sent since it was made.
struct PoiSubscriptionCounts
{
    std::int64_t sent = 0;    // subscriptions sent, both forms
    std::size_t pois = 0;     // distinct POIs those were for
    std::int64_t unsent = 0;  // unsubscriptions sent
    double gameSeconds = 0.0; // frame time the manager has seen
};

class IPoiSubscriptionManager
{
public:
    using SuccessCallback = std::function<void(const Protos::PoiObjectProto&)>;
    using FailureCallback = std::function<void()>;

    virtual ~IPoiSubscriptionManager() = default;

    // Sends a subscription now. onSuccess gets the POI's object from a successful reply; onFailure is called once
    // for a refusal, a failed call or a request that could not be sent. Either may be empty.
    virtual void SubscribeToPoiImmediate(const std::string& poiId, SuccessCallback onSuccess,
                                         FailureCallback onFailure) = 0;
    // Puts the POI in the refresh cycle (again, if it is there already).
    virtual void SubscribeToPoiDeferred(const std::string& poiId) = 0;
    // Takes every entry of the POI out of the cycle and queues one unsubscription.
    virtual void UnsubscribeFromPoi(const std::string& poiId) = 0;

    [[nodiscard]] virtual PoiSubscriptionCounts Counts() const = 0;
    virtual void SetRoadObserver(IPoiSubscriptionRoadObserver* observer) = 0;
};

} // namespace Ruvadi::Map
