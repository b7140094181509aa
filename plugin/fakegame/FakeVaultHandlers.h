#pragma once
// The fake game server's answers to the vault screens' calls: DISCARD_VAULT_ITEM (220) and PURCHASE_VAULT_EXPANSION
// (221). Each checks before it changes anything: a discard of more than is held, of 0 or fewer, of an item the
// templates do not know or of one that cannot be discarded is refused with its status; an expansion without a next
// step in the vault type's schedule, or whose cost is not held, likewise. A success answers with the changed vault
// records (the item's quantity; the cost items' and the vault's expanded slots and purchases). Every answer prints
//
//     fake game: {METHOD} {item} x{n} -> {status}
//
// (the vault type and x1 for an expansion). A scripted status makes the next call of a code fail, changing nothing.
// The item quantities and the vaults' expansions are the records of the server's world, which every handler family
// changes. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/inventory/PlayerVault.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeVaultHandlers
{
public:
    static constexpr std::int32_t kDiscardVaultItem = 220;
    static constexpr std::int32_t kPurchaseVaultExpansion = 221;

    // Reads the templates of data and answers the two codes on server, over the records of its world; server
    // must outlive the handlers (it owns them).
    static std::shared_ptr<FakeVaultHandlers> Install(FakeGameServer& server, const FakeGameData& data);
    // The handlers over the templates of data and the world's records, registered nowhere (Install registers them).
    static std::shared_ptr<FakeVaultHandlers> Make(const FakeGameData& data, std::shared_ptr<FakeWorld> world);

    explicit FakeVaultHandlers(std::shared_ptr<FakeWorld> world) : m_world(std::move(world)) {}

    // The next call of code answers status, changing nothing.
    void ScriptStatus(std::int32_t code, Protos::StatusCode status);
    // The expansions bought of a vault type so far.
    [[nodiscard]] std::int32_t TimesExpanded(const std::string& vaultTypeId);

    // The answer to one call (what Install registers): the request bytes of code to the answer.
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);

private:
    struct Step
    {
        std::int32_t Purchases = 0;
        std::string SlotsBox;
        std::string CostBox;
    };

    [[nodiscard]] MutatingAnswer Discard(std::string_view request);
    [[nodiscard]] MutatingAnswer Expand(std::string_view request);

    std::mutex m_lock;
    std::shared_ptr<FakeWorld> m_world;
    std::map<std::string, bool> m_discardable;                   // vault item id to may-be-discarded
    std::map<std::string, std::vector<std::string>> m_schedules; // vault type to its expansion step ids
    std::map<std::string, Step> m_steps;                         // step id to the step
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> m_costBoxes; // id to items and counts
    std::map<std::string, std::map<std::string, std::int32_t>> m_slotBoxes; // box id to vault type and slots added
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
