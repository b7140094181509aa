/*
 * Reads the roster and inventory managers and logs one line of figures per hero, or a single error
 * when either manager is absent.
 */
#include "roads/combat/RosterDump.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRosterManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

namespace Ruvadi::App
{

void RosterDump::Print()
{
    const auto* roster = Core::Singleton<State::IRosterManager>::Get();       // absence is logged below
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // as the roster
    if (roster == nullptr || inventory == nullptr)
    {
        AppLog().Error("roster dump: no roster manager or inventory");
        return;
    }
    // The figures are fetched hero by hero while printing, so an exception from one of the getters
    // ends the loop at that hero; the handler keeps a std::exception from reaching the caller.
    try
    {
        const auto unlocked = roster->GetUnlockedCharacterKeysSet(false);
        for (const auto& key : roster->GetRosterSortedByUnlocked())
        {
            // Shards are an inventory item, not roster data: for a hero key "X" the item is
            // "Shard_X". A hero without that item is printed with 0 shards.
            const auto* shards = inventory->Get<Protos::Inventory::PlayerVaultItem>("Shard_" + key);
            // The sorted list gives keys alone and does not mark where the locked heroes begin, so
            // each key is looked up in the unlocked keys fetched before the loop.
            const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), key) != unlocked.end();
            AppLog().Info("hero {0}: {1}, level {2}, rank {3}, shards {4}, next {5}, health {6}, shield {7}, "
                          "attack {8}, defense {9}",
                          key, isUnlocked ? "unlocked" : "locked", roster->GetPlayerCharacterLevel(key, nullptr),
                          roster->GetPlayerCharacterRank(key, nullptr), shards != nullptr ? shards->Quantity : 0,
                          roster->GetCharacterLevelShardRequirement(key),
                          roster->GetCharacterTotalHealth(key, nullptr, 0, std::nullopt),
                          roster->GetCharacterTotalShield(key, nullptr, 0, std::nullopt),
                          roster->GetCharacterAttackValue(key, nullptr, 0, std::nullopt),
                          roster->GetCharacterDefenseValue(key, nullptr, 0, std::nullopt));
        }
    }
    catch (const std::exception& e)
    {
        // A template the figures need is missing: the lines so far stand, the rest cannot be told.
        AppLog().Error("roster dump stopped: {0}", e.what());
    }
}

} // namespace Ruvadi::App
