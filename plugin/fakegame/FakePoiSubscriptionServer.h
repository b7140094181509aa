#pragma once
// The game server's answer to the POI subscription call (106) behind our plug-in stand-in, for the POIs of the
// fake's map world: a subscription is answered SUCCESS with the POI's current live object (its state in the
// reality "Prime"), an unsubscription SUCCESS. By script, the subscriptions of one POI are refused, the next call
// fails in transport, or calls go unanswered (they time out on every attempt, so the client's call ends without a
// reply and the server never sees it). The server counts the subscriptions it answered per POI, so tests and runs
// can read the rate. Installed through the stand-in's control export; the stand-in calls the answer on the thread
// that sends the RPC while tests read from others, so it locks. A body that does not parse is refused with an
// action error.
//
//     FakePoiSubscriptionServer subscriptions(control, world);
//     subscriptions.Install();
//     ... subscriptions.Subscriptions("base-50") ...

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::FakeGame
{

class FakeMapWorld;

class FakePoiSubscriptionServer
{
public:
    static constexpr std::int32_t kPoiSubscribeUpdate = 106;
    // The reality the live objects hold their state under: the starting reality of the fixtures.
    static constexpr const char* kRealityId = "Prime";

    // Knows the POIs among the world's entities as they are now (the world does not change its entities).
    FakePoiSubscriptionServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                              const FakeMapWorld& world);
    ~FakePoiSubscriptionServer();
    FakePoiSubscriptionServer(const FakePoiSubscriptionServer&) = delete;
    FakePoiSubscriptionServer& operator=(const FakePoiSubscriptionServer&) = delete;

    void Install();

    // From now on every subscription of the POI is refused (ERR), changing nothing; an empty id refuses none.
    void RefusePoi(std::string poiId);
    // The next call fails in transport (a server error for the RPC), changing nothing.
    void FailNextCall();
    // While unanswered, every call times out and changes nothing; false answers again.
    void SetUnanswered(bool unanswered);

    // The live object a subscription of the POI is answered with; none for an id that is not a POI of the world.
    [[nodiscard]] const Protos::PoiObjectProto* PoiObject(const std::string& poiId) const;
    // Subscriptions answered SUCCESS for the POI.
    [[nodiscard]] std::int32_t Subscriptions(const std::string& poiId) const;
    // Subscriptions answered SUCCESS for every POI.
    [[nodiscard]] std::int32_t Subscriptions() const;
    [[nodiscard]] std::int32_t Unsubscriptions(const std::string& poiId) const;
    // Whether the POI's last answered call subscribed it.
    [[nodiscard]] bool IsSubscribed(const std::string& poiId) const;
    // Subscriptions refused by script or because the id names no POI.
    [[nodiscard]] std::int32_t Refusals() const;
    // Calls refused because their body did not parse as the request.
    [[nodiscard]] std::int32_t RefusedCalls() const;

private:
    static std::int32_t Answer(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    [[nodiscard]] std::int32_t Answer(std::string_view body, std::string& reply);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    std::map<std::string, Protos::PoiObjectProto> m_pois; // by POI id; fixed at construction
    mutable std::mutex m_lock;
    std::string m_refused;
    bool m_failNext = false;
    std::map<std::string, std::int32_t> m_subscriptions;
    std::map<std::string, std::int32_t> m_unsubscriptions;
    std::set<std::string> m_subscribed;
    std::int32_t m_refusals = 0;
    std::int32_t m_refusedCalls = 0;
    bool m_installed = false;
};

} // namespace Ruvadi::FakeGame
