#pragma once
// What the training view's rows and panels share: the hero as condition variable, a tier's affordability, the
// first item of a tier's reward box, and the tier's template with a log once per missing tier. Main thread.

#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Progression::Training
{

// The tier of the hero's node, or null; a missing tier is logged once per holder (warnedFor keeps the last tier
// warned about, so a refresh of the same missing tier stays quiet).
[[nodiscard]] const Protos::Gmt::TrainingNodeTierProto* FindTier(std::string_view characterId, std::string_view nodeId,
                                                                 std::int32_t tierIdx, std::string& warnedFor,
                                                                 std::string_view component);

// The tier's cost box template: null when the id names none.
[[nodiscard]] const Protos::Gmt::CostBoxProto* CostBoxOf(const Protos::Gmt::TrainingNodeTierProto& tier);

// Affordable when the cost box id names no template, the box has no items, or the vault says the player can pay.
[[nodiscard]] bool IsAffordable(const Protos::Gmt::TrainingNodeTierProto& tier);

// The first entry of the tier's reward box as an item; null when the box is missing, empty or starts with a nested
// box.
[[nodiscard]] const Protos::Inventory::RuvadiInventoryItemProto*
FirstRewardItem(const Protos::Gmt::TrainingNodeTierProto& tier, bool* boxFound = nullptr);

} // namespace Ruvadi::Progression::Training
