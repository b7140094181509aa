/*
 * Builds store items from short recipes and checks what the two item classes read out of them:
 * kinds given, presentation, price and purchase rules. IapItem reports the stored values, while
 * PurchasedLimitedIapItem wraps the same kind of data and answers as if the purchase limit had
 * been reached. Missing or malformed data are part of the cases, because the expected answer to
 * them is a zero, an empty string or an absent value rather than a failure.
 */
#include "economy/storescreens/IapItem.h"

#include "economy/storescreens/PurchasedLimitedIapItem.h"
#include "economy/storescreens/tests/StoreTestItems.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvane::Store
{
namespace
{

using Testing::ItemRecipe;
using Testing::MakeItem;

// Kinds are counted, not amounts: ten Gems alone are one kind and not special, while one Medkit
// with ten Gems makes two kinds and is special.
TEST(IapItem, IsSpecialWhenItGivesMoreThanOneKindOfThing)
{
    struct Case
    {
        const char* Name;
        ItemRecipe Recipe;
        bool Special;
    };
    const Case cases[] = {
        {"one item, no currency", {.Sku = "a", .Items = {{"Medkit", 1}}}, false},
        {"one item and one currency", {.Sku = "b", .Granted = {{"Gems", 10}}, .Items = {{"Medkit", 1}}}, true},
        {"two items", {.Sku = "c", .Items = {{"Medkit", 1}, {"Supplies", 2}}}, true},
        {"one currency", {.Sku = "d", .Granted = {{"Gems", 10}}}, false},
        {"nothing", {.Sku = "e"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IapItem(MakeItem(c.Recipe)).IsSpecialItem(), c.Special);
    }
}

TEST(IapItem, ReadsItsPresentationAndTakesMalformedNumbersAsZero)
{
    struct Case
    {
        const char* Order;
        std::int32_t DisplayOrder;
    };
    // The last value is a valid number but exceeds the 32-bit maximum of 2147483647; it becomes 0
    // and is not cut down to the maximum.
    const Case cases[] = {{nullptr, 0}, {"", 0}, {"-3", -3}, {"12", 12}, {"twelve", 0}, {"99999999999", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Order == nullptr ? "missing" : c.Order);
        ItemRecipe recipe{.Sku = "sku", .Presentation = {{"category", "Deals"}, {"name", "n"}, {"banner_type", "3"}}};
        // A null order leaves the entry out altogether, which is a different input from the entry
        // with an empty value; both have to give 0.
        if (c.Order != nullptr)
            recipe.Presentation.emplace_back("order", c.Order);
        const IapItem item(MakeItem(recipe));
        EXPECT_EQ(item.DisplayOrder(), c.DisplayOrder);
        EXPECT_EQ(item.Category(), "Deals");
        EXPECT_EQ(item.ItemName(), "n");
        EXPECT_EQ(item.BannerType(), 3);
        EXPECT_EQ(item.Title(), "");
        EXPECT_EQ(item.ImageUrl(), "");
    }
}

TEST(IapItem, CostIsTheLastPriceEntry)
{
    const IapItem priced(MakeItem({.Sku = "a", .Price = {{"Gems", 50}}}));
    EXPECT_EQ(priced.GetVirtualCurrencyCost().Currency, "Gems");
    EXPECT_EQ(priced.GetVirtualCurrencyCost().Amount, 50);
    // Two prices are neither added up nor is the first one kept: 50 Gems followed by 7 Credits
    // costs 7 Credits.
    const IapItem twoPrices(MakeItem({.Sku = "b", .Price = {{"Gems", 50}, {"Credits", 7}}}));
    EXPECT_EQ(twoPrices.GetVirtualCurrencyCost().Currency, "Credits");
    EXPECT_EQ(twoPrices.GetVirtualCurrencyCost().Amount, 7);
    const IapItem free(MakeItem({.Sku = "c"}));
    EXPECT_EQ(free.GetVirtualCurrencyCost().Currency, "");
    EXPECT_EQ(free.GetVirtualCurrencyCost().Amount, 0);
}

TEST(IapItem, RuleQuestionsFollowTheItemsRules)
{
    const auto storeItem =
        MakeItem({.Sku = "a",
                  .Rules = {{"CVX_LIFETIME_LIMIT", {{"MAX_PURCHASE_COUNT", "3"}, {"CURRENT_PURCHASE_COUNT", "1"}}},
                            {"CVX_ROTATION", {{"START_TIME_MS", "100"}, {"END_TIME_MS", "soon"}}}}});
    const IapItem item(storeItem);
    EXPECT_TRUE(item.HasPurchaseLimits());
    // RuleNumber is given only the name of the value and finds it among the item's rules, whereas
    // RuleDataNumber below also names the rule to look in.
    EXPECT_EQ(item.RuleNumber("CURRENT_PURCHASE_COUNT"), 1);
    EXPECT_EQ(item.RuleNumber("MAX_PURCHASE_COUNT"), 3);
    // A value that is not a number is absent, never an exception.
    EXPECT_EQ(item.RuleNumber("END_TIME_MS"), std::nullopt);
    EXPECT_EQ(item.RuleDataNumber("CVX_ROTATION", "START_TIME_MS"), 100);
    EXPECT_TRUE(item.HasRule("CVX_ROTATION"));
    ASSERT_TRUE(item.GetRuleLimit("CVX_LIFETIME_LIMIT").has_value());
    EXPECT_EQ(*item.GetRuleLimit("CVX_LIFETIME_LIMIT")->TryGetValue("CURRENT_PURCHASE_COUNT"), "1");
    // A rule the item does not have gives an empty optional, so callers must test it before
    // reading the limit.
    EXPECT_FALSE(item.GetRuleLimit("CVX_TIME_RATE_LIMIT").has_value());
    EXPECT_FALSE(IapItem(MakeItem({.Sku = "b"})).HasPurchaseLimits());
}

// The stored count is 1 of 3, yet the current count is answered as "3", the maximum, both by name
// and in the rule's data. A screen that compares the two numbers therefore sees the item as bought
// up.
TEST(PurchasedLimitedIapItem, AnswersEveryCountWithTheLimitReached)
{
    const auto storeItem =
        MakeItem({.Sku = "a",
                  .Rules = {{"CVX_LIFETIME_LIMIT", {{"MAX_PURCHASE_COUNT", "3"}, {"CURRENT_PURCHASE_COUNT", "1"}}}}});
    const PurchasedLimitedIapItem item(storeItem);
    const auto current = item.GetRuleDataByRuleName("CURRENT_PURCHASE_COUNT");
    // Count is not the purchase count: it is 1 here beside the data "3", and also 1 in the next
    // test, where there are no data at all.
    EXPECT_EQ(current.Count, 1);
    EXPECT_EQ(current.Data, "3");
    const auto limit = item.GetRuleLimit("CVX_LIFETIME_LIMIT");
    ASSERT_TRUE(limit.has_value());
    EXPECT_EQ(*limit->TryGetValue("MAX_PURCHASE_COUNT"), "3");
    EXPECT_EQ(*limit->TryGetValue("CURRENT_PURCHASE_COUNT"), "3");
    // True even for an item without rules, where a plain IapItem answers false.
    EXPECT_TRUE(PurchasedLimitedIapItem(MakeItem({.Sku = "b"})).HasPurchaseLimits());
}

TEST(PurchasedLimitedIapItem, ARuleWithoutAMaximumGivesNoLimit)
{
    const PurchasedLimitedIapItem item(
        MakeItem({.Sku = "a", .Rules = {{"CVX_LIFETIME_LIMIT", {{"CURRENT_PURCHASE_COUNT", "1"}}}}}));
    const auto current = item.GetRuleDataByRuleName("CURRENT_PURCHASE_COUNT");
    EXPECT_EQ(current.Count, 1);
    EXPECT_EQ(current.Data, std::nullopt);
    // The stored "1" is not used as a fallback: without a maximum there is no number to give.
    EXPECT_EQ(item.RuleNumber("CURRENT_PURCHASE_COUNT"), std::nullopt);
    // The rule's own data come back as they are.
    const auto limit = item.GetRuleLimit("CVX_LIFETIME_LIMIT");
    ASSERT_TRUE(limit.has_value());
    // TryGetValue answers with a pointer, null when the name is absent, so it has to be checked
    // before it is dereferenced.
    EXPECT_EQ(limit->TryGetValue("MAX_PURCHASE_COUNT"), nullptr);
}

} // namespace
} // namespace Corvane::Store
