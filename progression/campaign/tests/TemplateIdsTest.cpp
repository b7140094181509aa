/*
 * Checks RemoveIdPrefix against a table of ids for the campaign, tutorial and experience queue
 * prefixes, run as one named test per row.
 */
#include "progression/TemplateIds.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Progression
{
namespace
{

struct PrefixCase
{
    const char* Name;
    const char* TemplateId;
    std::string_view Prefix;
    const char* Expected;
};

class RemoveIdPrefixCases : public testing::TestWithParam<PrefixCase>
{
};

// The prefix is taken off once and just at the start: "CA_ROCA_1" gives "ROCA_1", where removing
// both occurrences would give "RO1", and "PEQ_PEQ_A" keeps its second prefix. An id that is empty,
// lacks the prefix or has it in lower case comes back unchanged, and an id that is nothing but the
// prefix becomes empty.
TEST_P(RemoveIdPrefixCases, RemovesThePrefixOnlyAtTheFront)
{
    EXPECT_EQ(RemoveIdPrefix(GetParam().TemplateId, GetParam().Prefix), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveIdPrefixCases,
                         testing::Values(PrefixCase{"Campaign", "CA_Story", kCampaignIdPrefix, "Story"},
                                         PrefixCase{"PrefixInside", "CA_ROCA_1", kCampaignIdPrefix, "ROCA_1"},
                                         PrefixCase{"NoPrefix", "Story", kCampaignIdPrefix, "Story"},
                                         PrefixCase{"OnlyThePrefix", "CA_", kCampaignIdPrefix, ""},
                                         PrefixCase{"Empty", "", kCampaignIdPrefix, ""},
                                         PrefixCase{"LowerCase", "ca_Story", kCampaignIdPrefix, "ca_Story"},
                                         PrefixCase{"Tutorial", "TUTO_Welcome", kTutorialIdPrefix, "Welcome"},
                                         PrefixCase{"TutorialTwice", "TUTO_TUTO_Welcome", kTutorialIdPrefix,
                                                    "TUTO_Welcome"},
                                         PrefixCase{"Queue", "PEQ_Onboarding", kExperienceQueueIdPrefix, "Onboarding"},
                                         PrefixCase{"QueueTwice", "PEQ_PEQ_A", kExperienceQueueIdPrefix, "PEQ_A"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Progression
