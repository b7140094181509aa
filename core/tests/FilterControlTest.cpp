/*
 * Checks the string filter rules one by one, and the list that FilterControl keeps of them. Items
 * arrive as std::any, so a rule has to find out the kind of the item before it can compare text.
 * The rule objects are shared between the table and the list test, which compares them by pointer.
 */
#include "core/FilterControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Core
{
namespace
{

struct RuleCase
{
    const char* Name;
    std::shared_ptr<const FilterRule> Rule;
    std::any Item;
    bool Accepted;
};

class FilterRules : public testing::TestWithParam<RuleCase>
{
};

TEST_P(FilterRules, AcceptStringItemsByTheirRuleAndRefuseOtherKinds)
{
    EXPECT_EQ(GetParam().Rule->IsAccepted(GetParam().Item), GetParam().Accepted);
}

const auto kNotHelm = std::make_shared<FilterRuleDoesNotEqualString>("gear_helm");
const auto kNoLocked = std::make_shared<FilterRuleDoesNotHaveSubString>("_locked");
const auto kGear = std::make_shared<FilterRuleHasSubstring>("gear_");

// Text may come as std::string, std::string_view or a char pointer. The number 3 is refused by the
// not-equal rule although it differs from gear_helm, so an item that is not text counts as refused
// and not as a mismatch.
INSTANTIATE_TEST_SUITE_P(Cases, FilterRules,
                         testing::Values(RuleCase{"NotEqualOther", kNotHelm, std::string("gear_boots"), true},
                                         RuleCase{"NotEqualSame", kNotHelm, std::string("gear_helm"), false},
                                         RuleCase{"NotEqualIsCaseSensitive", kNotHelm, std::string("GEAR_HELM"), true},
                                         RuleCase{"NoSubstringClean", kNoLocked, std::string_view("gear_boots"), true},
                                         RuleCase{"NoSubstringHit", kNoLocked, std::string("gear_boots_locked"), false},
                                         RuleCase{"HasSubstringHit", kGear, "gear_ring", true},
                                         RuleCase{"HasSubstringMiss", kGear, std::string("hero_1"), false},
                                         RuleCase{"SlotNumberRefused", kNotHelm, 3, false},
                                         RuleCase{"EmptyItemRefused", kGear, {}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FilterControl, RemovesTheFirstEntryOfARuleAndAll)
{
    FilterControl control;
    control.AddRule(kGear);
    control.AddRule(kNotHelm);
    control.AddRule(kGear);
    // The list holds gear, not-helm, gear; the first gear entry must go, leaving not-helm at index
    // 0 and the other gear at index 1.
    control.RemoveRule(kGear);
    ASSERT_EQ(control.ValidRules().size(), 2u);
    EXPECT_EQ(control.ValidRules()[0], kNotHelm);
    control.RemoveAllRules();
    EXPECT_TRUE(control.ValidRules().empty());
}

} // namespace
} // namespace Ruvadi::Core
