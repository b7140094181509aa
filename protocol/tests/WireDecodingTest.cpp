// How bytes are read: repeated occurrences, packed and unpacked forms, map entries, undeclared fields, open enums,
// string repair, and the inputs that fail the whole parse.

#include "protocol/tests/AllKinds.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Ruvadi::Protocol::Tests
{
namespace
{

// Each block pairs a row type with a parameterized suite, and the rows drive AllKinds::ParseFrom
// or MergeFrom on hand-written hex. The decoding rows compare the parsed message with an expected
// one and then with its own re-encoding. The string rows send the same bad bytes through string
// fields and bytes fields, and the failure rows check the exact ParseError from both entry points.
// The tests after the tables build their input in code, because nesting up to the depth limit is
// too long to spell out in a row.
struct DecodingCase
{
    const char* Name;
    const char* InputHex;
    // Runs on a fresh AllKinds, so a field that the function leaves alone is expected to be at its
    // default.
    std::function<void(AllKinds&)> Expected;
    const char* ReencodedHex; // the encoding of the decoded message
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failing test prints the row as raw bytes.
void PrintTo(const DecodingCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Decoding : public testing::TestWithParam<DecodingCase>
{
};

TEST_P(Decoding, ReadsByTheRules)
{
    const auto parsed = AllKinds::ParseFrom(FromHex(GetParam().InputHex));
    // A fatal check, because the lines below dereference parsed. The streamed text is evaluated
    // only when the check fails, which is when there is an error to describe.
    ASSERT_TRUE(parsed) << DescribeParseError(parsed.Error());
    AllKinds expected;
    GetParam().Expected(expected);
    EXPECT_EQ(*parsed, expected);
    // Checks more than the == above: the two zeros of a float compare equal, for example, yet
    // their bytes differ. It also pins field order and the packed form.
    EXPECT_EQ(Hex(parsed->ToByteArray()), GetParam().ReencodedHex);
}

// A tag is the varint of field number * 8 + wire type. So f8 06 is 0x78 + (6 << 7) = 888, which is
// field 111 as a varint, and f9, fa, fb and fd with the same second byte are field 111 in the
// other wire types. The rows for undeclared fields put a declared 08 01 next to the dropped one,
// which shows that exactly the right number of bytes was skipped.
const DecodingCase kDecodingCases[] = {
    {"EmptyInputIsNewMessage", "", [](AllKinds&) {}, ""},
    {"UndeclaredVarintDropped", "08 01 f8 06 05", [](AllKinds& m) { m.Int32Value = 1; }, "08 01"},
    {"UndeclaredFixed64Dropped", "f9 06 01 02 03 04 05 06 07 08 08 01", [](AllKinds& m) { m.Int32Value = 1; }, "08 01"},
    {"UndeclaredLengthDelimitedDropped", "fa 06 02 aa bb 08 01", [](AllKinds& m) { m.Int32Value = 1; }, "08 01"},
    {"UndeclaredFixed32Dropped", "fd 06 01 02 03 04 08 01", [](AllKinds& m) { m.Int32Value = 1; }, "08 01"},
    {"UndeclaredGroupDropped", "fb 06 08 01 12 00 fc 06 08 01", [](AllKinds& m) { m.Int32Value = 1; }, "08 01"},
    {"DeclaredNumberWithWrongWireTypeSkipped", "0a 01 05 48 05 5d 00 00 00 00", [](AllKinds&) {}, ""},
    {"UnpackedRepeatedInt32", "a8 01 01 a8 01 02",
     [](AllKinds& m) {
         // Tag a8 01 is field 21 as a single varint and aa 01 is field 21 as a packed run. Both
         // forms are read, but only the packed one is written.
         m.Int32List = {1, 2};
     },
     "aa 01 02 01 02"},
    {"PackedAndUnpackedMixed", "aa 01 01 01 a8 01 02",
     [](AllKinds& m) {
         // The packed run holding 1 and the single record holding 2 append to the same list in the
         // order they arrive.
         m.Int32List = {1, 2};
     },
     "aa 01 02 01 02"},
    {"UnpackedRepeatedFloat", "dd 01 00 00 80 3f", [](AllKinds& m) { m.FloatList = {1.0f}; }, "da 01 04 00 00 80 3f"},
    {"UnpackedRepeatedEnum", "d0 01 01 d0 01 4d",
     [](AllKinds& m) {
         // 4d is 77, which has no named enumerator here. The element is kept as a number instead
         // of being dropped from the list.
         m.EnumList = {Colour::RED, Colour{77}};
     },
     "d2 01 02 01 4d"},
    {"UnpackedRepeatedBool", "c8 01 01 c8 01 00",
     [](AllKinds& m) {
         m.BoolList = {true, false};
     },
     "ca 01 02 01 00"},
    {"PackedRunsOfEveryNumberWidth",
     "b2 01 02 ff 01 c2 01 01 07 ca 01 02 01 00 d2 01 03 02 ac 02 e2 01 08 00 00 00 00 00 00 f0 3f",
     [](AllKinds& m)
     {
         // ff 01 is 127 + (1 << 7) = 255.
         m.Int64List = {255};
         m.Uint64List = {7};
         m.BoolList = {true, false};
         // The run length counts bytes, not elements: 02 is one byte and ac 02 (44 + 256 = 300) is
         // two, so two elements have length 3.
         m.EnumList = {Colour::GREEN, Colour::BLUE};
         m.DoubleList = {1.0};
     },
     "b2 01 02 ff 01 c2 01 01 07 ca 01 02 01 00 d2 01 03 02 ac 02 e2 01 08 00 00 00 00 00 00 f0 3f"},
    {"UndeclaredThreeByteTagDropped", "c0 b8 02 05 08 01", [](AllKinds& m) { m.Int32Value = 1; }, "08 01"},
    {"MapEntryWithoutValue", "c2 02 03 0a 01 61", [](AllKinds& m) { m.StringToInt32["a"] = 0; }, "c2 02 03 0a 01 61"},
    {"MapEntryWithoutMessageValue", "d2 02 02 08 05", [](AllKinds& m) { m.Int64ToNested[5]; }, "d2 02 04 08 05 12 00"},
    {"MapEntryWithoutKey", "c2 02 02 10 07", [](AllKinds& m) { m.StringToInt32[""] = 7; }, "c2 02 02 10 07"},
    {"MapEntryValueBeforeKey", "c2 02 05 10 07 0a 01 61", [](AllKinds& m) { m.StringToInt32["a"] = 7; },
     "c2 02 05 0a 01 61 10 07"},
    {"MapLaterEntryReplacesValueInPlace", "c2 02 05 0a 01 61 10 01 c2 02 05 0a 01 62 10 02 c2 02 05 0a 01 61 10 03",
     [](AllKinds& m)
     {
         // The key "a" arrives as 1 and again as 3. The second entry overwrites the value but
         // keeps the first position, so "a" is written before "b".
         m.StringToInt32["a"] = 3;
         m.StringToInt32["b"] = 2;
     },
     "c2 02 05 0a 01 61 10 03 c2 02 05 0a 01 62 10 02"},
    {"MapLaterMessageEntryReplacesNotMerges", "d2 02 06 08 01 12 02 08 07 d2 02 06 08 01 12 02 20 01",
     [](AllKinds& m) { m.Int64ToNested[1].Depth = AllKinds_Nested_Depth::SHALLOW; }, "d2 02 06 08 01 12 02 20 01"},
    {"ScalarLastOccurrenceWins", "08 01 08 02", [](AllKinds& m) { m.Int32Value = 2; }, "08 02"},
    {"StringLastOccurrenceWins", "4a 01 61 4a 01 62", [](AllKinds& m) { m.StringValue = "b"; }, "4a 01 62"},
    {"SubMessageOccurrencesMerge", "5a 02 08 01 5a 04 12 02 68 69",
     [](AllKinds& m)
     {
         // The two records for field 11 each set one member, and the result holds both: 2 + 4
         // payload bytes become one record of length 6. Map values differ, as the row on replaced
         // message entries shows.
         m.Nested.Mutable().Value = 1;
         m.Nested.Mutable().Label = "hi";
     },
     "5a 06 08 01 12 02 68 69"},
    {"OneofLastMemberWins", "90 03 05 9a 03 01 74", [](AllKinds& m) { m.SetChoiceText("t"); }, "9a 03 01 74"},
    {"OneofSameMessageMemberMerges", "a2 03 02 08 01 a2 03 04 12 02 68 69",
     [](AllKinds& m)
     {
         // A repeated record for the member already held merges into it. Only a record for another
         // member of the oneof discards the message, as in the next row.
         m.MutableChoiceNested().Value = 1;
         m.MutableChoiceNested().Label = "hi";
     },
     "a2 03 06 08 01 12 02 68 69"},
    {"OneofOtherMemberReplacesMessage", "a2 03 02 08 01 90 03 05", [](AllKinds& m) { m.SetChoiceInt(5); }, "90 03 05"},
    {"OneofNumberMembersReplaceEachOther", "b0 03 01 a9 03 00 00 00 00 00 00 f0 3f",
     [](AllKinds& m) { m.SetChoiceDouble(1.0); }, "a9 03 00 00 00 00 00 00 f0 3f"},
    {"OneofMemberWithWrongWireTypeSkipped", "92 03 01 05", [](AllKinds&) {}, ""},
    {"OneofDefaultMemberSetsCase", "90 03 00", [](AllKinds& m) { m.SetChoiceInt(0); }, "90 03 00"},
    {"UnnamedEnumNumberKept", "30 4d", [](AllKinds& m) { m.EnumValue = Colour{77}; }, "30 4d"},
    {"NegativeEnumFromTenBytes", "30 fb ff ff ff ff ff ff ff ff 01",
     [](AllKinds& m) { m.EnumValue = Colour::NEGATIVE; }, "30 fb ff ff ff ff ff ff ff ff 01"},
    {"Int32KeepsLow32BitsOfVarint", "08 ff ff ff ff 0f", [](AllKinds& m) { m.Int32Value = -1; },
     "08 ff ff ff ff ff ff ff ff ff 01"},
    {"BoolFromAnyNonZeroVarint", "28 02", [](AllKinds& m) { m.BoolValue = true; }, "28 01"},
    {"BoolFromBitsAboveThirtyTwo", "28 80 80 80 80 10", [](AllKinds& m) { m.BoolValue = true; }, "28 01"},
    // A map's bool key is read as a singular bool is, from all 64 bits of its varint (Google's runtime takes only the
    // low 32 bits of a map key and reads this key as false).
    {"BoolMapKeyFromBitsAboveThirtyTwo", "e2 02 06 08 80 80 80 80 10", [](AllKinds& m) { m.BoolToEnum[true]; },
     "e2 02 02 08 01"},
    {"BoolMapKeyZeroInAllBits", "e2 02 04 08 00 10 02", [](AllKinds& m) { m.BoolToEnum[false] = Colour::GREEN; },
     "e2 02 02 10 02"},
    {"NegativeZeroFloatEqualsZero", "3d 00 00 00 80", [](AllKinds&) {}, ""},
    {"ExplicitDefaultOnWireReadsAsDefault", "08 00 4a 00", [](AllKinds&) {}, ""},
    // Fields read at the decoder's own position and fields read through the reader (a list element, an undeclared
    // field) in turn: each picks up where the one before ended.
    {"FieldsOfEveryReadPathInTurn", "08 01 a8 01 02 f8 06 05 4a 01 61 ea 01 01 62 10 03",
     [](AllKinds& m)
     {
         // The output differs from the input in two ways: field 111 is gone, and 10 03, read last,
         // is written second because fields go out in number order.
         m.Int32Value = 1;
         m.Int32List = {2};
         m.StringValue = "a";
         m.StringList = {"b"};
         m.Int64Value = 3;
     },
     "08 01 10 03 4a 01 61 aa 01 01 02 ea 01 01 62"},
    {"FieldAfterVarintOfSeveralBytes", "10 80 80 04 08 01",
     [](AllKinds& m)
     {
         // 80 80 04 is 4 << 14 = 65536. The 08 01 behind it is read correctly only if the position
         // moved past all three bytes.
         m.Int64Value = 65536;
         m.Int32Value = 1;
     },
     "08 01 10 80 80 04"},
};

// The row name becomes part of the test name, so it must be unique in its table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Rules, Decoding, testing::ValuesIn(kDecodingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct Utf8Case
{
    const char* Name;
    // Built from a plain literal, which ends at its first zero byte, so a row written that way
    // cannot hold an embedded zero.
    std::string Input;
    std::string Expected;
};

void PrintTo(const Utf8Case& row, std::ostream* out)
{
    *out << row.Name;
}

class StringRepair : public testing::TestWithParam<Utf8Case>
{
};

// U+FFFD in UTF-8. It must stay above kUtf8Cases, which concatenates it while being initialized;
// namespace-scope objects in one source file are initialized in order of definition.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST_P(StringRepair, ReplacesEachInvalidSequenceInEveryStringField)
{
    AllKinds source;
    source.BytesValue = GetParam().Input; // bytes carry any byte sequence; field 10 -> string field 9 below
    std::string wire = source.ToByteArray();
    // Tag 52 (field 10) becomes 4a (field 9). Both are one byte with the length-delimited wire
    // type, so the length and payload stay valid. This needs a non-empty Input, since an empty
    // bytes field writes no record to retag.
    wire[0] = 0x4a; // retag the record as the string field
    source.StringList = {GetParam().Input};
    source.Int32ToString[1] = GetParam().Input;
    // Once emptied, the field is not written again, so the second encoding adds just the list and
    // map records. Two encodings placed end to end parse as one message.
    source.BytesValue.clear();
    wire += source.ToByteArray();

    const auto parsed = AllKinds::ParseFrom(wire);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->StringValue, GetParam().Expected);
    ASSERT_EQ(parsed->StringList.size(), 1u);
    EXPECT_EQ(parsed->StringList[0], GetParam().Expected);
    // Find returns a pointer that is null for an absent key, so this has to stop the test before
    // the dereference below.
    ASSERT_NE(parsed->Int32ToString.Find(1), nullptr);
    EXPECT_EQ(*parsed->Int32ToString.Find(1), GetParam().Expected);
}

// The counterpart of the test above: the same sequences must come through a singular and a
// repeated bytes field unaltered.
TEST_P(StringRepair, LeavesBytesFieldsAlone)
{
    AllKinds source;
    source.BytesValue = GetParam().Input;
    source.BytesList = {GetParam().Input};
    const auto parsed = AllKinds::ParseFrom(source.ToByteArray());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, source);
}

// A sequence that starts validly but is cut short counts once, so E6 BC gives one replacement. A
// byte that cannot continue the sequence starts a new one: ED allows only 80 to 9F next, so ED A0
// 80 gives three, and F4 allows only up to 8F, so F4 90 80 80 gives four. The literal "a\xFF" "b"
// is split because a hex escape would otherwise take the b as another digit.
const Utf8Case kUtf8Cases[] = {
    {"ValidMultiByteKept", "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80", "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80"},
    {"LoneContinuationByte", "\x80", kReplacement},
    {"InvalidByteBetweenAscii",
     "a\xFF"
     "b",
     "a" + kReplacement + "b"},
    {"TruncatedThreeByteSequenceIsOneReplacement", "\xE6\xBC", kReplacement},
    {"TruncatedFourByteSequenceIsOneReplacement", "x\xF0\x9F\x98", "x" + kReplacement},
    {"SurrogateIsThreeReplacements", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
    {"OverlongIsTwoReplacements", "\xC0\xAF", kReplacement + kReplacement},
    {"AboveU10FFFF", "\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
    {"LongAsciiThenInvalid", "abcdefghijklmnop\xFE", "abcdefghijklmnop" + kReplacement},
};

INSTANTIATE_TEST_SUITE_P(Rules, StringRepair, testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct FailureCase
{
    const char* Name;
    const char* InputHex;
    ParseError Expected;
};

void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.Name;
}

class MalformedInput : public testing::TestWithParam<FailureCase>
{
};

TEST_P(MalformedInput, FailsTheWholeParse)
{
    const auto parsed = AllKinds::ParseFrom(FromHex(GetParam().InputHex));
    EXPECT_FALSE(parsed.HasValue());
    EXPECT_EQ(parsed.Error(), GetParam().Expected) << DescribeParseError(parsed.Error());
}

// A failed merge must be all or nothing, even when good fields come before the bad one.
TEST_P(MalformedInput, LeavesMergeTargetUnchanged)
{
    AllKinds target;
    target.Int32Value = 42;
    target.StringList = {"kept"};
    const AllKinds before = target;
    // The prefix is valid on its own: it sets Int32Value to 7 and appends 5 to Int32List. The
    // error can therefore come only from the row's bytes, and a decoder that wrote straight into
    // target would leave 7 or the 5 behind.
    EXPECT_EQ(target.MergeFrom(FromHex(std::string("08 07 aa 01 01 05 ") + GetParam().InputHex)), GetParam().Expected);
    EXPECT_EQ(target, before);
}

// The code tells what ran out. 3d 00 00 needs four bytes and has two, which is TruncatedValue; 4a
// 05 61 announces five and has one, which is LengthOutOfBounds. TruncatedVarint covers both a
// varint cut off by the end and one longer than ten bytes. Lengths are checked against the
// enclosing message too: in 5a 04 12 05 61 62 the inner string asks for five bytes where two
// remain. fc 07 ends group 127, while fb 06 opened group 111.
const FailureCase kFailureCases[] = {
    {"TruncatedVarint", "08", ParseError::TruncatedVarint},
    {"TruncatedTag", "80", ParseError::TruncatedVarint},
    {"VarintLongerThanTenBytes", "08 ff ff ff ff ff ff ff ff ff ff 01", ParseError::TruncatedVarint},
    {"TruncatedFixed32", "3d 00 00", ParseError::TruncatedValue},
    {"TruncatedFixed64", "41 00", ParseError::TruncatedValue},
    {"TruncatedUndeclaredFixed64", "f9 06 00", ParseError::TruncatedValue},
    {"LengthPastEndOfInput", "4a 05 61", ParseError::LengthOutOfBounds},
    {"LengthPastEndOfEnclosingMessage", "5a 04 12 05 61 62", ParseError::LengthOutOfBounds},
    {"TruncatedInsideSubMessage", "5a 01 08", ParseError::TruncatedVarint},
    {"VarintCutAfterItsFirstByte", "08 80", ParseError::TruncatedVarint},
    {"TruncatedLengthOfString", "4a 80", ParseError::TruncatedVarint},
    {"TruncatedLengthOfSubMessage", "5a ff", ParseError::TruncatedVarint},
    {"LengthLongerThanTenBytes", "4a ff ff ff ff ff ff ff ff ff ff 01", ParseError::TruncatedVarint},
    {"TwoByteLengthPastEndOfInput", "4a 80 01 61", ParseError::LengthOutOfBounds},
    {"FieldNumberZero", "00 01", ParseError::InvalidTag},
    {"FieldNumberZeroInTwoBytes", "80 00 01", ParseError::InvalidTag},
    {"WireTypeSix", "0e", ParseError::InvalidTag},
    {"WireTypeSeven", "0f", ParseError::InvalidTag},
    {"EndGroupWithoutStart", "0c", ParseError::InvalidTag},
    {"GroupWithoutEnd", "fb 06 08 01", ParseError::TruncatedValue},
    {"GroupEndingWithOtherNumber", "fb 06 fc 07", ParseError::InvalidTag},
    {"TagAbove32Bits", "f8 ff ff ff ff 01 00", ParseError::InvalidTag},
    {"PackedDoubleLengthNotMultipleOfEight", "e2 01 05 00 00 00 00 00", ParseError::BadPackedLength},
    {"PackedFloatLengthNotMultipleOfFour", "da 01 03 00 00 00", ParseError::BadPackedLength},
    {"TruncatedVarintInsidePackedRun", "aa 01 01 ff", ParseError::TruncatedVarint},
    {"MapEntryPastItsEnd", "c2 02 03 0a 05 61", ParseError::LengthOutOfBounds},
    {"MapEntryWithBadTag", "c2 02 01 00", ParseError::InvalidTag},
};

INSTANTIATE_TEST_SUITE_P(Rules, MalformedInput, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The encoding of levels messages nested through the Recursive field (tag 0x62).
std::string Nest(int levels)
{
    // Built from the inside out, starting with an empty innermost message that each pass wraps
    // once. Nest(1) is 62 00 and Nest(2) is 62 02 62 00.
    std::string bytes;
    for (int i = 0; i < levels; ++i)
    {
        std::string framed = "\x62";
        std::size_t length = bytes.size();
        // The body runs at least once, so a length of zero still gets its one byte, 00.
        do
        {
            // Sets the high bit while more bits follow. The 64th pass leaves 128 bytes, so a 65th
            // writes the length as 80 01.
            framed += static_cast<char>((length & 0x7f) | (length >= 0x80 ? 0x80 : 0));
            length >>= 7;
        } while (length != 0);
        bytes = framed + bytes;
    }
    return bytes;
}

TEST(NestingLimit, ReadsSixtyFourNestedMessages)
{
    const auto parsed = AllKinds::ParseFrom(Nest(kMaxDepth));
    ASSERT_TRUE(parsed);
    const AllKinds* level = &*parsed;
    int depth = 0;
    // The root is not counted, so depth ends at the number of levels passed to Nest.
    while (level->Recursive)
    {
        level = &*level->Recursive;
        ++depth;
    }
    EXPECT_EQ(depth, kMaxDepth);
}

TEST(NestingLimit, FailsOneLevelDeeper)
{
    const auto parsed = AllKinds::ParseFrom(Nest(kMaxDepth + 1));
    EXPECT_EQ(parsed.Error(), ParseError::TooDeep);
}

TEST(NestingLimit, CountsNestedUndeclaredGroups)
{
    std::string bytes;
    for (int i = 0; i < 100; ++i)
    {
        // Wraps the bytes so far in a start and an end tag for field 111. The groups are balanced,
        // so depth is the only reason for the parse to fail.
        bytes = "\xfb\x06" + bytes + "\xfc\x06";
    }
    EXPECT_EQ(AllKinds::ParseFrom(bytes).Error(), ParseError::TooDeep);
}

TEST(NestingLimit, CountsMessagesInsideRepeatedAndMapFields)
{
    // Alternate repeated (field 32) and map values (field 46) down to one level past the limit.
    AllKinds root;
    AllKinds* level = &root;
    // Running to kMaxDepth inclusive makes kMaxDepth + 1 levels below the root.
    for (int i = 0; i <= kMaxDepth; ++i)
    {
        // Each parent gets a single child, so no container grows after level points into it and
        // the pointer stays valid.
        level = i % 2 == 0 ? &level->RecursiveList.emplace_back() : &level->StringToRecursive["k"];
    }
    level->Int32Value = 1;
    EXPECT_EQ(AllKinds::ParseFrom(root.ToByteArray()).Error(), ParseError::TooDeep);
}

TEST(MergeFromBytes, MergesIntoWhatTheMessageHolds)
{
    AllKinds target;
    target.Int32Value = 1;
    target.Int32List = {1};
    // 10 02 sets Int64Value and aa 01 01 02 appends 2 to the list. Int32Value is not in the input
    // and keeps its 1.
    ASSERT_EQ(target.MergeFrom(FromHex("10 02 aa 01 01 02")), ParseError::None);
    EXPECT_EQ(target.Int32Value, 1);
    EXPECT_EQ(target.Int64Value, 2);
    EXPECT_EQ(target.Int32List, (std::vector<std::int32_t>{1, 2}));
}

} // namespace
} // namespace Ruvadi::Protocol::Tests
