#pragma once
// The fake game server's answers to the daily missions: the update (240) that resets each slot whose reset time has
// passed (the slot starts afresh: not waiting, no refreshes, its away mission not started, the complete-all count at
// 0) and moves its tracker to the next UTC midnight; the refresh of a slot (241) within its allowance, paying its
// cost box; the resolve (242) of a finished slot (its quest's task done, its away mission's time passed, the
// complete-all count reached), which grants the slot's reward box, frees the heroes, counts the slot for the
// complete-all slot and leaves it waiting for its reset; the start (243) of a slot's away mission with the heroes it
// asks for (unlocked, not the avatar, not away or busy, each once), paying their charge cost in "Charge", which
// marks them away and sets the mission's ExpireTime. A consumption (300) whose context "id" names an away mission
// it holds, of an item whose effect shortens away missions, pays the item and moves ExpireTime that many seconds
// earlier; every other consumption goes to the handler installed before. Each call leaves the line
// "fake game: {METHOD} {id} -> {status}"; by script the next call of a code answers a status or fails in
// transport. The away missions' pictures are addresses on the fake web side. Called on the plug-in's thread, so it
// locks.

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeMissionHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kUpdateSlots = 240;
    static constexpr std::int32_t kRefreshSlot = 241;
    static constexpr std::int32_t kResolveSlot = 242;
    static constexpr std::int32_t kStartSlot = 243;
    static constexpr std::int32_t kConsumeItems = 300;
    static constexpr const char* kChargeItem = "Charge";
    static constexpr std::int64_t kDayMs = 86'400'000;

    using NowFn = std::function<std::int64_t()>;

    // Reads the slot, away mission, cost box, reward box, task, vault item, hero and curve templates in data, and
    // answers the codes on server (which must outlive the handlers) over the slot, away mission, quest, hero and
    // vault records of its world; the consumption's other cases go to the handler server held for 300 before. now gives
    // Unix milliseconds (the wall clock unless a test sets one).
    static std::shared_ptr<FakeMissionHandlers> Install(FakeGameServer& server, const FakeGameData& data,
                                                        NowFn now = {});

    // The clock the missions' times count in (the client's, in the app's runs).
    void SetClock(NowFn now);

    // The record the server holds now (serialized RuvadiInventoryItemProto), empty when it holds none.
    [[nodiscard]] std::string SlotRecord(const std::string& slotId) const;
    [[nodiscard]] std::string AwayRecord(const std::string& awayId) const;

    explicit FakeMissionHandlers(FakeGameServer& server) : m_server(server) {}

private:
    struct Slot
    {
        std::int32_t RefreshAllowance = 0;
        std::string CostBox;
        std::string RewardBox;
        bool CompleteAll = false;
    };
    struct Mission
    {
        std::int32_t Duration = 0;
        std::int32_t Heroes = 0;
    };
    using Lines = std::vector<std::pair<std::string, std::int32_t>>;

    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Update();
    [[nodiscard]] MutatingAnswer Refresh(std::string_view request);
    [[nodiscard]] MutatingAnswer Resolve(std::string_view request);
    [[nodiscard]] MutatingAnswer Start(std::string_view request);
    [[nodiscard]] MutatingAnswer Consume(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Answer(std::int32_t code, std::string_view id, Protos::StatusCode status,
                                        std::vector<std::string> changed = {});
    [[nodiscard]] std::string AwayIdOf(const std::string& slotId) const;
    [[nodiscard]] bool Finished(const std::string& slotId) const;
    [[nodiscard]] std::int32_t ChargeCost(const std::string& hero) const;
    // The hero's record as the world now holds it, or none.
    [[nodiscard]] std::optional<Protos::Inventory::RuvadiInventoryItemProto> HeroRecord(const std::string& hero) const;
    // The world's slot records, in slot id order.
    [[nodiscard]] std::vector<Protos::Inventory::RuvadiInventoryItemProto> Slots() const;
    [[nodiscard]] std::string PictureOf(const std::string& missionId) const;
    // Puts a changed record in the world and lists it; a vault record AddToVault answered is listed only.
    void Keep(std::vector<std::string>& changed, const Protos::Inventory::RuvadiInventoryItemProto& record);
    void Keep(std::vector<std::string>& changed, std::string vaultRecord);

    FakeGameServer& m_server;
    NowFn m_now;
    FakeGameServer::MutatingHandler m_previousConsume;
    std::map<std::string, Slot> m_slots;                 // by template id without its prefix
    std::map<std::string, Mission> m_missions;           // by template id without its prefix
    std::map<std::string, Lines> m_costBoxes;            // by template id without its prefix
    std::map<std::string, Lines> m_rewardBoxes;          // vault items only
    std::map<std::string, std::int32_t> m_thresholds;    // task id to its threshold
    std::map<std::string, std::int32_t> m_timeDecreases; // vault item id to seconds
    std::map<std::string, std::string> m_chargeScales;   // hero to its charge-scale curve id
    std::map<std::string, Lines> m_curveTables;          // curve id to (in, out) rows
};

} // namespace Ruvadi::Plugin::FakeGame
