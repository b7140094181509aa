#pragma once
// One item of the store catalogue: its SKU id, whether the player may buy it now, its price and grants per in-game
// currency, the game items it grants, its display attributes and purchase rules, and the offer it is sold under.
// Immutable and shared: the maps may be the very maps of the converted SKU it was made from. Main thread.
//
//     if (const auto* gems = item.VirtualCurrencyPrice().TryGetValue("Gems")) ...
//     const auto end = item.TryGetRuleNumber(CvxPlatformRules::CVX_ROTATION, CvxPlatformRuleData::END_TIME_MS);

#include "economy/storelibrary/ReadOnlyOrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::InAppPurchases
{

// Currency name (or game item type) to amount.
using AmountMap = ReadOnlyOrderedMap<std::int32_t>;
// Key to text: display attributes, one rule's data.
using TextMap = ReadOnlyOrderedMap<std::string>;
// Rule name to that rule's data.
using RuleDataMap = ReadOnlyOrderedMap<TextMap>;

// What GetRuleDataByRuleName finds: how many of the item's rules carry the key, and the value of the last of them.
struct RuleDataMatch
{
    std::int32_t Count = 0;
    std::optional<std::string> Data;
};

class IapStoreItem
{
public:
    // A null map reads as an empty one.
    IapStoreItem(std::string skuId, bool canBePurchased, std::shared_ptr<const AmountMap> virtualCurrencyPrice,
                 std::shared_ptr<const AmountMap> virtualCurrencyGranted,
                 std::shared_ptr<const TextMap> presentationData, std::shared_ptr<const RuleDataMap> ruleData,
                 std::shared_ptr<const AmountMap> itemQuantities, std::string offerId);

    [[nodiscard]] const std::string& SkuId() const { return m_skuId; }
    [[nodiscard]] const std::string& Sku() const { return m_skuId; }
    [[nodiscard]] bool CanBePurchased() const { return m_canBePurchased; }
    [[nodiscard]] const AmountMap& VirtualCurrencyPrice() const { return *m_virtualCurrencyPrice; }
    [[nodiscard]] const AmountMap& VirtualCurrencyGranted() const { return *m_virtualCurrencyGranted; }
    [[nodiscard]] const TextMap& PresentationData() const { return *m_presentationData; }
    [[nodiscard]] const RuleDataMap& RuleData() const { return *m_ruleData; }
    [[nodiscard]] const AmountMap& ItemQuantities() const { return *m_itemQuantities; }
    [[nodiscard]] const std::string& OfferId() const { return m_offerId; }

    // The shared maps themselves, for an item made from another's maps.
    [[nodiscard]] const std::shared_ptr<const AmountMap>& SharedVirtualCurrencyPrice() const
    {
        return m_virtualCurrencyPrice;
    }
    [[nodiscard]] const std::shared_ptr<const RuleDataMap>& SharedRuleData() const { return m_ruleData; }

    // Visits the rules in order: the number of them whose data has dataName, and the value of the last such rule.
    [[nodiscard]] RuleDataMatch GetRuleDataByRuleName(std::string_view dataName) const;

    // The decimal number under rule's dataKey. Absent when the item lacks the rule or the key, and when the text
    // is not a decimal 64-bit integer: catalogue values are outside input, read as absent, never thrown. A value
    // under one of the vocabulary's numeric keys that is not a number is logged once, as a Warning, when the item
    // is made: reading it writes nothing, so the shared item holds no state that changes.
    [[nodiscard]] std::optional<std::int64_t> TryGetRuleNumber(std::string_view rule, std::string_view dataKey) const;

private:
    std::string m_skuId;
    bool m_canBePurchased = false;
    std::shared_ptr<const AmountMap> m_virtualCurrencyPrice;
    std::shared_ptr<const AmountMap> m_virtualCurrencyGranted;
    std::shared_ptr<const TextMap> m_presentationData;
    std::shared_ptr<const RuleDataMap> m_ruleData;
    std::shared_ptr<const AmountMap> m_itemQuantities;
    std::string m_offerId;
};

} // namespace Corvane::Platform::InAppPurchases
