// The catalogue model: the insertion-ordered maps, item lookups, rule queries and the rule numbers read from
// outside text.

#include "economy/storelibrary/CvxPlatformRules.h"
#include "economy/storelibrary/MiscExtensions.h"
#include "economy/storelibrary/ReadOnlyOrderedMap.h"
#include "economy/storelibrary/RefreshHandler.h"
#include "economy/storelibrary/StoreInfo.h"
#include "economy/storelibrary/tests/StoreLibraryFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::InAppPurchases
{
namespace
{

using namespace Testing;

// Collects the keys in iteration order, so comparing the result with a vector checks the order as
// well as the contents.
std::vector<std::string> Keys(const AmountMap& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

TEST(ReadOnlyOrderedMap, EnumeratesInFirstAddedOrderAndKeepsTheFirstOfARepeatedKey)
{
    AmountMap map;
    EXPECT_TRUE(map.TryAdd("b", 1));
    EXPECT_TRUE(map.TryAdd("a", 2));
    // A refused TryAdd returns false and changes nothing: "b" keeps the value 1 as well as its
    // first place.
    EXPECT_FALSE(map.TryAdd("b", 3));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(*map.TryGetValue("b"), 1);
}

TEST(ReadOnlyOrderedMap, ReplacingAValueKeepsItsPlace)
{
    AmountMap map;
    map.TryAdd("x", 1);
    map.TryAdd("y", 2);
    // "x" takes the value 9 but stays ahead of "y", while the unknown key "z" is appended at the
    // end.
    map.AddOrReplace("x", 9);
    map.AddOrReplace("z", 3);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(*map.TryGetValue("x"), 9);
}

TEST(ReadOnlyOrderedMap, FindsEveryKeyOfALargeMapExactlyAndInOrder)
{
    // Past the size searched in place the map keeps an index: lookups and order must not change with it.
    AmountMap map;
    std::vector<std::string> added;
    for (int i = 0; i < 300; ++i)
    {
        // 7919 shares no factor with 1000, so the 300 remainders are all different, and they come
        // out of numeric order: 0, 919, 838, 757 and so on. A map that sorted its keys would fail
        // the order check below.
        added.push_back("sku_" + std::to_string((i * 7919) % 1000));
        EXPECT_TRUE(map.TryAdd(added.back(), i));
    }
    // Entry 150 is "sku_850", since 150 * 7919 = 1187850. The refused add must leave its value at
    // 150.
    EXPECT_FALSE(map.TryAdd(added[150], -1));
    EXPECT_EQ(Keys(map), added);
    for (int i = 0; i < 300; ++i)
        ASSERT_NE(map.TryGetValue(added[i]), nullptr) << added[i];
    EXPECT_EQ(*map.TryGetValue(added[150]), 150);
    // "sku_0" is in the map and "sku_" is the beginning of all the keys, so these two lookups rule
    // out matches that ignore case or accept a prefix.
    EXPECT_EQ(map.TryGetValue("SKU_0"), nullptr);
    EXPECT_EQ(map.TryGetValue("sku_"), nullptr);
}

// Builds a snapshot through Merge alone, with no server or cache. It holds two purchasable items,
// one blocked item and a Gems balance of 0. END_TIME_MS appears under both rules with different
// values, so a test can tell which one a query picks.
std::shared_ptr<const StoreInfo> Snapshot()
{
    auto rotation = Sku("sku_rotation");
    auto rules = std::make_shared<RuleDataMap>();
    TextMap window;
    window.TryAdd("START_TIME_MS", "1000");
    window.TryAdd("END_TIME_MS", "2000");
    rules->TryAdd("CVX_ROTATION", window);
    TextMap limit;
    limit.TryAdd("MAX_PURCHASE_COUNT", "3");
    limit.TryAdd("END_TIME_MS", "5000");
    rules->TryAdd("CVX_LIFETIME_LIMIT", limit);
    rotation.RuleData = rules;
    auto blockedRotation = Sku("sku_blocked");
    // Shares the rule map with the purchasable item, so a rule query that mixed up the two groups
    // would return both items.
    blockedRotation.RuleData = rules;
    auto info = Catalogue({Sku("sku_small"), rotation}, 0, {blockedRotation});
    return Internal::RefreshHandler::Merge(info, "NL");
}

TEST(StoreInfo, TryGetItemSearchesThePurchasableItemsByExactId)
{
    const auto info = Snapshot();
    ASSERT_NE(info->TryGetItem("sku_small"), nullptr);
    EXPECT_EQ(info->TryGetItem("sku_small")->Sku(), "sku_small");
    EXPECT_EQ(info->TryGetItem("SKU_SMALL"), nullptr) << "ids compare case-sensitively";
    EXPECT_EQ(info->TryGetItem("sku_blocked"), nullptr) << "blocked items are not searched";
    EXPECT_NE(info->BlockedItems().TryGetValue("sku_blocked"), nullptr);
}

TEST(StoreInfo, TryGetBalanceAnswersListedCurrenciesOnlyAlsoAtZero)
{
    const auto info = Snapshot();
    ASSERT_NE(info->TryGetBalance("Gems"), nullptr);
    // The lookup returns a pointer, so a listed currency at 0 can be told apart from one that is
    // not listed, which gives null.
    EXPECT_EQ(info->TryGetBalance("Gems")->Amount, 0);
    EXPECT_EQ(info->TryGetBalance("Credits"), nullptr);
}

TEST(StoreInfo, RuleQueriesReturnAFreshListInItemOrder)
{
    const auto info = Snapshot();
    // "sku_blocked" carries the same rule, so the size of 1 shows that the active query leaves
    // blocked items out. The blocked query below does the reverse.
    auto active = info->GetActiveSkusByRule(CvxPlatformRules::CVX_ROTATION);
    ASSERT_EQ(active.size(), 1U);
    EXPECT_EQ(active[0]->SkuId(), "sku_rotation");
    active.clear();
    EXPECT_EQ(info->GetActiveSkusByRule(CvxPlatformRules::CVX_ROTATION).size(), 1U) << "the snapshot is untouched";
    EXPECT_TRUE(info->GetActiveSkusByRule(CvxPlatformRules::CVX_TIME_RATE_LIMIT).empty());
    const auto blocked = info->GetBlockedSkusByRule(CvxPlatformRules::CVX_LIFETIME_LIMIT);
    ASSERT_EQ(blocked.size(), 1U);
    EXPECT_EQ(blocked[0]->SkuId(), "sku_blocked");
}

TEST(IapStoreItem, GetRuleDataByRuleNameCountsTheRulesAndKeepsTheLastValue)
{
    const auto info = Snapshot();
    const auto& item = *info->TryGetItem("sku_rotation");
    // The item's rules are walked in the order they were added: CVX_ROTATION gives "2000", then
    // CVX_LIFETIME_LIMIT overwrites it with "5000". Count tells the caller that more than one rule
    // held the key.
    const auto end = item.GetRuleDataByRuleName(CvxPlatformRuleData::END_TIME_MS);
    EXPECT_EQ(end.Count, 2);
    EXPECT_EQ(end.Data, "5000") << "the later rule in rule order";
    const auto none = info->TryGetItem("sku_small")->GetRuleDataByRuleName(CvxPlatformRuleData::END_TIME_MS);
    EXPECT_EQ(none.Count, 0);
    EXPECT_FALSE(none.Data.has_value());
}

TEST(IapStoreItem, NullMapsReadAsEmpty)
{
    // The five null pointers stand for maps that were never supplied. The accessors must answer
    // with empty maps, so that callers can iterate without a null check.
    const IapStoreItem item("sku", false, nullptr, nullptr, nullptr, nullptr, nullptr, "");
    EXPECT_TRUE(item.VirtualCurrencyPrice().empty());
    EXPECT_TRUE(item.RuleData().empty());
    EXPECT_EQ(item.GetRuleDataByRuleName("END_TIME_MS").Count, 0);
}

struct RuleNumberCase
{
    const char* Name;
    const char* Text;
    // Holds the number to be read, or nullopt for text that must be refused. It also decides how
    // many warnings the test expects: none or one.
    std::optional<std::int64_t> Expected;
};

class RuleNumber : public IapLogFixture, public testing::WithParamInterface<RuleNumberCase>
{
};

TEST_P(RuleNumber, ReadsDecimalTextAndTakesAnythingElseAsAbsent)
{
    auto sku = Sku("sku");
    auto rules = std::make_shared<RuleDataMap>();
    TextMap data;
    data.TryAdd("END_TIME_MS", GetParam().Text);
    rules->TryAdd("CVX_ROTATION", data);
    sku.RuleData = rules;
    const auto info = Internal::RefreshHandler::Merge(Catalogue({sku}), "NL");
    const auto& item = *info->TryGetItem("sku");
    EXPECT_EQ(item.TryGetRuleNumber("CVX_ROTATION", "END_TIME_MS"), GetParam().Expected);
    // The repeated read must give the same answer without a second warning, because the text is
    // checked when the item is made and not when it is read.
    EXPECT_EQ(item.TryGetRuleNumber("CVX_ROTATION", "END_TIME_MS"), GetParam().Expected);
    const auto warnings = Messages(Debugging::LogLevel::Warning);
    EXPECT_EQ(warnings.size(), GetParam().Expected ? 0U : 1U) << "a bad value is reported once";
}

// The whole text must be one number: "12ms", "1.5" and " 5" are refused, not read in part.
// 1767225600000 does not fit in 32 bits, so it shows that the full 64-bit range is used. The
// 20-digit value lies beyond that range and counts as absent instead of being cut to the largest
// number.
INSTANTIATE_TEST_SUITE_P(Cases, RuleNumber,
                         testing::Values(RuleNumberCase{"Decimal", "1767225600000", 1767225600000},
                                         RuleNumberCase{"Negative", "-3", -3},
                                         RuleNumberCase{"Empty", "", std::nullopt},
                                         RuleNumberCase{"Letters", "soon", std::nullopt},
                                         RuleNumberCase{"TrailingText", "12ms", std::nullopt},
                                         RuleNumberCase{"Fraction", "1.5", std::nullopt},
                                         RuleNumberCase{"PastInt64", "99999999999999999999", std::nullopt},
                                         RuleNumberCase{"LeadingSpace", " 5", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IapLogFixture, EachItemReportsItsBadRuleNumbersOnceWhenMadeAndReadingWritesNothing)
{
    // Two snapshots' items share one rule map: each item made reports the bad value once; reads never write.
    auto rules = std::make_shared<RuleDataMap>();
    TextMap data;
    data.TryAdd("MAX_PURCHASE_COUNT", "many");
    data.TryAdd("CURRENT_PURCHASE_COUNT", "1");
    // Its text is not a number either, yet it causes no warning. The check therefore depends on
    // the key, and a read of this key as a number just gives nullopt.
    data.TryAdd("LABEL", "Best value");
    rules->TryAdd("CVX_LIFETIME_LIMIT", data);
    const IapStoreItem first("sku_a", true, nullptr, nullptr, nullptr, rules, nullptr, "");
    // Takes over the first item's rule map, so the bad value exists once in memory but is reported
    // by both items. The warnings belong to the making of an item, not to the map.
    const IapStoreItem second("sku_a", true, nullptr, nullptr, nullptr, first.SharedRuleData(), nullptr, "");
    // Nine reads in all, and the log still holds just the two warnings from construction. The
    // readable CURRENT_PURCHASE_COUNT beside the bad value still gives 1.
    for (int read = 0; read < 3; ++read)
    {
        EXPECT_EQ(first.TryGetRuleNumber("CVX_LIFETIME_LIMIT", "MAX_PURCHASE_COUNT"), std::nullopt);
        EXPECT_EQ(second.TryGetRuleNumber("CVX_LIFETIME_LIMIT", "CURRENT_PURCHASE_COUNT"), 1);
        EXPECT_EQ(second.TryGetRuleNumber("CVX_LIFETIME_LIMIT", "LABEL"), std::nullopt);
    }
    const auto expected = "[IapStoreItem] Rule data 'MAX_PURCHASE_COUNT' of rule 'CVX_LIFETIME_LIMIT' for sku 'sku_a' "
                          "is not a number: 'many'";
    EXPECT_EQ(Messages(Debugging::LogLevel::Warning), (std::vector<std::string>{expected, expected}))
        << "a text key such as LABEL is no number to report";
}

TEST(IapStoreItem, TryGetRuleNumberIsAbsentForAMissingRuleOrKey)
{
    const auto info = Snapshot();
    const auto& item = *info->TryGetItem("sku_rotation");
    EXPECT_EQ(item.TryGetRuleNumber("CVX_ROTATION", "START_TIME_MS"), 1000);
    // The rule exists but lacks the key. The next check covers the other case, where the rule
    // itself is missing; both give nullopt.
    EXPECT_EQ(item.TryGetRuleNumber("CVX_ROTATION", "MAX_PURCHASE_COUNT"), std::nullopt);
    EXPECT_EQ(item.TryGetRuleNumber("CVX_TIME_RATE_LIMIT", "END_TIME_MS"), std::nullopt);
}

TEST(StoreInfo, AnEmptyCatalogueGivesThreeEmptyMapsAndAnEmptyToken)
{
    ServerStoreInfo empty;
    // The token is present although it is empty. Merge has to keep that apart from a token that
    // was never set, which the cache reports.
    empty.PlayerToken = "";
    const auto info = Internal::RefreshHandler::Merge(empty, "NL");
    EXPECT_TRUE(info->Items().empty());
    EXPECT_TRUE(info->BlockedItems().empty());
    EXPECT_TRUE(info->Balances().empty());
    ASSERT_TRUE(info->PlayerToken().has_value());
    EXPECT_EQ(*info->PlayerToken(), "");
}

TEST(MiscExtensions, JoinsInOrderWithTheSeparatorBetween)
{
    using Internal::MiscExtensions;
    EXPECT_EQ(MiscExtensions::Join(std::vector<std::string>{}, ", "), "");
    EXPECT_EQ(MiscExtensions::Join(std::vector<std::string>{"one"}, ", "), "one");
    EXPECT_EQ(MiscExtensions::Join(std::vector<std::string>{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_TRUE(MiscExtensions::IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(MiscExtensions::IsEmpty(std::vector<int>{1}));
    AmountMap map;
    map.TryAdd("Gems", 5);
    EXPECT_EQ(MiscExtensions::TryGetValue(map, "Gems"), 5);
    // This helper returns the value itself and gives 0 for a missing key, so it cannot tell "not
    // listed" from a stored 0. The map's own TryGetValue returns a pointer and can.
    EXPECT_EQ(MiscExtensions::TryGetValue(map, "Credits"), 0);
}

} // namespace
} // namespace Corvane::Platform::InAppPurchases
