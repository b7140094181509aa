/*
 * Overrides the two virtual rule lookups so that the current purchase count is answered with the
 * maximum, leaving the shared catalogue item unchanged.
 */
#include "economy/storescreens/PurchasedLimitedIapItem.h"

#include "economy/storelibrary/CvxPlatformRules.h"

namespace Corvane::Store
{
namespace
{
using Corvane::Platform::InAppPurchases::CvxPlatformRuleData;
using Corvane::Platform::InAppPurchases::CvxPlatformRules;
} // namespace

IapItem::RuleDataMatch PurchasedLimitedIapItem::GetRuleDataByRuleName(std::string_view dataName) const
{
    // Other keys, the maximum included, keep their normal answer.
    if (dataName != CvxPlatformRuleData::CURRENT_PURCHASE_COUNT)
        return IapItem::GetRuleDataByRuleName(dataName);
    RuleDataMatch match;
    for (const auto& rule : StoreItem().RuleData())
    {
        if (!rule.Value.ContainsKey(dataName))
            continue;
        ++match.Count;
        const std::string* maximum = rule.Value.TryGetValue(CvxPlatformRuleData::MAX_PURCHASE_COUNT);
        // The last matching rule decides, even with no value: a maximum of 3 followed by a rule
        // without one gives a count of 2 and no data.
        match.Data = maximum == nullptr ? std::nullopt : std::optional<std::string>(*maximum);
    }
    return match;
}

std::optional<IapItem::TextMap> PurchasedLimitedIapItem::GetRuleLimit(std::string_view ruleName) const
{
    const TextMap* rule = StoreItem().RuleData().TryGetValue(ruleName);
    if (rule == nullptr)
        return std::nullopt;
    const std::string* maximum = rule->TryGetValue(CvxPlatformRuleData::MAX_PURCHASE_COUNT);
    if (ruleName != CvxPlatformRules::CVX_LIFETIME_LIMIT || maximum == nullptr)
        return *rule;
    // The new map holds just these two keys, so a maximum of "1" reads as 1 of 1 bought; other
    // data of the rule is not carried over.
    TextMap limit;
    limit.TryAdd(std::string(CvxPlatformRuleData::MAX_PURCHASE_COUNT), *maximum);
    limit.TryAdd(std::string(CvxPlatformRuleData::CURRENT_PURCHASE_COUNT), *maximum);
    return limit;
}

} // namespace Corvane::Store
