#pragma once
// The store screens' category and tab order: "SpecialOffers" 0, "Deals" 1, "Items" 2, "Credits" 3. Only these
// names get a tab; a category of any other name is built but not shown. "category" is the presentation key of an
// item's category. Pure; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Store
{

class StoreCategoryType
{
public:
    using NameAndOrder = std::pair<std::string, std::int32_t>;

    static constexpr std::string_view CategoryKey = "category";
    static constexpr std::string_view SpecialOffers = "SpecialOffers";
    static constexpr std::string_view Deals = "Deals";
    static constexpr std::string_view Items = "Items";
    static constexpr std::string_view Credits = "Credits";

    // The order tables (the same entries, in this order).
    [[nodiscard]] static const std::vector<NameAndOrder>& CategoryOrder();
    [[nodiscard]] static const std::vector<NameAndOrder>& TabOrder();
    // New lists of the entries of CategoryOrder, in table order.
    [[nodiscard]] static std::vector<NameAndOrder> GetIapTabs() { return CategoryOrder(); }
    [[nodiscard]] static std::vector<NameAndOrder> GetIapCategories() { return CategoryOrder(); }

    std::string Id;
    bool IsSpecialOffers = false;
};

} // namespace Corvane::Store
