// Golden wire bytes of conditions, template administration, reward mappings and the global settings templates.

#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/CrimeTypeToReward.msg.h"
#include "protocol/gmt/Crimetype.msg.h"
#include "protocol/gmt/FriendsGlobalConstants.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Gmt
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Encodes and parses conditions, template administration messages and reward mappings against
// fixed bytes. The golden tables cover encoding, while the parse tests cover what happens when a
// oneof member arrives twice, when another member follows, and when unknown fields appear. The
// tables pass finished messages to Wire, so the lambdas are called on the spot by the trailing
// parentheses, and labels may contain spaces.
TEST(ConditionWire, MatchesTheGoldenBytes)
{
    ExpectGoldenRows({
        Wire("no member", ConditionalProto(), ""),
        Wire(
            "true",
            []
            {
                ConditionalProto m;
                // Selecting the member is the whole content: its message is empty, so 2A 00 is tag
                // and length 0, and the tag alone tells true from false.
                m.MutableTrueValue();
                return m;
            }(),
            "2A 00"),
        Wire(
            "false",
            []
            {
                ConditionalProto m;
                m.MutableFalseValue();
                return m;
            }(),
            "32 00"),
        Wire(
            "and without children",
            []
            {
                ConditionalProto m;
                m.MutableAnd();
                return m;
            }(),
            "12 00"),
        Wire(
            "or without children",
            []
            {
                ConditionalProto m;
                m.MutableOr();
                return m;
            }(),
            "1A 00"),
        Wire(
            "not without child",
            []
            {
                ConditionalProto m;
                m.MutableNot();
                return m;
            }(),
            "22 00"),
        Wire(
            "quest complete takes a two-byte tag",
            []
            {
                ConditionalProto m;
                // Field 16 is the first whose tag no longer fits in one byte: (16 << 3) | 2 = 130,
                // sent as the varint 82 01. The last byte is the length 0.
                m.MutableIsQuestComplete();
                return m;
            }(),
            "82 01 00"),
        Wire(
            "campaign complete",
            []
            {
                ConditionalProto m;
                m.MutableIsCampaignComplete();
                return m;
            }(),
            "A2 01 00"),
        Wire(
            "numeric test with an invalid operator writes no operator",
            []
            {
                ConditionalProto m;
                // Sets the left operand and leaves Op alone, so no tag 10 appears. The value is
                // field 9 as a double, 49 plus eight bytes, which gives the inner length 09;
                // adding its own tag and length gives the outer 0B.
                m.MutableNumTest().Left.Mutable().SetValue(1.0);
                return m;
            }(),
            "0A 0B 0A 09 49 00 00 00 00 00 00 F0 3F"),
        Wire(
            "has quest with an empty character is written",
            []
            {
                HasQuest m;
                // A oneof string is written once it has been set, even with length 0, because its
                // presence is what tells the reader which member was chosen.
                m.SetRefCiCharacter("");
                return m;
            }(),
            "0A 00"),
        Wire(
            "sunday",
            []
            {
                DateIsDayOfWeek m;
                // SUNDAY is 7 in this enum, not 0.
                m.DayOfWeek = DateIsDayOfWeek::Types::Days::SUNDAY;
                return m;
            }(),
            "08 07"),
        Wire("invalid day", DateIsDayOfWeek(), ""),
    });
}

TEST(ConditionWire, LaterMemberWinsAndTheSameNumericTestMerges)
{
    // Field 5 and then field 6 of the same oneof: the later member replaces the earlier one.
    const auto later = ConditionalProto::ParseFrom(FromHex("2A 00 32 00"));
    ASSERT_TRUE(later.HasValue());
    EXPECT_EQ(later->ConditionCase(), ConditionalProto::ConditionOneofCase::FalseValue);

    // NumTest { Op = 3 } then NumTest { Right = 2.0 }: both kept, the operator of the first survives.
    const auto merged = ConditionalProto::ParseFrom(FromHex("0A 02 10 03 0A 0B 1A 09 49 00 00 00 00 00 00 00 40"));
    ASSERT_TRUE(merged.HasValue());
    ASSERT_EQ(merged->ConditionCase(), ConditionalProto::ConditionOneofCase::NumTest);
    // OP_GREATER is the 3 sent in the first part. The second part carries no operator, so merging
    // leaves it alone; replacing the whole member would have lost it.
    EXPECT_EQ(merged->NumTest().Op, NumTest::Types::OpEnum::OP_GREATER);
    EXPECT_EQ(merged->NumTest().Right->Value(), 2.0);

    // Fields 1 and 2 are two string members of one oneof, so "b" replaces "a" and the case moves
    // to the quest id.
    const auto quest = HasQuest::ParseFrom(FromHex("0A 01 61 12 01 62"));
    ASSERT_TRUE(quest.HasValue());
    EXPECT_EQ(quest->QuestEntryCase(), HasQuest::QuestEntryOneofCase::RefQgQuestId);
}

TEST(ConditionWire, FieldsInsideTrueAreSkipped)
{
    // The payload of the true member is two bytes long and holds field 1 = 1, which is skipped.
    // Encoding again gives length 0, so the extra bytes are not carried along.
    const auto condition = ConditionalProto::ParseFrom(FromHex("2A 02 08 01"));
    ASSERT_TRUE(condition.HasValue());
    EXPECT_EQ(condition->ToByteArray(), FromHex("2A 00"));
}

TEST(TemplateAdministrationWire, MatchesTheGoldenBytes)
{
    ExpectGoldenRows({
        Wire(
            "two templates and both flags",
            []
            {
                UploadGameMasterTemplateRequest m;
                // TemplateId is field 1000: (1000 << 3) | 2 = 8002, the varint C2 3E. With length
                // 01 and the letter, a template takes four bytes.
                m.Template.emplace_back().TemplateId = "a";
                m.Template.emplace_back().TemplateId = "b";
                m.PromoteLive = true;
                m.AppendOnly = true;
                return m;
            }(),
            "0A 04 C2 3E 01 61 0A 04 C2 3E 01 62 10 01 18 01"),
        Wire("fetch response with batch 0", GetGmTemplatesByTypeResponse(), ""),
        Wire("upload response with an empty batch", UploadGameMasterTemplateResponse(), ""),
        Wire(
            "fetch batch is a varint",
            []
            {
                GetGmTemplatesByTypeRequest m;
                // 300 does not fit in seven bits: the low seven are 0x2C, sent as AC with the
                // continuation bit, and the rest is 02.
                m.BatchId = 300;
                return m;
            }(),
            "08 AC 02"),
    });
}

TEST(TemplateAdministrationWire, MergingAppendsTemplatesAndTrueFlags)
{
    UploadGameMasterTemplateRequest first;
    first.Template.emplace_back().TemplateId = "a";
    first.AppendOnly = true;
    UploadGameMasterTemplateRequest second;
    second.Template.emplace_back().TemplateId = "b";
    second.PromoteLive = true;
    // Lists are appended and not replaced, so "a" stays at index 0 and "b" follows. AppendOnly is
    // false in the second message, which does not clear the true in the first: merging can turn
    // these flags on but not off.
    first.MergeFrom(second);
    ASSERT_EQ(first.Template.size(), 2U);
    EXPECT_EQ(first.Template[1].TemplateId, "b");
    EXPECT_TRUE(first.PromoteLive);
    EXPECT_TRUE(first.AppendOnly);
}

TEST(RewardMappingWire, MatchesTheGoldenBytes)
{
    ExpectGoldenRows({
        Wire("crime type has no content", CrimeTypeProto(), ""),
        Wire(
            "an empty reward box member is written",
            []
            {
                CrimeTypeToRewardEntry m;
                m.RefCtpCrimeType = "c";
                // Setting the member selects it, so the entry ends in 12 00 and a reader can see
                // that this kind of reward was chosen.
                m.SetRefRbRewardBoxId("");
                return m;
            }(),
            "0A 01 63 12 00"),
        Wire("friends capacity 0", FriendsGlobalConstantsProto(), ""),
    });
    // Two well-formed fields, a varint and a string, reach a message that declares no content. The
    // parse must still succeed, which the ASSERT checks before the result is dereferenced.
    const auto crimeType = CrimeTypeProto::ParseFrom(FromHex("08 01 12 01 61"));
    ASSERT_TRUE(crimeType.HasValue());
    EXPECT_EQ(crimeType->ToByteArray(), "");
}

} // namespace
} // namespace Ruvadi::Protos::Gmt
