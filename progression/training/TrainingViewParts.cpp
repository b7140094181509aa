/*
 * Turns a hero, node and tier index into the tier's template and reads from it what a view shows:
 * the cost box, whether it can be paid and the first reward item. A caller starts with FindTier
 * and must check its result for null, since the other functions take the tier by reference. The
 * managers are looked up on each call, and a missing one gives null or false instead of an error.
 * The memory of the last warning belongs to the caller.
 */
#include "progression/training/TrainingViewParts.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "progression/api/ITrainingManager.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IVaultManager.h"

namespace Ruvadi::Progression::Training
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.training", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

const Protos::Gmt::TrainingNodeTierProto* FindTier(std::string_view characterId, std::string_view nodeId,
                                                   std::int32_t tierIdx, std::string& warnedFor,
                                                   std::string_view component)
{
    const auto* training = Core::Singleton<ITrainingManager>::Get(); // Get: no manager, no tier
    const auto* tier = training != nullptr ? training->GetTrainingNodeTier(characterId, nodeId, tierIdx) : nullptr;
    if (tier != nullptr)
    {
        // Finding a tier clears the memory, so a tier that goes missing again later is logged once
        // more.
        warnedFor.clear();
        return tier;
    }
    // Hero "Vexa", node "NoSuchNode" and tier 0 give the key "Vexa/NoSuchNode/0".
    std::string key(characterId);
    key.append("/").append(nodeId).append("/").append(std::to_string(tierIdx));
    if (warnedFor != key)
        Log().Warning("{0}: no training tier {1}; nothing is shown for it", component, key);
    warnedFor = std::move(key);
    return nullptr;
}

const Protos::Gmt::CostBoxProto* CostBoxOf(const Protos::Gmt::TrainingNodeTierProto& tier)
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no cost box
    return gmt != nullptr && !tier.RefCbpCostBox.empty() ? gmt->TryGet<Protos::Gmt::CostBoxProto>(tier.RefCbpCostBox)
                                                         : nullptr;
}

bool IsAffordable(const Protos::Gmt::TrainingNodeTierProto& tier)
{
    const auto* box = CostBoxOf(tier);
    // Checked before the vault is looked up, so a tier without a price is affordable even when
    // there is no vault.
    if (box == nullptr || box->Items.empty())
        return true;
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: no vault, nothing can be paid
    return vault != nullptr && vault->CanPlayerAffordCost(box);
}

const Protos::Inventory::RuvadiInventoryItemProto* FirstRewardItem(const Protos::Gmt::TrainingNodeTierProto& tier,
                                                                   bool* boxFound)
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no reward box
    const auto* box = gmt != nullptr && !tier.RefRbRewardBoxId.empty()
                          ? gmt->TryGet<Protos::Gmt::RewardBoxProto>(tier.RefRbRewardBoxId)
                          : nullptr;
    // Written before the early return, so a null result with true here means a filled box whose
    // first entry is not an item.
    if (boxFound != nullptr)
        *boxFound = box != nullptr && !box->Items.empty();
    if (box == nullptr || box->Items.empty() ||
        box->Items.front().RewardTypeCase() != Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
        return nullptr;
    // Points into the template's box; the caller does not own it.
    return &box->Items.front().Item();
}

} // namespace Ruvadi::Progression::Training
