#pragma once
// A list of filter rules kept for feature code (the loadout screens). It evaluates nothing itself: its users accept
// an item when every rule in ValidRules accepts it. Main thread only.

#include "core/FilterRule.h"

#include <memory>
#include <vector>

namespace Ruvadi::Core
{

class FilterControl
{
public:
    void AddRule(std::shared_ptr<const FilterRule> rule);
    // Removes the first entry holding this rule object.
    void RemoveRule(const std::shared_ptr<const FilterRule>& rule);
    void RemoveAllRules();
    [[nodiscard]] const std::vector<std::shared_ptr<const FilterRule>>& ValidRules() const { return m_validRules; }

private:
    std::vector<std::shared_ptr<const FilterRule>> m_validRules;
};

} // namespace Ruvadi::Core
