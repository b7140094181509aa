#pragma once
// Reads a hero's training progress per training node: which tiers are done, which one runs, which comes next.
// Pure functions of the record; any thread.

#include "protocol/inventory/PlayerCharacter.msg.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{

enum class TierState
{
    Completed,
    InProgress,
    NotBegun,
};

// The progress of one node of a hero, or null when the hero has no record, no training status or no entry for
// the node (all of which mean no progress).
[[nodiscard]] const NodeStatus* FindNodeStatus(const PlayerCharacter* record, std::string_view nodeId);

// With n entries: tiers 0 to n-2 are completed, tier n-1 is completed when its entry is 1 and in progress
// otherwise, and every later tier (and any negative index) is not begun. A missing node has no tier begun.
[[nodiscard]] TierState TierStateOf(const NodeStatus* node, std::int32_t tierIndex) noexcept;

// The tier the player may complete next: the number of entries (0 for a missing node).
[[nodiscard]] std::size_t NextTier(const NodeStatus* node) noexcept;

// A node has progress when it has entries and its first entry is above 0.
[[nodiscard]] bool HasTrainingProgress(const NodeStatus* node) noexcept;

} // namespace Ruvadi::Protos::Inventory
