#pragma once
// The game server's answer to the POI subscription call (106) behind our plug-in stand-in, for the POIs of the
// fake's map world: a subscription is answered SUCCESS with the POI's current live object (its state in the
// reality "Prime"), an unsubscription SUCCESS. The live objects are the server's state of its POIs: the POI
// interactions change them (UpdatePoiObject) and every later answer and push carries the change. A faction base
// starts at level 1 with full health (1000, updated when the server was made), held by its static record's
// defenders, with three rooms on its defending floor and two on its attacking floor (their encounters are named
// "{poiId}-defending" and "{poiId}-attacking", their cost "FactionBaseRoom"); a construction site started ten
// minutes before, at level 2, its first faction choice having contributed 120 and its second 30. By script, the
// subscriptions of one POI are refused, the next call fails in transport, or calls go unanswered (they time out on
// every attempt, so the client's call ends without a reply and the server never sees it). The server counts the
// subscriptions it answered per POI, so tests and runs can read the rate. Installed through the stand-in's control
// export; the stand-in calls the answer on the thread that sends the RPC while tests read from others, so it locks. A
// body that does not parse is refused with an action error.
//
//     FakePoiSubscriptionServer subscriptions(control, world);
//     subscriptions.Install();
//     ... subscriptions.Subscriptions("base-50") ...

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

class FakeMapWorld;

class FakePoiSubscriptionServer
{
public:
    static constexpr std::int32_t kPoiSubscribeUpdate = 106;
    // The reality the live objects hold their state under: the starting reality of the fixtures.
    static constexpr const char* kRealityId = "Prime";

    // The live level and health of a faction base when the server is made.
    static constexpr std::int32_t kBaseLevel = 1;
    static constexpr std::int32_t kBaseHealth = 1000;
    // A construction site: its level, what its two factions contributed (150 in all: level 2 of the fixtures'
    // contribution curve) and how long before the server was made its bonus period started.
    static constexpr std::int32_t kSiteLevel = 2;
    static constexpr std::uint32_t kFirstFactionContribution = 120;
    static constexpr std::uint32_t kSecondFactionContribution = 30;
    static constexpr std::uint64_t kSiteStartedAgoMs = 10 * 60 * 1000;

    // Knows the POIs among the world's entities as they are now (the world does not change its entities); the
    // live objects are made as of nowMs (ms since 1970).
    FakePoiSubscriptionServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                              const FakeMapWorld& world, std::uint64_t nowMs = NowMs());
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

    // The system clock in ms since 1970: the server's now.
    [[nodiscard]] static std::uint64_t NowMs();
    // Counts the live objects' times from nowMs instead of the now they were made with: every time stamp moves by
    // the difference, so their ages stay (a run gives the client's clock, which need not be the system's).
    void MoveClockTo(std::uint64_t nowMs);

    // The live object a subscription of the POI is answered with now; none for an id that is not a POI of the
    // world.
    [[nodiscard]] std::optional<Protos::PoiObjectProto> PoiObject(const std::string& poiId) const;
    // Changes the POI's live object at once: change gets a copy and returns whether to keep it. The kept object,
    // or none when the id is not a POI of the world or change kept nothing.
    std::optional<Protos::PoiObjectProto> UpdatePoiObject(const std::string& poiId,
                                                          const std::function<bool(Protos::PoiObjectProto&)>& change);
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
    mutable std::mutex m_lock;
    std::map<std::string, Protos::PoiObjectProto> m_pois; // by POI id; the POIs are fixed at construction
    std::uint64_t m_nowMs = 0;                            // the now the live objects' times count from
    std::string m_refused;
    bool m_failNext = false;
    std::map<std::string, std::int32_t> m_subscriptions;
    std::map<std::string, std::int32_t> m_unsubscriptions;
    std::set<std::string> m_subscribed;
    std::int32_t m_refusals = 0;
    std::int32_t m_refusedCalls = 0;
    bool m_installed = false;
};

} // namespace Ruvadi::Plugin::FakeGame
