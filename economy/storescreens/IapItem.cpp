/*
 * Answers the screens' questions by looking them up in the wrapped catalogue item on each call;
 * only the special-item flag is worked out once, in the constructor. Purchase-limit questions go
 * through the virtual GetRuleDataByRuleName, so a subclass can change their answers. HasRule and
 * RuleDataNumber read the stored rules directly and are not affected by such an override.
 */
#include "economy/storescreens/IapItem.h"

#include "economy/storelibrary/CvxPlatformRules.h"
#include "economy/storescreens/StoreRuleValue.h"

#include <utility>

namespace Corvane::Store
{

// The item must not be null, as it is read at once. Kinds are counted, not quantities: 500 of one
// currency is 1 and not special, while one item plus one currency is 2 and special.
IapItem::IapItem(std::shared_ptr<const IapStoreItem> storeItem) : m_storeItem(std::move(storeItem))
{
    // The library always gives both maps (an empty one for a list the server left out), so "present" is always
    // true here: an item is special when it gives more than one kind of thing.
    m_isSpecialItem = m_storeItem->ItemQuantities().size() + m_storeItem->VirtualCurrencyGranted().size() > 1;
}

std::string IapItem::Presentation(std::string_view key) const
{
    const std::string* value = m_storeItem->PresentationData().TryGetValue(key);
    return value == nullptr ? std::string() : *value;
}

std::int32_t IapItem::DisplayOrder() const
{
    const std::string* value = m_storeItem->PresentationData().TryGetValue(kOrderKey);
    // Empty text is answered here, before the parser sees it, so it counts as missing and not as a
    // malformed number.
    if (value == nullptr || value->empty())
        return 0;
    return StoreRuleValue::Parse32(kOrderKey, *value).value_or(0);
}

std::int32_t IapItem::BannerType() const
{
    const std::string* value = m_storeItem->PresentationData().TryGetValue(kBannerTypeKey);
    if (value == nullptr || value->empty())
        return 0;
    return StoreRuleValue::Parse32(kBannerTypeKey, *value).value_or(0);
}

bool IapItem::HasPurchaseLimits() const
{
    // Only the presence of the value matters; it is not parsed, so a limit that isn't a number
    // still counts as one.
    return GetRuleDataByRuleName(Platform::InAppPurchases::CvxPlatformRuleData::MAX_PURCHASE_COUNT).Data.has_value();
}

IapItem::RuleDataMatch IapItem::GetRuleDataByRuleName(std::string_view dataName) const
{
    return m_storeItem->GetRuleDataByRuleName(dataName);
}

std::optional<IapItem::TextMap> IapItem::GetRuleLimit(std::string_view ruleName) const
{
    const TextMap* rule = m_storeItem->RuleData().TryGetValue(ruleName);
    if (rule == nullptr)
        return std::nullopt;
    return *rule;
}

IapItem::Cost IapItem::GetVirtualCurrencyCost() const
{
    Cost cost;
    // Each pass overwrites the last: a price of A 10 and then B 20 gives B 20.
    for (const auto& entry : m_storeItem->VirtualCurrencyPrice())
        cost = Cost{entry.Key, entry.Value};
    return cost;
}

std::optional<std::int64_t> IapItem::RuleNumber(std::string_view dataName) const
{
    // This is a virtual call, so a subclass's substituted value is the one parsed.
    const RuleDataMatch match = GetRuleDataByRuleName(dataName);
    if (!match.Data)
        return std::nullopt;
    return StoreRuleValue::Parse(dataName, *match.Data);
}

bool IapItem::HasRule(std::string_view ruleName) const
{
    return m_storeItem->RuleData().ContainsKey(ruleName);
}

std::optional<std::int64_t> IapItem::RuleDataNumber(std::string_view ruleName, std::string_view dataName) const
{
    const TextMap* rule = m_storeItem->RuleData().TryGetValue(ruleName);
    if (rule == nullptr)
        return std::nullopt;
    const std::string* value = rule->TryGetValue(dataName);
    if (value == nullptr)
        return std::nullopt;
    return StoreRuleValue::Parse(dataName, *value);
}

} // namespace Corvane::Store
