// The upload request built from a template list and the two flags.

#include "protocol/gmt/TemplateUpload.h"

#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
namespace
{

using ::Ruvadi::Protocol::Tests::UpperHex;

std::vector<RuvadiGMTProto> Templates(std::vector<std::string> ids)
{
    std::vector<RuvadiGMTProto> templates;
    for (auto& id : ids)
        templates.emplace_back().TemplateId = std::move(id);
    return templates;
}

TEST(TemplateUpload, TwoTemplatesAndBothFlagsWriteTwoTemplateFieldsThenTheFlagsAndNoOwner)
{
    const auto request =
        MakeUploadGameMasterTemplateRequest(Templates({"a", "b"}), {.PromoteLive = true, .AppendOnly = true});
    EXPECT_EQ(UpperHex(request.ToByteArray()), "0A 04 C2 3E 01 61 0A 04 C2 3E 01 62 10 01 18 01");
    EXPECT_TRUE(request.Owner.empty());
}

TEST(TemplateUpload, TakesTheListWithoutACopyAndShowsLaterTemplates)
{
    auto templates = Templates({"a"});
    const RuvadiGMTProto* first = templates.data();
    auto request = MakeUploadGameMasterTemplateRequest(std::move(templates), {});
    ASSERT_EQ(request.Template.size(), 1U);
    EXPECT_EQ(request.Template.data(), first) << "moved in, not copied";
    request.Template.emplace_back().TemplateId = "late";
    const auto parsed = UploadGameMasterTemplateRequest::ParseFrom(request.ToByteArray());
    ASSERT_TRUE(parsed.HasValue());
    ASSERT_EQ(parsed->Template.size(), 2U);
    EXPECT_EQ(parsed->Template[1].TemplateId, "late");
    EXPECT_FALSE(parsed->PromoteLive);
    EXPECT_FALSE(parsed->AppendOnly);
}

TEST(TemplateUpload, AnEmptyListWithOneFlagWritesOnlyThatFlag)
{
    const auto request = MakeUploadGameMasterTemplateRequest({}, {.AppendOnly = true});
    EXPECT_TRUE(request.Template.empty());
    EXPECT_EQ(UpperHex(request.ToByteArray()), "18 01");
}

} // namespace
} // namespace Ruvadi::Protos::Gmt
