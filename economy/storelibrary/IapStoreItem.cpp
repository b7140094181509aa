/*
 * Checks and reads the rule data of a catalogue item. The constructor swaps null maps for empty
 * ones and runs the values under the numeric keys through ParseDecimal, logging those that fail
 * but keeping their text. TryGetRuleNumber parses the stored text again with the same function, so
 * a value that was warned about reads as absent.
 */
#include "economy/storelibrary/IapStoreItem.h"

#include "economy/storelibrary/CvxPlatformRules.h"
#include "economy/storelibrary/IapLog.h"

#include <array>
#include <charconv>
#include <utility>

namespace Corvane::Platform::InAppPurchases
{
namespace
{

// The result is never null, which lets the accessors and loops dereference the map pointers
// unchecked.
template <typename M> std::shared_ptr<const M> OrEmpty(std::shared_ptr<const M> map)
{
    return map ? std::move(map) : std::make_shared<const M>();
}

// Accepts the text only if from_chars uses all of it: "-20" gives -20, while "15s" stops at the s
// and gives nothing. A leading plus sign or space, empty text and a number beyond 64 bits give
// nothing too.
std::optional<std::int64_t> ParseDecimal(std::string_view text)
{
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

// The data keys whose values are decimal numbers.
constexpr std::array<std::string_view, 5> NumericRuleData = {
    CvxPlatformRuleData::START_TIME_MS, CvxPlatformRuleData::END_TIME_MS, CvxPlatformRuleData::CURRENT_PURCHASE_COUNT,
    CvxPlatformRuleData::MAX_PURCHASE_COUNT, CvxPlatformRuleData::PURCHASE_RESET_TIME_MS};

} // namespace

IapStoreItem::IapStoreItem(std::string skuId, bool canBePurchased,
                           std::shared_ptr<const AmountMap> virtualCurrencyPrice,
                           std::shared_ptr<const AmountMap> virtualCurrencyGranted,
                           std::shared_ptr<const TextMap> presentationData, std::shared_ptr<const RuleDataMap> ruleData,
                           std::shared_ptr<const AmountMap> itemQuantities, std::string offerId)
    : m_skuId(std::move(skuId)), m_canBePurchased(canBePurchased),
      m_virtualCurrencyPrice(OrEmpty(std::move(virtualCurrencyPrice))),
      m_virtualCurrencyGranted(OrEmpty(std::move(virtualCurrencyGranted))),
      m_presentationData(OrEmpty(std::move(presentationData))), m_ruleData(OrEmpty(std::move(ruleData))),
      m_itemQuantities(OrEmpty(std::move(itemQuantities))), m_offerId(std::move(offerId))
{
    // Made once per item and snapshot: each bad value is reported once, and reading it later writes nothing.
    for (const auto& [rule, data] : *m_ruleData)
        for (const auto key : NumericRuleData)
            if (const auto* text = data.TryGetValue(key); text != nullptr && !ParseDecimal(*text))
                IapLog::Warn("[IapStoreItem] Rule data '{0}' of rule '{1}' for sku '{2}' is not a number: '{3}'", key,
                             rule, m_skuId, *text);
}

// With two rules holding "3" and then "5" under dataName, Count ends at 2 and Data is "5"; with no
// match Count is 0 and Data stays unset.
RuleDataMatch IapStoreItem::GetRuleDataByRuleName(std::string_view dataName) const
{
    RuleDataMatch match;
    for (const auto& [rule, data] : *m_ruleData)
    {
        if (const auto* value = data.TryGetValue(dataName))
        {
            ++match.Count;
            match.Data = *value;
        }
    }
    return match;
}

std::optional<std::int64_t> IapStoreItem::TryGetRuleNumber(std::string_view rule, std::string_view dataKey) const
{
    const auto* data = m_ruleData->TryGetValue(rule);
    const auto* text = data != nullptr ? data->TryGetValue(dataKey) : nullptr;
    // One check covers both misses, as text is also null when the rule itself is absent.
    if (text == nullptr)
        return std::nullopt;
    return ParseDecimal(*text);
}

} // namespace Corvane::Platform::InAppPurchases
