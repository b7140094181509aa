#pragma once
// The fake game server's answer to a heroic choice's resolve (400, RESOLVE_HEROIC_ENCOUNTER), deciding as the server
// does: the encounter must name a heroic choice, the choice index must be one of its options, the option's whole
// cost must be held, and an encounter (its template and the spawn it came from) resolves once. Otherwise it debits
// the cost, grants the option's reward box and answers its results. Each call leaves its line
// ("fake game: RESOLVE_HEROIC_ENCOUNTER {encounter} -> {status}"); by script the next call answers a refusal or fails
// in transport. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.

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

class FakeHeroicChoiceHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kResolveHeroicEncounter = 400;

    // Reads the encounters, heroic choices, options, cost and reward boxes of data; the vault is the server's
    // world's. server must outlive the handlers (it owns them).
    static std::shared_ptr<FakeHeroicChoiceHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The next resolve answers status, changing nothing.
    void ScriptStatus(Protos::StatusCode status) { ScriptableHandlers::ScriptStatus(kResolveHeroicEncounter, status); }
    // The next resolve fails in transport: no reply, nothing changes.
    void ScriptTransportFailure() { ScriptableHandlers::ScriptTransportFailure(kResolveHeroicEncounter); }

    explicit FakeHeroicChoiceHandlers(FakeGameServer& server);

private:
    struct Option
    {
        std::vector<std::pair<std::string, std::int32_t>> Cost; // vault item and count
        std::string RewardBox;
    };

    [[nodiscard]] MutatingAnswer Resolve(std::string_view request);
    [[nodiscard]] MutatingAnswer Answer(const std::string& encounterId, Protos::StatusCode status);

    FakeGameServer& m_server;
    std::shared_ptr<FakeWorld> m_world;
    std::map<std::string, std::string> m_encounterChoices;                            // encounter to heroic choice
    std::map<std::string, std::vector<std::string>> m_choiceOptions;                  // heroic choice to options
    std::map<std::string, Option> m_options;                                          // option by name
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> m_costs; // cost box to its items
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> m_boxes; // reward box to vault items
    std::set<std::pair<std::string, std::string>> m_resolved; // encounter and spawn resolved once
};

} // namespace Ruvadi::Plugin::FakeGame
