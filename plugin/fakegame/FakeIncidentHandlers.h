#pragma once
// The fake game server's answer to an incident's resolve (50, RESOLVE_INCIDENT), deciding as the server does: the
// spawn must be one of the player's incident spawns (the fake world's) not resolved before and name an incident
// template, the hero must be unlocked and not away, the consumables must be held in their counts, and the stars
// must be 0 to 3. Otherwise it debits the consumables, grants the box that the incident's reward table gives for
// the stars (1 STANDARD, 2 BONUS_1, 3 BONUS_2; 0 grants nothing) and answers its results. Each call leaves its line
// ("fake game: RESOLVE_INCIDENT {spawn} -> {status}"); by script the next call answers a refusal or fails in
// transport. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.
//
//     game.Incidents().ScriptStatus(StatusCode::ERR);   // the next resolve is refused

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

class FakeIncidentHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kResolveIncident = 50;

    // Reads the incidents, reward tables and reward boxes of data; the heroes and the vault are the server's world's,
    // read at each resolve. server must outlive the handlers (it owns them).
    static std::shared_ptr<FakeIncidentHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The next resolve answers status, changing nothing.
    void ScriptStatus(Protos::StatusCode status) { ScriptableHandlers::ScriptStatus(kResolveIncident, status); }
    // The next resolve fails in transport: no reply, nothing changes.
    void ScriptTransportFailure() { ScriptableHandlers::ScriptTransportFailure(kResolveIncident); }

    explicit FakeIncidentHandlers(FakeGameServer& server);

private:
    using Items = std::vector<std::pair<std::string, std::int32_t>>; // vault item and quantity

    [[nodiscard]] MutatingAnswer Resolve(std::string_view request);
    [[nodiscard]] MutatingAnswer Answer(const std::string& spawnId, Protos::StatusCode status);

    FakeGameServer& m_server;
    std::shared_ptr<FakeWorld> m_world;
    std::set<std::string> m_spawns;                                      // the player's incident spawns
    std::map<std::string, std::string> m_incidentTables;                 // incident name to its reward table
    std::map<std::string, std::map<std::int32_t, std::string>> m_tables; // reward table to box by success level
    std::map<std::string, Items> m_boxes;                                // reward box to its vault items
    std::set<std::string> m_resolved;                                    // spawns resolved once
};

} // namespace Ruvadi::Plugin::FakeGame
