#pragma once
// The fake game server's answers to the economy's openings: a briefcase (OPEN_BRIEFCASE 255: the briefcases and each
// cost box item held for the quantity, then the briefcases and their keys spent and the briefcase's reward box
// granted once per briefcase) and a beacon (TRIGGER_BEACON 305: the beacon held, then spent and its reward box
// granted). Each checks before it changes anything: a refusal answers its status and changes nothing. The quantities
// live in the server's world's vault. By script the next call of a code is refused with a status, or fails in
// transport. Every answer prints "fake game: {METHOD} {item} x{n} -> {status}". Installed on a FakeGameServer by
// Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <cstdint>
#include <map>
#include <memory>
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

class FakeEconomyHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kOpenBriefcase = 255;
    static constexpr std::int32_t kTriggerBeacon = 305;

    // Reads the briefcases, beacons and reward boxes of data's templates and answers the two codes on server, whose
    // world holds the quantities; server must outlive the handlers (it owns them).
    static std::shared_ptr<FakeEconomyHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    explicit FakeEconomyHandlers(std::shared_ptr<FakeWorld> world) : m_world(std::move(world)) {}

private:
    // A vault item and its quantity.
    using Amounts = std::vector<std::pair<std::string, std::int32_t>>;
    struct Briefcase
    {
        std::string CostBox; // cost box template id; empty: free
        Amounts Cost;        // per briefcase, from the cost box
        std::string Reward;  // reward box id
    };

    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer OpenBriefcase(std::string_view request);
    [[nodiscard]] MutatingAnswer TriggerBeacon(std::string_view request);
    // Spends spent, grants the box times times and answers the changed records and the awarded items.
    [[nodiscard]] std::pair<std::vector<std::string>, Protos::Rpc::RewardBoxResultsProto>
    Apply(const Amounts& spent, const std::string& boxId, std::int32_t times);

    std::shared_ptr<FakeWorld> m_world;
    std::map<std::string, Briefcase> m_briefcases; // vault item id to its cost and reward
    std::map<std::string, std::string> m_beacons;  // vault item id to its reward box id
    std::map<std::string, Amounts> m_rewardBoxes;  // reward box id to the vault items it grants
};

} // namespace Ruvadi::Plugin::FakeGame
