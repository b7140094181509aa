// The two merge rules for a oneof whose source and target hold the same message member: AllKinds.proto merges the
// two sub-messages field by field, WholeOneofMerge.proto (option oneof_merge_replaces) takes the source's whole.

#include "protocol/tests/AllKinds.msg.h"
#include "protocol/tests/WholeOneofMerge.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Ruvadi::Protocol::Tests
{
namespace
{

using Ruvadi::Protocol::Tests::Whole::Holder;
using Ruvadi::Protocol::Tests::Whole::Part;

// The source sets only Label, so its unset Value does not overwrite the target's 1. Had the
// source's member been taken whole, Value would read 0 here.
TEST(OneofMergeRule, CommonRuleMergesTheSameMemberFieldByField)
{
    AllKinds target;
    target.MutableChoiceNested().Value = 1;
    AllKinds source;
    source.MutableChoiceNested().Label = std::string("l");
    target.MergeFrom(source);
    EXPECT_EQ(target.ChoiceNested().Value, 1);
    EXPECT_EQ(target.ChoiceNested().Label, "l");
}

// The same steps as in the test above, on a message whose file sets the option. Value falling back
// from 1 to 0 shows that the target's old Part was dropped and not merged into.
TEST(OneofMergeRule, FileOptionTakesTheSameMemberWhole)
{
    Holder target;
    target.MutablePart().Value = 1;
    Holder source;
    source.MutablePart().Label = std::string("l");
    target.MergeFrom(source);
    // Stops the test here if another member is held, since reading a member that is not held gives
    // defaults and the Value check below would then pass for the wrong reason.
    ASSERT_EQ(target.ChoiceCase(), Holder::ChoiceOneofCase::Part);
    EXPECT_EQ(target.Part().Value, 0);
    EXPECT_EQ(target.Part().Label, "l");
}

struct WholeMergeCase
{
    const char* Name;
    std::function<void(Holder&)> Target;
    std::function<void(Holder&)> Source;
    // Compared as text with what Hex returns, so it must be lower-case pairs separated by single
    // spaces.
    const char* ExpectedHex;
};

void PrintTo(const WholeMergeCase& row, std::ostream* out)
{
    *out << row.Name;
}

class WholeOneofMerge : public testing::TestWithParam<WholeMergeCase>
{
};

TEST_P(WholeOneofMerge, MergesByTheFileRule)
{
    Holder target;
    GetParam().Target(target);
    Holder source;
    GetParam().Source(source);
    // Taken before the merge, because comparing the source with itself afterwards would prove
    // nothing.
    const Holder sourceBefore = source;
    target.MergeFrom(source);
    EXPECT_EQ(Hex(target.ToByteArray()), GetParam().ExpectedHex);
    EXPECT_EQ(source, sourceBefore); // the member is copied, not moved out of the source
}

// Each expected string is the target's whole encoding. "0a 00" is field 1 with length 0: the empty
// Part of the source is still a held member, so it wipes the target's 5 yet stays set. In the last
// row "22 05 08 05 12 01 62" is field 4 with five bytes, Value 5 and Label "b" together, because
// Plain is outside the oneof and the option does not touch it.
const WholeMergeCase kWholeMergeCases[] = {
    {"EmptySameMemberClearsTheHeldOne", [](Holder& m) { m.MutablePart().Value = 5; },
     [](Holder& m) { m.MutablePart(); }, "0a 00"},
    {"OtherMessageMemberReplacesTheHeldOne", [](Holder& m) { m.MutablePart().Value = 5; },
     [](Holder& m) { m.MutableOtherPart().Value = 2; }, "1a 02 08 02"},
    {"StringMemberReplacesTheHeldMessage", [](Holder& m) { m.MutablePart().Value = 5; },
     [](Holder& m) { m.SetText("t"); }, "12 01 74"},
    {"NoneInSourceLeavesTheHeldMember", [](Holder& m) { m.MutablePart().Value = 5; }, [](Holder&) {}, "0a 02 08 05"},
    {"PlainSubMessageStillMergesFieldByField", [](Holder& m) { m.Plain.Mutable().Value = 5; },
     [](Holder& m) { m.Plain.Mutable().Label = std::string("b"); }, "22 05 08 05 12 01 62"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, WholeOneofMerge, testing::ValuesIn(kWholeMergeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(OneofMergeRule, MergingFromBytesStillMergesTheSameMember)
{
    // The option is about merging objects; a member that occurs twice on the wire is read into the held one.
    Holder target;
    target.MutablePart().Value = 5;
    // Field 1 with three bytes, which hold only field 2, "b". Value does not occur in the input,
    // so the held 5 remains.
    ASSERT_EQ(target.MergeFrom(FromHex("0a 03 12 01 62")), ParseError::None);
    EXPECT_EQ(target.Part().Value, 5);
    EXPECT_EQ(target.Part().Label, "b");
}

// Merging bytes into a message whose oneof is set: the same message member is merged into, another member takes
// the oneof's place, and bytes that fail to decode leave the message as it was.
struct BytesIntoOneofCase
{
    const char* Name;
    std::function<void(AllKinds&)> Build;
    const char* Hex;
    // Any value but None also makes the test compare the whole target with its state before the
    // merge.
    ParseError Error;
    // Runs for rows that fail to decode as well, so it must describe the target after the call in
    // either case.
    std::function<void(const AllKinds&)> Check;
};

void PrintTo(const BytesIntoOneofCase& row, std::ostream* out)
{
    *out << row.Name;
}

class BytesIntoSetOneof : public testing::TestWithParam<BytesIntoOneofCase>
{
};

TEST_P(BytesIntoSetOneof, FollowsTheMergeRules)
{
    AllKinds target;
    GetParam().Build(target);
    const AllKinds before = target;
    EXPECT_EQ(target.MergeFrom(FromHex(GetParam().Hex)), GetParam().Error);
    if (GetParam().Error != ParseError::None)
    {
        // Covers the whole message, including fields that the row's own Check does not look at.
        EXPECT_EQ(target, before);
    }
    GetParam().Check(target);
}

// The tags take two bytes: "90 03" is 0x10 + 3 * 128 = 400, which is field 50 as a varint, "a2 03"
// is field 52 with a length, and "e0 03" is field 60 as a varint, a member of the other oneof.
const BytesIntoOneofCase kBytesIntoOneofCases[] = {
    {"SameMessageMemberMergesFieldByField", [](AllKinds& m) { m.MutableChoiceNested().Value = 5; }, "a2 03 03 12 01 62",
     ParseError::None,
     [](const AllKinds& m)
     {
         ASSERT_EQ(m.ChoiceCase(), AllKinds::ChoiceOneofCase::ChoiceNested);
         EXPECT_EQ(m.ChoiceNested().Value, 5);
         EXPECT_EQ(m.ChoiceNested().Label, "b");
     }},
    {"ScalarMemberReplacesTheMessage", [](AllKinds& m) { m.MutableChoiceNested().Value = 5; }, "90 03 07",
     ParseError::None,
     [](const AllKinds& m)
     {
         ASSERT_EQ(m.ChoiceCase(), AllKinds::ChoiceOneofCase::ChoiceInt);
         EXPECT_EQ(m.ChoiceInt(), 7);
         EXPECT_EQ(m.ChoiceNested().Value, 0);
     }},
    {"MessageMemberReplacesTheScalar", [](AllKinds& m) { m.SetChoiceInt(7); }, "a2 03 02 08 09", ParseError::None,
     [](const AllKinds& m)
     {
         ASSERT_EQ(m.ChoiceCase(), AllKinds::ChoiceOneofCase::ChoiceNested);
         EXPECT_EQ(m.ChoiceNested().Value, 9);
         EXPECT_EQ(m.ChoiceInt(), 0);
     }},
    {"OtherOneofLeavesThisOneAlone", [](AllKinds& m) { m.SetChoiceText("t"); }, "e0 03 04", ParseError::None,
     [](const AllKinds& m)
     {
         EXPECT_EQ(m.ChoiceText(), "t");
         EXPECT_EQ(m.SecondNumber(), 4u);
     }},
    {"TruncatedMemberLeavesTheMessageUnchanged", [](AllKinds& m) { m.MutableChoiceNested().Value = 5; },
     "90 03 07 a2 03 05 12 01", ParseError::LengthOutOfBounds,
     [](const AllKinds& m)
     {
         // The input starts with a complete field 50, which by itself would replace the message
         // with 7. Field 52 then announces five bytes where two are left, so the call fails, and
         // the 5 read here shows that the earlier field was not kept either.
         EXPECT_EQ(m.ChoiceNested().Value, 5);
     }},
};

INSTANTIATE_TEST_SUITE_P(Rules, BytesIntoSetOneof, testing::ValuesIn(kBytesIntoOneofCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protocol::Tests
