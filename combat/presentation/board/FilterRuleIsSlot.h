#pragma once
// A filter-list rule that accepts one loadout slot: a boxed 32-bit slot number equal to the rule's slot; any other
// item is refused.

#include "core/FilterRule.h"

#include <any>
#include <cstdint>

namespace Ruvadi::Combat::Presentation
{

enum class SlotIndex : std::int32_t
{
    Slot1 = 0,
    Slot2 = 1,
    Slot3 = 2,
    Slot4 = 3,
    Slot5 = 4,
};

class FilterRuleIsSlot final : public Ruvadi::Core::FilterRule
{
public:
    explicit FilterRuleIsSlot(SlotIndex slot) : _slot(slot) {}

    [[nodiscard]] bool IsAccepted(const std::any& item) const override
    {
        const auto* number = std::any_cast<std::int32_t>(&item);
        return number != nullptr && *number == static_cast<std::int32_t>(_slot);
    }

private:
    SlotIndex _slot;
};

} // namespace Ruvadi::Combat::Presentation
