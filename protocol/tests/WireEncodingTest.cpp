// What is written, and in which form: golden bytes for the encoding rules, one named row per case.

#include "protocol/tests/AllKinds.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace Ruvadi::Protocol::Tests
{
namespace
{

// Messages are built through their fields and setters, and the exact bytes written are compared
// with hex spelled out by hand. The AllKinds rows run twice, once for the bytes and the computed
// size and once for a round trip through the parser. The SplitOneof rows go through the shared
// golden-row helpers instead. The long messages get their expected bytes from a small encoder in
// this file, so the writer is not checked against itself.
struct EncodingCase
{
    const char* Name;
    // Called once in each of the two tests, on a new message, so it must give the same result
    // every time.
    std::function<void(AllKinds&)> Build;
    const char* ExpectedHex;
};

void PrintTo(const EncodingCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Encoding : public testing::TestWithParam<EncodingCase>
{
};

TEST_P(Encoding, WritesExpectedBytes)
{
    AllKinds message;
    GetParam().Build(message);
    const std::string bytes = message.ToByteArray();
    EXPECT_EQ(Hex(bytes), GetParam().ExpectedHex);
    // CalculateSize has to agree with the bytes really written in every row, including the rows
    // that write nothing.
    EXPECT_EQ(bytes.size(), message.CalculateSize());
}

TEST_P(Encoding, ReadsBackEqualUnlessNaN)
{
    AllKinds message;
    GetParam().Build(message);
    const auto parsed = AllKinds::ParseFrom(message.ToByteArray());
    ASSERT_TRUE(parsed);
    // Bytes are compared first because this also works for NaN, which is unequal to itself and
    // would fail the == below.
    EXPECT_EQ(parsed->ToByteArray(), message.ToByteArray());
    // Looks at FloatValue alone, so a row with NaN in another field would still reach the
    // comparison. Negative zero needs no exception: it is not written, reads back as 0, and the
    // two compare equal.
    if (!std::isnan(message.FloatValue))
    {
        EXPECT_EQ(*parsed, message);
    }
}

// Varints hold seven bits a byte, lowest first: 150 is 22 + (1 << 7), so 96 01. Negative int32 and
// enum values are widened to 64 bits first, which takes nine full bytes and a last 01.
const EncodingCase kEncodingCases[] = {
    {"AllDefaultsWriteNothing", [](AllKinds&) {}, ""},
    {"DefaultScalarsWriteNothing",
     [](AllKinds& m)
     {
         // Assigning a default leaves no trace in the output. The members of a oneof differ: rows
         // further down set them to 0, false or "" and they are written.
         m.Int32Value = 0;
         m.StringValue = "";
         m.BoolValue = false;
         m.EnumValue = Colour::COLOUR_UNSET;
     },
     ""},
    {"PositiveInt32", [](AllKinds& m) { m.Int32Value = 150; }, "08 96 01"},
    {"NegativeInt32IsTenBytes", [](AllKinds& m) { m.Int32Value = -1; }, "08 ff ff ff ff ff ff ff ff ff 01"},
    {"NegativeEnumIsTenBytes", [](AllKinds& m) { m.EnumValue = Colour::NEGATIVE; }, "30 fb ff ff ff ff ff ff ff ff 01"},
    {"UnnamedEnumNumberWritten", [](AllKinds& m) { m.EnumValue = static_cast<Colour>(77); }, "30 4d"},
    {"MaxUint64", [](AllKinds& m) { m.Uint64Value = std::numeric_limits<std::uint64_t>::max(); },
     "20 ff ff ff ff ff ff ff ff ff 01"},
    {"BoolTrue", [](AllKinds& m) { m.BoolValue = true; }, "28 01"},
    {"FloatLittleEndian", [](AllKinds& m) { m.FloatValue = 1.0f; }, "3d 00 00 80 3f"},
    {"DoubleLittleEndian", [](AllKinds& m) { m.DoubleValue = 1.0; }, "41 00 00 00 00 00 00 f0 3f"},
    {"NegativeZeroFloatNotWritten", [](AllKinds& m) { m.FloatValue = -0.0f; }, ""},
    {"NegativeZeroDoubleNotWritten", [](AllKinds& m) { m.DoubleValue = -0.0; }, ""},
    {"NaNFloatWritten", [](AllKinds& m) { m.FloatValue = std::numeric_limits<float>::quiet_NaN(); }, "3d 00 00 c0 7f"},
    {"String", [](AllKinds& m) { m.StringValue = "hi"; }, "4a 02 68 69"},
    {"Bytes", [](AllKinds& m) { m.BytesValue = std::string("\0\xff", 2); }, "52 02 00 ff"},
    {"EmptySubMessageWritten", [](AllKinds& m) { m.Nested.Mutable(); }, "5a 00"},
    {"SubMessage", [](AllKinds& m) { m.Nested.Mutable().Value = 1; }, "5a 02 08 01"},
    {"FieldsInNumberOrder",
     [](AllKinds& m)
     {
         // Set from the highest number down, yet written upwards: 08 is field 1, 98 01 is field 19
         // and 80 ea 30 is field 100000.
         m.HighNumber = 1;
         m.LowNumber = 1;
         m.Int32Value = 1;
     },
     "08 01 98 01 01 80 ea 30 01"},
    {"PackedInt32",
     [](AllKinds& m) {
         // Three elements but length 4, since 300 takes two bytes, ac 02.
         m.Int32List = {1, 2, 300};
     },
     "aa 01 04 01 02 ac 02"},
    {"PackedNegativeInt32", [](AllKinds& m) { m.Int32List = {-1}; }, "aa 01 0a ff ff ff ff ff ff ff ff ff 01"},
    {"PackedBool",
     [](AllKinds& m) {
         m.BoolList = {true, false};
     },
     "ca 01 02 01 00"},
    {"PackedEnum",
     [](AllKinds& m) {
         m.EnumList = {Colour::RED, Colour::BLUE};
     },
     "d2 01 03 01 ac 02"},
    {"PackedFloat", [](AllKinds& m) { m.FloatList = {1.0f}; }, "da 01 04 00 00 80 3f"},
    {"RepeatedStringOneRecordEach",
     [](AllKinds& m) {
         // The empty string is written as a record of length 0. Leaving it out, as for a singular
         // field, would shorten the list on reading.
         m.StringList = {"a", ""};
     },
     "ea 01 01 61 ea 01 00"},
    {"RepeatedMessageOneRecordEach", [](AllKinds& m) { m.NestedList.resize(2); }, "fa 01 00 fa 01 00"},
    {"EmptyRepeatedWritesNothing", [](AllKinds& m) { m.Int32List.clear(); }, ""},
    {"MapEntriesInInsertionOrder",
     [](AllKinds& m)
     {
         // "b" goes in first and is written first; keys are not sorted.
         m.StringToInt32["b"] = 1;
         m.StringToInt32["a"] = 2;
     },
     "c2 02 05 0a 01 62 10 01 c2 02 05 0a 01 61 10 02"},
    {"MapDefaultKeyAndValueLeftOut", [](AllKinds& m) { m.StringToInt32[""] = 0; }, "c2 02 00"},
    {"MapEmptyMessageValueWritten", [](AllKinds& m) { m.Int64ToNested[0]; }, "d2 02 02 12 00"},
    {"MapReplacedValueKeepsPosition",
     [](AllKinds& m)
     {
         m.Int32ToString[1] = std::string("x");
         m.Int32ToString[2] = std::string("y");
         // Set on a key already present changes the value from x to z (7a) and leaves the entry
         // ahead of key 2.
         m.Int32ToString.Set(1, "z");
     },
     "ca 02 05 08 01 12 01 7a ca 02 05 08 02 12 01 79"},
    {"OneofEmptyStringWritten", [](AllKinds& m) { m.SetChoiceText(""); }, "9a 03 00"},
    {"OneofZeroDoubleWritten", [](AllKinds& m) { m.SetChoiceDouble(0.0); }, "a9 03 00 00 00 00 00 00 00 00"},
    {"OneofFalseWritten", [](AllKinds& m) { m.SetChoiceFlag(false); }, "b0 03 00"},
    {"OneofEmptyMessageWritten", [](AllKinds& m) { m.MutableChoiceNested(); }, "a2 03 00"},
    {"OneofLastSetMemberOnly",
     [](AllKinds& m)
     {
         // Choosing the text drops the number, so no record for field 50 (90 03) appears.
         m.SetChoiceInt(5);
         m.SetChoiceText("t");
     },
     "9a 03 01 74"},
    {"CustomNamedField", [](AllKinds& m) { m.CustomName = std::string("c"); }, "92 01 01 63"},
    {"OneofMembersBetweenPlainFieldsInNumberOrder",
     [](AllKinds& m)
     {
         // The held members, fields 50 and 60, must be written between plain fields 19 and 100000,
         // not in a group of their own before or after them.
         m.HighNumber = 3;
         m.SetSecondNumber(9);
         m.SetChoiceInt(7);
         m.LowNumber = 2;
         m.Int32Value = 1;
     },
     "08 01 98 01 02 90 03 07 e0 03 09 80 ea 30 03"},
    {"HeldMemberOfEachOneofOnly",
     [](AllKinds& m)
     {
         // The flag replaces the text in the first oneof, while the second oneof is independent
         // and keeps its own member, field 61 holding 08 04.
         m.SetChoiceText("a");
         m.SetChoiceFlag(true);
         m.MutableSecondRecursive().Int32Value = 4;
     },
     "b0 03 01 ea 03 02 08 04"},
};

INSTANTIATE_TEST_SUITE_P(Rules, Encoding, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The members of one oneof on both sides of a plain field: whichever is held goes in at its number.
const GoldenRow kSplitOneofRows[] = {
    Writes<SplitOneof>(
        "NoneHeld",
        [](SplitOneof& m)
        {
            // The plain fields are 1, 3 and 6. The oneof members are 2 and 5, so each has its own
            // gap to fill.
            m.First = 1;
            m.Middle = "m";
            m.Last = 1;
        },
        "08 01 1a 01 6d 30 01"),
    Writes<SplitOneof>(
        "LowMemberBeforeThePlainField",
        [](SplitOneof& m)
        {
            m.First = 1;
            // Field 2 (12 01 61) lands between First and Middle.
            m.SetLow("a");
            m.Middle = "m";
            m.Last = 1;
        },
        "08 01 12 01 61 1a 01 6d 30 01"),
    Writes<SplitOneof>(
        "HighMemberAfterThePlainField",
        [](SplitOneof& m)
        {
            m.First = 1;
            // Field 5 (28 07) lands between Middle and Last, although it is set before Middle.
            m.SetHigh(7);
            m.Middle = "m";
            m.Last = 1;
        },
        "08 01 1a 01 6d 28 07 30 01"),
    Writes<SplitOneof>(
        "HeldAtDefaultWritten", [](SplitOneof& m) { m.SetHigh(0); }, "28 00"),
    Writes<SplitOneof>(
        "LastSetMemberOnly",
        [](SplitOneof& m)
        {
            // The later SetLow wins even with an empty string, which is written as 12 00.
            m.SetHigh(3);
            m.SetLow("");
        },
        "12 00"),
};

class SplitOneofEncoding : public GoldenRowTable
{
};

TEST_P(SplitOneofEncoding, WritesTheHeldMemberAtItsNumber)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitOneofEncoding, testing::ValuesIn(kSplitOneofRows), GoldenRowName);

// Messages written across the end of the writer's first buffer (1 kB: 507 gives 1,023 bytes, 508 gives 1,025) and
// beyond: a string of the given length, once at the top and once inside a sub-message, whose length prefix is
// written after the string has moved the buffer. Lengths 125 to 128 take the sub-message's length across the
// one-byte varint.
class LongEncoding : public testing::TestWithParam<std::size_t>
{
};

// Encodes one length-delimited record independently of the writer under test. The tag is a single
// byte, so it serves field numbers up to 15.
std::string LengthPrefixed(std::uint8_t tag, const std::string& payload)
{
    std::string out(1, static_cast<char>(tag));
    for (std::size_t n = payload.size();; n >>= 7)
    {
        // Emits the low seven bits and sets the high bit while more remain: 508 is 124 + (3 << 7),
        // giving fc 03. A size of 0 gives a single 00.
        out += static_cast<char>(n >= 0x80 ? (n & 0x7f) | 0x80 : n);
        if (n < 0x80)
        {
            break;
        }
    }
    return out + payload;
}

TEST_P(LongEncoding, WritesTheWholeMessage)
{
    const std::string text(GetParam(), 'x');
    AllKinds message;
    message.StringValue = text;
    message.Nested.Mutable().Label = text;
    // With 125 characters the inner record is 1 + 1 + 125 = 127 bytes, and its length fits one
    // byte. With 126 it is 128 bytes and the outer length becomes 80 01.
    const std::string expected = LengthPrefixed(0x4a, text) + LengthPrefixed(0x5a, LengthPrefixed(0x12, text));
    EXPECT_EQ(message.ToByteArray(), expected);
    std::string appended = "prefix";
    // WriteTo must append and keep what the string already holds, also when the output grows
    // large.
    message.WriteTo(appended);
    EXPECT_EQ(appended, "prefix" + expected);
    EXPECT_EQ(message.CalculateSize(), expected.size());
}

// 70000 is above 16383, so its lengths take three varint bytes; the other values need one or two.
INSTANTIATE_TEST_SUITE_P(Lengths, LongEncoding,
                         testing::Values(125, 126, 127, 128, 507, 508, 1000, 2035, 2040, 2044, 2048, 2100, 5000,
                                         70000));

} // namespace
} // namespace Ruvadi::Protocol::Tests
