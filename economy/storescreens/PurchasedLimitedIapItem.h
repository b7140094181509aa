#pragma once
// A special offer seen earlier since the store was opened and missing from the current catalogue: every purchase
// count reads as the limit already reached, so its tile and details page show it as bought up. Main thread.

#include "economy/storescreens/IapItem.h"

namespace Corvane::Store
{

class PurchasedLimitedIapItem final : public IapItem
{
public:
    using IapItem::IapItem;

    [[nodiscard]] bool HasPurchaseLimits() const override { return true; }
    // "CURRENT_PURCHASE_COUNT" answers each rule's "MAX_PURCHASE_COUNT"; a rule that has the current count and no
    // maximum counts, with no value from it (no limit).
    [[nodiscard]] RuleDataMatch GetRuleDataByRuleName(std::string_view dataName) const override;
    // "CVX_LIFETIME_LIMIT": a new map with both counts at the rule's maximum (no maximum: the rule's own data).
    [[nodiscard]] std::optional<TextMap> GetRuleLimit(std::string_view ruleName) const override;
};

} // namespace Corvane::Store
