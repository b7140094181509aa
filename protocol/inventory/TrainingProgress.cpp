/*
 * Derives a training node's tier states from the length of its progress list, where only the last
 * entry can be unfinished.
 */
#include "protocol/inventory/TrainingProgress.h"

#include <string>

namespace Ruvadi::Protos::Inventory
{

const NodeStatus* FindNodeStatus(const PlayerCharacter* record, std::string_view nodeId)
{
    if (record == nullptr || !record->TrainingStatus.HasValue())
    {
        return nullptr;
    }
    return record->TrainingStatus->NodeStatus.Find(std::string(nodeId));
}

TierState TierStateOf(const NodeStatus* node, std::int32_t tierIndex) noexcept
{
    // Cast unchecked, -1 would wrap to 0 in tier + 1 and read as Completed.
    if (node == nullptr || tierIndex < 0)
    {
        return TierState::NotBegun;
    }
    const std::size_t count = node->TierProgress.size();
    const auto tier = static_cast<std::size_t>(tierIndex);
    // With three entries, tiers 0 and 1 are complete whatever their values, tier 2 only at exactly
    // 1, and tier 3 has not begun.
    if (tier + 1 < count)
    {
        return TierState::Completed;
    }
    if (tier + 1 == count)
    {
        return node->TierProgress[tier] == 1 ? TierState::Completed : TierState::InProgress;
    }
    return TierState::NotBegun;
}

std::size_t NextTier(const NodeStatus* node) noexcept
{
    // The list length doubles as an index: two entries give tier 2.
    return node == nullptr ? 0 : node->TierProgress.size();
}

bool HasTrainingProgress(const NodeStatus* node) noexcept
{
    // Only the first tier counts, so a list starting with 0 shows no progress.
    return node != nullptr && !node->TierProgress.empty() && node->TierProgress.front() > 0;
}

} // namespace Ruvadi::Protos::Inventory
