#pragma once
// The fake game server's answer to the device-side map entities' poll (GET_LOCAL_MAP_OBJECTS, 95): success, with
// the player's three LocalMapEntity records in the reply's delta, as the server hands them out:
//     "local-poi"       a static POI (template "LocalPoi") 70 m north-east of the stand-in's starting fix;
//     "local-spawn"     a following encounter spawn (template "LocalSpawn": respawn radii 110 and 120 m, so it is
//                       never the nearest entity and stays clear of what the map's top view reads);
//     "local-upgrades"  a static upgrades box (template "LocalUpgrades") 50 m south-west, expiring one minute after
//                       the handlers were installed.
// The templates are in data/MapTemplates.txtpb. By script the next call fails with a status, changing nothing, or
// calls go unanswered (they time out on every attempt). Installed on a FakeGameServer by Install; called on the
// plug-in's thread, so it locks.

#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeLocalMapHandlers
{
public:
    static constexpr std::int32_t kGetLocalMapObjects = 95;
    static constexpr std::string_view kPoiId = "local-poi";
    static constexpr std::string_view kSpawnId = "local-spawn";
    static constexpr std::string_view kUpgradesId = "local-upgrades";
    // Metres and degrees clockwise from north, from the stand-in's starting fix.
    static constexpr double kPoiDistanceM = 70.0;
    static constexpr double kPoiBearingDeg = 45.0;
    static constexpr double kUpgradesDistanceM = 50.0;
    static constexpr double kUpgradesBearingDeg = 225.0;
    static constexpr std::int64_t kUpgradesLifeMillis = 60'000;

    // Answers the code on server, which must outlive the handlers (it owns them).
    static std::shared_ptr<FakeLocalMapHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The server's clock, Unix milliseconds (the system clock unless set); the box's expiry is counted from the
    // clock's reading when it is set, or from the install.
    void SetClock(std::function<std::int64_t()> nowMillis);
    // The next call answers status, changing nothing.
    void ScriptStatus(Protos::StatusCode status);
    // While unanswered, every call times out and changes nothing; false answers again.
    void SetUnanswered(bool unanswered);

    // The calls the server has answered, scripted failures included (unanswered ones never reach it).
    [[nodiscard]] std::int32_t Answered() const;
    // The records a successful answer carries (serialized RuvadiInventoryItemProto).
    [[nodiscard]] std::vector<std::string> Records() const;

    explicit FakeLocalMapHandlers(FakeGameServer& server);

private:
    [[nodiscard]] MutatingAnswer Handle(std::string_view request);
    [[nodiscard]] std::vector<std::string> RecordsLocked() const;

    FakeGameServer& m_server;
    mutable std::mutex m_lock;
    std::function<std::int64_t()> m_now;
    std::int64_t m_startMillis = 0;
    std::int32_t m_answered = 0;
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
