#pragma once
// The fake game server's answers to a rift rescue run, deciding as the server does. PLAYER_SHOT (171): the shot must
// be a known shot configuration ("RRSC_default_shot", free, or one of the shot configuration templates at the tier
// the player holds) whose charge cost the player holds in "Charge"; it debits the cost. RESOLVE_RIFTRESCUE (170): the
// run must be of a rift rescue the player started (the spawn's encounter reads that rift rescue), its result 0 to 3,
// and a run resolves once; 1 star or more answers STANDARD with the rift rescue reward box, 0 answers FAILURE. Each
// call leaves its line ("fake game: {METHOD} {id} -> {status}"); by script the next call of a method answers a
// refusal or fails in transport. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it
// locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
class FakeWorld;
struct FakeGameData;
struct MutatingAnswer;

class FakeRiftRescueHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kResolveRiftRescue = 170;
    static constexpr std::int32_t kPlayerShot = 171;
    static constexpr std::string_view kDefaultShot = "RRSC_default_shot";
    static constexpr std::string_view kChargeItem = "Charge";
    static constexpr std::string_view kRewardBox = "RiftRescueReward";

    // Reads the shot configurations, the player's shot items, the rift rescues, the spawns' encounters and the
    // reward box of data; the vault is the server's world's. server must outlive the handlers (it owns them).
    static std::shared_ptr<FakeRiftRescueHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    explicit FakeRiftRescueHandlers(FakeGameServer& server);

private:
    [[nodiscard]] MutatingAnswer Shot(std::string_view request);
    [[nodiscard]] MutatingAnswer Resolve(std::string_view request);
    // Whether this call of code is scripted to fail in transport (its line is left).
    [[nodiscard]] bool FailsInTransport(std::int32_t code, std::string_view method, const std::string& id);

    FakeGameServer& m_server;
    std::shared_ptr<FakeWorld> m_world;
    std::map<std::string, std::int32_t, std::less<>> m_shotCosts;   // shot configuration (name and id) to its cost
    std::set<std::string, std::less<>> m_riftRescues;               // rift rescue names
    std::map<std::string, std::string, std::less<>> m_spawnRescues; // spawn (encounter name) to its rift rescue
    std::vector<std::pair<std::string, std::int32_t>> m_reward;     // the reward box's vault items
    std::set<std::string> m_resolved;                               // spawn or rift rescue resolved once
};

} // namespace Ruvadi::Plugin::FakeGame
