#pragma once
// The fake game server's slot store: UPDATE_STORE_SLOTS (250) and PURCHASE_STORE_SLOT (251) over the store templates
// of the fixture. The first refresh makes the new player's "PLAYER_STORE_SLOTS" record: one location per store
// location template (in template id order), each slot holding its pool's first item, a location with a reset interval
// tracking the next UTC midnight; a refresh after that midnight starts the purchase counts again. A purchase is
// checked before anything changes: the location and the slot held by the player (ERR_SHOP_INVALID_LOCATION,
// ERR_SHOP_INVALID_SLOT), a quantity of at least 1 (ERR_INVALID_QUANTITY), the purchase count plus the quantity within
// the pool entry's limit (ERR_SHOP_PURCHASE_LIMIT_REACHED), the cost times the quantity held
// (ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX); then the cost is debited from the server's world's vault, the reward box's
// vault items granted times the quantity and the purchase counted. Every answer prints
//
//     fake game: {METHOD} {location}/{slot} x{n} -> {status}
//
// (a refresh prints "-/-" and its quantity 0). A scripted status makes the next call of a code fail, changing nothing.
// Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeStoreSlotHandlers
{
public:
    using NowFn = std::function<std::int64_t()>;

    static constexpr std::int32_t kUpdateStoreSlots = 250;
    static constexpr std::int32_t kPurchaseStoreSlot = 251;
    static constexpr const char* kRecordId = "PLAYER_STORE_SLOTS";

    // Registers the two codes on server (which owns the handlers) over the store templates of data.
    static std::shared_ptr<FakeStoreSlotHandlers> Install(FakeGameServer& server, const FakeGameData& data);
    // The handlers over the templates of data, registered nowhere; now: Unix milliseconds (the wall clock if empty).
    static std::shared_ptr<FakeStoreSlotHandlers> Make(const FakeGameData& data, std::shared_ptr<FakeWorld> world,
                                                       NowFn now = {});

    FakeStoreSlotHandlers(std::shared_ptr<FakeWorld> world, NowFn now);

    // The clock the reset times count in (the client's, in the app's runs).
    void SetClock(NowFn now);
    // The next call of code answers status, changing nothing.
    void ScriptStatus(std::int32_t code, Protos::StatusCode status);
    // The player's record now; none before the first refresh.
    [[nodiscard]] std::optional<Protos::Inventory::PlayerStoreSlots> Record();

    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);

private:
    struct Offer
    {
        std::string CostBox;
        std::string RewardBox;
    };
    struct Location
    {
        std::vector<std::string> Slots;
        bool Resets = false;
    };

    [[nodiscard]] MutatingAnswer Refresh();
    [[nodiscard]] MutatingAnswer Purchase(std::string_view request);
    // Puts the record in the world and answers it as a reply's delta carries it.
    std::string Keep(Protos::Inventory::PlayerStoreSlots record);
    [[nodiscard]] std::int64_t NextMidnight() const;

    std::mutex m_lock;
    std::shared_ptr<FakeWorld> m_world;
    NowFn m_now;
    std::map<std::string, Location> m_locations;    // location id to its slot ids, in id order
    std::map<std::string, std::string> m_slotPools; // slot id to pool id
    std::map<std::string, std::vector<std::pair<std::string, std::uint32_t>>> m_pools; // pool to items and limits
    std::map<std::string, Offer> m_items; // store item id to its cost and reward boxes
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> m_costBoxes;   // id to items and counts
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> m_rewardBoxes; // id to vault items
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
