#pragma once
// A catalogue item as the store screens show it: its display attributes read from the item's presentation data,
// whether it is a special (bundle) item, and the answers to the rule questions of the tiles and the details page
// (purchase limit and counts, expiry, rotation window). Wraps a shared, never-changed IapStoreItem. Decimal values
// of the catalogue that are not numbers read as absent (logged once on "corvane.store"). Main thread.
//
//     IapItem item(storeItem);
//     if (item.Category() == "Deals" && item.HasPurchaseLimits()) ...

#include "economy/storelibrary/IapStoreItem.h"
#include "economy/storescreens/StoreItemBadgeType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Store
{

class IapItem
{
public:
    using IapStoreItem = Corvane::Platform::InAppPurchases::IapStoreItem;
    using AmountMap = Corvane::Platform::InAppPurchases::AmountMap;
    using TextMap = Corvane::Platform::InAppPurchases::TextMap;
    using RuleDataMatch = Corvane::Platform::InAppPurchases::RuleDataMatch;

    // Presentation keys.
    static constexpr std::string_view kCategoryKey = "category";
    static constexpr std::string_view kNameKey = "name";
    static constexpr std::string_view kTitleKey = "title";
    static constexpr std::string_view kDescriptionKey = "description";
    static constexpr std::string_view kImageIdKey = "image_id";
    static constexpr std::string_view kImageUrlKey = "image_url";
    static constexpr std::string_view kOrderKey = "order";
    static constexpr std::string_view kBannerTypeKey = "banner_type";
    static constexpr std::string_view kBannerTextKey = "banner_text";

    explicit IapItem(std::shared_ptr<const IapStoreItem> storeItem);
    virtual ~IapItem() = default;
    IapItem(const IapItem&) = default;
    IapItem& operator=(const IapItem&) = default;

    [[nodiscard]] const IapStoreItem& StoreItem() const { return *m_storeItem; }
    [[nodiscard]] const std::shared_ptr<const IapStoreItem>& SharedStoreItem() const { return m_storeItem; }

    // Texts of the presentation data; empty when the key is missing.
    [[nodiscard]] std::string Category() const { return Presentation(kCategoryKey); }
    [[nodiscard]] std::string ItemName() const { return Presentation(kNameKey); }
    [[nodiscard]] std::string Title() const { return Presentation(kTitleKey); }
    [[nodiscard]] std::string Description() const { return Presentation(kDescriptionKey); }
    [[nodiscard]] std::string ImageId() const { return Presentation(kImageIdKey); }
    [[nodiscard]] std::string ImageUrl() const { return Presentation(kImageUrlKey); }
    [[nodiscard]] std::string BannerText() const { return Presentation(kBannerTextKey); }
    // 0 when missing, empty or not a decimal 32-bit number.
    [[nodiscard]] std::int32_t DisplayOrder() const;
    [[nodiscard]] std::int32_t BannerType() const;

    [[nodiscard]] const std::string& SkuId() const { return m_storeItem->SkuId(); }
    [[nodiscard]] const AmountMap& Items() const { return m_storeItem->ItemQuantities(); }
    [[nodiscard]] const AmountMap& VirtualCurrencyAwards() const { return m_storeItem->VirtualCurrencyGranted(); }
    [[nodiscard]] bool IsSpecialItem() const { return m_isSpecialItem; }

    [[nodiscard]] virtual bool HasPurchaseLimits() const;
    // How many of the item's rules carry dataName, and the value of the last of them.
    [[nodiscard]] virtual RuleDataMatch GetRuleDataByRuleName(std::string_view dataName) const;
    // A copy of the data of the rule of that name, or nothing.
    [[nodiscard]] virtual std::optional<TextMap> GetRuleLimit(std::string_view ruleName) const;

    // The last currency and amount of the price in map order; empty and 0 for an unpriced item.
    struct Cost
    {
        std::string Currency;
        std::int32_t Amount = 0;
    };
    [[nodiscard]] Cost GetVirtualCurrencyCost() const;

    // GetRuleDataByRuleName's value read as a decimal number: absent when no rule has the key or its value is not
    // a number.
    [[nodiscard]] std::optional<std::int64_t> RuleNumber(std::string_view dataName) const;
    // Whether the item carries a rule of that name, and a number of that rule's data.
    [[nodiscard]] bool HasRule(std::string_view ruleName) const;
    [[nodiscard]] std::optional<std::int64_t> RuleDataNumber(std::string_view ruleName,
                                                             std::string_view dataName) const;

private:
    [[nodiscard]] std::string Presentation(std::string_view key) const;

    std::shared_ptr<const IapStoreItem> m_storeItem;
    bool m_isSpecialItem = false;
};

} // namespace Corvane::Store
