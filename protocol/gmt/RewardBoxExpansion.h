#pragma once
// The preview of a reward box: every item that a draw from it could award, its nested boxes expanded in place.
// Weights, strategies and pick counts are not consulted. Pure over the lookup it is given; any thread that may call
// the lookup.
//
//     const auto items = ExpandRewardBox(box, [&](std::string_view name) { return templates.TryGetBox(name); });
//     if (!items) { log.Warning(items.Message()); }

#include "protocol/core/OperationResult.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Inventory
{
class RuvadiInventoryItemProto;
}

namespace Ruvadi::Protos::Gmt
{

class RewardBoxProto;

// Finds the reward box template of a name (a reference without the kind prefix), or nullptr.
using RewardBoxLookup = std::function<const RewardBoxProto*(std::string_view name)>;

// Nested boxes deeper than this, and previews of more items than kMaxRewardPreviewItems, fail instead of
// exhausting the stack or memory on a malformed template set.
inline constexpr std::size_t kMaxRewardBoxNesting = 32;
inline constexpr std::size_t kMaxRewardPreviewItems = 100000;

// The items of box in order: an Item entry stays, a NestedBox entry is replaced by the expansion of the box it
// names, an entry with no case is dropped. The items are borrowed from the boxes. Fails with KeyNotFound when a
// nested box names no template, and with ArgumentOutOfRange when the boxes form a cycle, nest deeper than
// kMaxRewardBoxNesting or expand to more than kMaxRewardPreviewItems items.
[[nodiscard]] Protocol::OperationResult<std::vector<const Inventory::RuvadiInventoryItemProto*>>
ExpandRewardBox(const RewardBoxProto& box, const RewardBoxLookup& find);

} // namespace Ruvadi::Protos::Gmt
