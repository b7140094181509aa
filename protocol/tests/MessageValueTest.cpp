// Value behaviour of messages: equality and hash, merge, deep copy, field access and oneofs, name tables, and
// seeded round trips.

#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/AllKinds.msg.h"
#include "protocol/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>

namespace Ruvadi::Protocol::Tests
{
namespace
{

using Build = std::function<void(AllKinds&)>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Starts from a default message, so a table row states only the fields that matter to it.
AllKinds Make(const Build& build)
{
    AllKinds message;
    build(message);
    return message;
}

// A row holds functions that build the messages rather than the messages, so they are made inside
// the test that uses them. Equal is the expected result in both directions.
struct EqualityCase
{
    const char* Name;
    Build A;
    Build B;
    bool Equal;
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const EqualityCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Equality : public testing::TestWithParam<EqualityCase>
{
};

TEST_P(Equality, ComparesByTheRules)
{
    const AllKinds a = Make(GetParam().A);
    const AllKinds b = Make(GetParam().B);
    // Compared both ways, because a comparison that looks up one side's entries in the other could
    // depend on which side comes first.
    EXPECT_EQ(a == b, GetParam().Equal);
    EXPECT_EQ(b == a, GetParam().Equal);
    // Equal messages must have equal hashes. Nothing is asked of unequal ones, since their hashes
    // may collide.
    if (GetParam().Equal)
    {
        EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    }
}

const EqualityCase kEqualityCases[] = {
    {"NewMessagesEqual", [](AllKinds&) {}, [](AllKinds&) {}, true},
    {"DifferentScalarsDiffer", [](AllKinds& m) { m.Int64Value = 1; }, [](AllKinds& m) { m.Int64Value = 2; }, false},
    {"PositiveAndNegativeZeroEqual", [](AllKinds& m) { m.FloatValue = 0.0f; },
     [](AllKinds& m) { m.FloatValue = -0.0f; }, true},
    {"NaNEqualsNothingItselfIncluded", [](AllKinds& m) { m.FloatValue = kNaN; },
     [](AllKinds& m) { m.FloatValue = kNaN; }, false},
    {"RepeatedNaNElementsEqual",
     [](AllKinds& m) {
         // Inside a list NaN matches NaN, unlike in the singular field of the row above. The row
         // expects equality, so the hashes have to agree as well.
         m.FloatList = {1.0f, kNaN};
     },
     [](AllKinds& m) {
         m.FloatList = {1.0f, kNaN};
     },
     true},
    {"RepeatedZeroSignsEqual", [](AllKinds& m) { m.DoubleList = {0.0}; }, [](AllKinds& m) { m.DoubleList = {-0.0}; },
     true},
    {"RepeatedOrderMatters",
     [](AllKinds& m) {
         m.Int32List = {1, 2};
     },
     [](AllKinds& m) {
         m.Int32List = {2, 1};
     },
     false},
    {"RepeatedLengthMatters", [](AllKinds& m) { m.StringList = {"a"}; },
     [](AllKinds& m) {
         m.StringList = {"a", "a"};
     },
     false},
    {"UnsetAndSetEmptySubMessageDiffer", [](AllKinds&) {}, [](AllKinds& m) { m.Nested.Mutable(); }, false},
    {"SetEmptySubMessagesEqual", [](AllKinds& m) { m.Nested.Mutable(); }, [](AllKinds& m) { m.Nested.Mutable(); },
     true},
    {"NestedFieldsCompared", [](AllKinds& m) { m.Nested.Mutable().Label = "a"; },
     [](AllKinds& m) { m.Nested.Mutable().Label = "b"; }, false},
    {"MapsEqualInAnyOrder",
     [](AllKinds& m)
     {
         // The two sides insert x and y in opposite order. As equal messages must also hash alike,
         // the hash cannot depend on the order of entries.
         m.StringToInt32["x"] = 1;
         m.StringToInt32["y"] = 2;
     },
     [](AllKinds& m)
     {
         m.StringToInt32["y"] = 2;
         m.StringToInt32["x"] = 1;
     },
     true},
    {"LargeMapsEqualInAnyOrder",
     [](AllKinds& m)
     {
         for (std::int32_t i = 0; i < 30; ++i)
         {
             m.Int32ToString[i] = std::to_string(i);
         }
     },
     [](AllKinds& m)
     {
         // Inserts keys 29 down to 0 against 0 up to 29 on the other side, so no entry stands at
         // the same position in both maps.
         for (std::int32_t i = 29; i >= 0; --i)
         {
             m.Int32ToString[i] = std::to_string(i);
         }
     },
     true},
    {"MapValuesCompared", [](AllKinds& m) { m.StringToInt32["x"] = 1; }, [](AllKinds& m) { m.StringToInt32["x"] = 2; },
     false},
    {"MapKeysCompared", [](AllKinds& m) { m.StringToInt32["x"] = 1; }, [](AllKinds& m) { m.StringToInt32["z"] = 1; },
     false},
    {"MapNaNValueUnequal", [](AllKinds& m) { m.StringToFloat["x"] = kNaN; },
     [](AllKinds& m) { m.StringToFloat["x"] = kNaN; }, false},
    {"MapMessageValuesCompared", [](AllKinds& m) { m.Int64ToNested[1].Value = 1; },
     [](AllKinds& m) { m.Int64ToNested[1]; }, false},
    {"OneofCaseCompared", [](AllKinds& m) { m.SetChoiceInt(0); }, [](AllKinds&) {}, false},
    {"OneofMembersWithSameValueButOtherCaseDiffer", [](AllKinds& m) { m.SetChoiceInt(0); },
     [](AllKinds& m) { m.SetChoiceFlag(false); }, false},
    {"OneofSameCaseAndValueEqual", [](AllKinds& m) { m.SetChoiceText("t"); }, [](AllKinds& m) { m.SetChoiceText("t"); },
     true},
    {"OneofMessageMembersCompared", [](AllKinds& m) { m.MutableChoiceNested().Value = 1; },
     [](AllKinds& m) { m.MutableChoiceNested(); }, false},
    {"UnnamedEnumNumbersCompareByValue", [](AllKinds& m) { m.EnumValue = Colour{77}; },
     [](AllKinds& m) { m.EnumValue = Colour{77}; }, true},
    {"BytesCompareByContent", [](AllKinds& m) { m.BytesValue = std::string("\0a", 2); },
     [](AllKinds& m) { m.BytesValue = std::string("\0b", 2); }, false},
};

// The row's name becomes part of the test's name, so names must be unique within the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, Equality, testing::ValuesIn(kEqualityCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Source is merged into Target, and Expected builds the result on its own, without a merge.
struct MergeCase
{
    const char* Name;
    Build Target;
    Build Source;
    Build Expected;
};

void PrintTo(const MergeCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Merge : public testing::TestWithParam<MergeCase>
{
};

TEST_P(Merge, MergesByTheRules)
{
    AllKinds target = Make(GetParam().Target);
    const AllKinds source = Make(GetParam().Source);
    // Only the target may change; the source is const.
    target.MergeFrom(source);
    const AllKinds expected = Make(GetParam().Expected);
    EXPECT_EQ(target, expected);
    EXPECT_EQ(Hex(target.ToByteArray()), Hex(expected.ToByteArray())); // also map order and zero signs
}

// Serves as both target and expected result where a merge must change nothing, and is called
// inside another row. It has to stand above the table, which copies it while the file's globals
// are set up in order.
const Build kFilledScalars = [](AllKinds& m)
{
    m.Int32Value = 5;
    m.StringValue = "x";
    m.DoubleValue = 2.0;
    m.BoolValue = true;
    m.EnumValue = Colour::GREEN;
};

const MergeCase kMergeCases[] = {
    {"DefaultScalarsInSourceChangeNothing", kFilledScalars, [](AllKinds&) {}, kFilledScalars},
    {"NegativeZeroInSourceLeavesTarget", kFilledScalars, [](AllKinds& m) { m.DoubleValue = -0.0; }, kFilledScalars},
    {"NonDefaultScalarsCopied", kFilledScalars,
     [](AllKinds& m)
     {
         m.Int32Value = -1;
         m.StringValue = "y";
     },
     [](AllKinds& m)
     {
         // Starts from the filled values and changes two: 5 becomes -1 and "x" becomes "y", while
         // the double, bool and enum stay because the source left them at their defaults.
         kFilledScalars(m);
         m.Int32Value = -1;
         m.StringValue = "y";
     }},
    {"SubMessageMergedRecursively", [](AllKinds& m) { m.Nested.Mutable().Value = 1; },
     [](AllKinds& m) { m.Nested.Mutable().Label = "b"; },
     [](AllKinds& m)
     {
         // Value comes from the target and Label from the source: the sub-message is merged field
         // by field, not replaced.
         m.Nested.Mutable().Value = 1;
         m.Nested.Mutable().Label = "b";
     }},
    {"SetEmptySubMessageSetsTarget", [](AllKinds&) {}, [](AllKinds& m) { m.Nested.Mutable(); },
     [](AllKinds& m)
     {
         // Being set is itself merged, even though the source's sub-message holds nothing.
         m.Nested.Mutable();
     }},
    {"UnsetSubMessageLeavesTarget", [](AllKinds& m) { m.Nested.Mutable().Value = 3; }, [](AllKinds&) {},
     [](AllKinds& m)
     {
         m.Nested.Mutable().Value = 3;
     }},
    {"RepeatedAppended", [](AllKinds& m) { m.Int32List = {1}; },
     [](AllKinds& m) {
         m.Int32List = {2, 3};
     },
     [](AllKinds& m)
     {
         // The target's elements come first, then the source's; equal elements would not be
         // dropped.
         m.Int32List = {1, 2, 3};
     }},
    {"RepeatedMessagesAppended", [](AllKinds& m) { m.NestedList.emplace_back().Value = 1; },
     [](AllKinds& m) { m.NestedList.emplace_back().Value = 2; },
     [](AllKinds& m)
     {
         m.NestedList.emplace_back().Value = 1;
         m.NestedList.emplace_back().Value = 2;
     }},
    {"MapSourceValueWinsForSharedKey",
     [](AllKinds& m)
     {
         m.StringToInt32["a"] = 1;
         m.StringToInt32["b"] = 2;
     },
     [](AllKinds& m)
     {
         m.StringToInt32["c"] = 4;
         m.StringToInt32["a"] = 3;
     },
     [](AllKinds& m)
     {
         // The target has a=1, b=2 and the source c=4, a=3. The shared key takes the value 3 but
         // keeps its place, and c goes to the end, giving a, b, c. The byte comparison is what
         // checks this order.
         m.StringToInt32["a"] = 3;
         m.StringToInt32["b"] = 2;
         m.StringToInt32["c"] = 4;
     }},
    {"MapMessageValueReplacedNotMerged", [](AllKinds& m) { m.Int64ToNested[1].Value = 1; },
     [](AllKinds& m) { m.Int64ToNested[1].Label = "x"; },
     [](AllKinds& m)
     {
         // The target's Value of 1 is gone: a message held in a map is replaced whole, while one
         // in a singular field is merged.
         m.Int64ToNested[1].Label = "x";
     }},
    {"OneofNoneInSourceLeavesTarget", [](AllKinds& m) { m.SetChoiceText("t"); }, [](AllKinds&) {},
     [](AllKinds& m)
     {
         m.SetChoiceText("t");
     }},
    {"OneofSameMessageMemberMerged", [](AllKinds& m) { m.MutableChoiceNested().Value = 1; },
     [](AllKinds& m) { m.MutableChoiceNested().Label = "l"; },
     [](AllKinds& m)
     {
         // Both sides have the same message member selected, so it merges like an ordinary
         // sub-message.
         m.MutableChoiceNested().Value = 1;
         m.MutableChoiceNested().Label = "l";
     }},
    {"OneofOtherMemberReplaced", [](AllKinds& m) { m.SetChoiceText("t"); },
     [](AllKinds& m) { m.MutableChoiceNested().Value = 2; },
     [](AllKinds& m)
     {
         // The source has another member selected, so the target's text is dropped and nothing of
         // it remains.
         m.MutableChoiceNested().Value = 2;
     }},
    {"OneofMessageReplacedByScalar", [](AllKinds& m) { m.MutableChoiceNested().Value = 2; },
     [](AllKinds& m) { m.SetChoiceDouble(1.5); },
     [](AllKinds& m)
     {
         m.SetChoiceDouble(1.5);
     }},
    {"OneofDefaultScalarMemberTaken", [](AllKinds& m) { m.SetChoiceText("t"); }, [](AllKinds& m) { m.SetChoiceInt(0); },
     [](AllKinds& m)
     {
         // A plain scalar of 0 in the source changes nothing, but here the selected case counts,
         // so the 0 replaces the text.
         m.SetChoiceInt(0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Rules, Merge, testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Merge, IntoItselfAppendsOwnElementsOnce)
{
    AllKinds message;
    message.Int32List = {1, 2};
    message.NestedList.emplace_back().Value = 3;
    // Source and target are the same object, so the lists grow while they are also being read.
    // Appending must stop at the original length: 2 elements become 4, and 1 becomes 2.
    message.MergeFrom(message);
    EXPECT_EQ(message.Int32List, (std::vector<std::int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(message.NestedList.size(), 2u);
}

TEST(Copy, IsDeep)
{
    AllKinds original = RandomMessage<AllKinds>(7);
    // The random message may lack some of these parts. Adding one of each makes sure that the
    // changes to the copy below have something to change.
    original.Nested.Mutable().Children.emplace_back().Label = "child";
    original.MutableChoiceNested().Value = 1;
    original.Int64ToNested[9].Value = 9;
    original.RecursiveList.emplace_back().Int32Value = 4;
    // A snapshot in bytes shares no storage with the message, so it shows any change that reaches
    // the original through the copy.
    const std::string before = original.ToByteArray();

    AllKinds copy = original;
    EXPECT_EQ(copy, original);
    // Each change goes through a different kind of storage: a sub-message's list, a oneof member,
    // a map value, a list of messages and a recursive sub-message. Storage shared with the
    // original would show in the comparison below.
    copy.Nested.Mutable().Children[0].Label = "changed";
    copy.MutableChoiceNested().Value = 2;
    copy.Int64ToNested[9].Value = 10;
    copy.RecursiveList[0].Int32Value = 5;
    copy.Recursive.Mutable().StringValue = "new";

    EXPECT_EQ(original.ToByteArray(), before);
    EXPECT_NE(copy, original);
}

TEST(Copy, EqualsOriginalUnlessASingularFloatIsNaN)
{
    AllKinds message;
    message.FloatList = {kNaN};
    EXPECT_EQ(message.Clone(), message);
    message.FloatValue = kNaN;
    // Even an exact copy is unequal here, because the singular NaN does not equal itself. Code
    // that checks copies with == must allow for that.
    EXPECT_NE(message.Clone(), message);
}

TEST(FieldAccess, SettingAOneofMemberSelectsItAndResetsTheOther)
{
    AllKinds message;
    EXPECT_EQ(message.ChoiceCase(), AllKinds::ChoiceOneofCase::None);
    message.MutableChoiceNested().Value = 5;
    EXPECT_EQ(message.ChoiceCase(), AllKinds::ChoiceOneofCase::ChoiceNested);

    // Setting the default value still selects the member, so the case tells a chosen 0 from
    // nothing chosen.
    message.SetChoiceInt(0);
    EXPECT_EQ(message.ChoiceCase(), AllKinds::ChoiceOneofCase::ChoiceInt);
    EXPECT_EQ(message.ChoiceNested(), AllKinds::Types::Nested()); // reading another member gives its default

    message.SetChoiceNested({});
    EXPECT_EQ(message.ChoiceNested().Value, 0); // the old sub-message did not come back
    EXPECT_EQ(message.ChoiceInt(), 0);
}

TEST(FieldAccess, ClearingAOneofSetsNoneAndResetsTheMember)
{
    AllKinds message;
    message.SetChoiceText("text");
    message.SetSecondNumber(3);
    // Both oneofs are set beforehand, so this also shows that clearing one leaves the other alone.
    message.ClearChoice();
    EXPECT_EQ(message.ChoiceCase(), AllKinds::ChoiceOneofCase::None);
    EXPECT_EQ(message.ChoiceText(), "");
    EXPECT_EQ(message.AlternativeCase(), AllKinds::AlternativeOneofCase::SecondNumber); // other oneofs untouched
    // e0 03 is the varint 480, which is field 60 with wire type 0 (60 * 8), and the last 03 is the
    // value. Nothing of the cleared text is written.
    EXPECT_EQ(Hex(message.ToByteArray()), "e0 03 03");
}

TEST(FieldAccess, ReadingAnUnsetSubMessageDoesNotSetIt)
{
    AllKinds message;
    EXPECT_EQ(message.Nested->Value, 0);
    // Follows two unset levels of a type that contains itself. Reads give defaults without making
    // any sub-message, so such a chain can go on without filling the message.
    EXPECT_EQ(message.Recursive.Get().Recursive->Int32Value, 0);
    EXPECT_FALSE(message.Nested.HasValue());
    // Assigning a message marks the field as set even when everything in it is default.
    message.Nested = AllKinds::Types::Nested{};
    EXPECT_TRUE(message.Nested);
    message.Nested.Reset();
    EXPECT_FALSE(message.Nested);
    // A sub-message that was set but empty would still write its tag and a zero length, so empty
    // output shows that the reset removed it.
    EXPECT_EQ(message.ToByteArray(), "");
}

TEST(FieldAccess, MapKeepsFirstInsertionOrderAcrossErase)
{
    AllKinds message;
    for (const char* key : {"c", "a", "b"})
    {
        message.StringToInt32[key] = 1;
    }
    // Setting an existing key changes the value in place, so a stays ahead of b.
    message.StringToInt32.Set("a", 5);
    EXPECT_TRUE(message.StringToInt32.Erase("c"));
    // The second erase finds nothing and reports false.
    EXPECT_FALSE(message.StringToInt32.Erase("c"));
    std::string keys;
    for (const auto& entry : message.StringToInt32)
    {
        keys += entry.Key;
    }
    EXPECT_EQ(keys, "ab");
    // Looked up after an earlier entry was erased, so the removal must leave lookups of later
    // entries right.
    EXPECT_EQ(*message.StringToInt32.Find("a"), 5);
}

TEST(FieldAccess, NestedTypesLiveInTypesBesideMembersOfTheSameName)
{
    // Checked at compile time: the member and the type share a name, and the type is reached
    // through Types.
    static_assert(
        std::is_same_v<decltype(AllKinds::QuestTriggerType), MessageField<AllKinds::Types::QuestTriggerType>>);
    // The nested path and the flat name are one enum type, so code may use either.
    static_assert(std::is_same_v<AllKinds::Types::Nested::Types::Depth, AllKinds_Nested_Depth>);
    AllKinds message;
    message.QuestTriggerType.Mutable().Amount = 2;
    // 82 01 is the varint 130, which is field 16 with wire type 2 (16 * 8 + 2). Then come the
    // length 2 and, inside, field 1 with value 2.
    EXPECT_EQ(Hex(message.ToByteArray()), "82 01 02 08 02");
}

TEST(FieldAccess, AFieldNamedLikeItsMessageGetsATrailingUnderscore)
{
    Label label;
    label.Label_ = "x";
    // The underscore exists only in C++: the wire has field 1, length 1 and the letter x.
    EXPECT_EQ(Hex(label.ToByteArray()), "0a 01 78");
}

// The views do not own their text, so what they point to must live as long as the row.
struct NameCase
{
    const char* Name;
    std::string_view Actual;
    std::string_view Expected;
};

TEST(NameTables, GiveExactEnumValueAndOneofCaseNames)
{
    AllKinds message;
    // Selects a member in each of two oneofs, so that the rows below can ask for the names of
    // their cases.
    message.SetChoiceColour(Colour::RED);
    message.SetSecondRecursive({});
    const NameCase cases[] = {
        {"EnumValue", EnumName(Colour::BLUE), "BLUE"},
        {"NegativeEnumValue", EnumName(Colour::NEGATIVE), "NEGATIVE"},
        {"UnnamedEnumNumber", EnumName(Colour{77}), ""},
        {"NestedEnumValue", EnumName(AllKinds::Types::Nested::Types::Depth::DEEP), "DEEP"},
        {"ImportedEnumValue", EnumName(Other::Shade::DARK), "DARK"},
        {"OneofCase", EnumName(message.ChoiceCase()), "ChoiceColour"},
        {"RenamedOneofCase", EnumName(message.AlternativeCase()), "SecondRecursive"},
        {"OneofNone", EnumName(AllKinds::ChoiceOneofCase::None), "None"},
    };
    for (const NameCase& row : cases)
    {
        EXPECT_EQ(row.Actual, row.Expected) << row.Name;
    }
    EXPECT_EQ(EnumFromName<Colour>("NEGATIVE"), Colour::NEGATIVE);
    EXPECT_EQ(EnumFromName<Colour>("COLOUR_UNSET"), Colour::COLOUR_UNSET);
    // Names must match exactly, letter case included: BLUE exists, but Blue gives no value.
    EXPECT_EQ(EnumFromName<Colour>("Blue"), std::nullopt);
    EXPECT_EQ(EnumFromName<AllKinds::ChoiceOneofCase>("ChoiceBytes"), AllKinds::ChoiceOneofCase::ChoiceBytes);
    const auto values = EnumValues<Colour>();
    // Stops the test on a wrong count, because front and back on an empty list would be undefined.
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values.front().Name, "NEGATIVE");
    EXPECT_EQ(values.back().Number, 300);
}

TEST(TextForm, ShowsWrittenFieldsByTheirNames)
{
    AllKinds message;
    message.Int32Value = -3;
    message.StringValue = "a\"b";
    // The enum has no name for 77, so the text shows the number instead.
    message.EnumValue = Colour{77};
    message.Nested.Mutable().Depth = AllKinds_Nested_Depth::DEEP;
    message.Int32List = {1, 2};
    message.StringToInt32["k"] = 4;
    // A false value is shown here because the member is selected; a plain bool left at false would
    // not appear.
    message.SetChoiceFlag(false);
    message.FloatValue = -0.0f; // not written, not shown
    // The fields do not appear in the order they were set: EnumValue comes before StringValue
    // although it was assigned later. The quote inside the string is escaped.
    EXPECT_EQ(message.ToString(), "{Int32Value: -3, EnumValue: 77, StringValue: \"a\\\"b\", Nested: {Depth: DEEP}, "
                                  "Int32List: [1, 2], StringToInt32: {\"k\": 4}, ChoiceFlag: false}");
    EXPECT_EQ(testing::PrintToString(AllKinds()), "{}");
}

TEST(SeededRoundTrip, RandomMessagesDecodeEqualWithTheirComputedSize)
{
    for (std::uint64_t seed = 0; seed < 300; ++seed)
    {
        const auto message = RandomMessage<AllKinds>(seed);
        const std::string bytes = message.ToByteArray();
        // The computed size is checked against the bytes really written, so a field that one of
        // the two counts differently is caught with its seed.
        ASSERT_EQ(bytes.size(), message.CalculateSize()) << "seed " << seed;
        const auto parsed = AllKinds::ParseFrom(bytes);
        ASSERT_TRUE(parsed) << "seed " << seed;
        ASSERT_EQ(*parsed, message) << "seed " << seed;
        // Equality alone would not show a hash that depends on how a message was built, so the
        // decoded message's hash is compared with the original's.
        ASSERT_EQ(parsed->GetHashCode(), message.GetHashCode()) << "seed " << seed;
    }
}

TEST(SeededRoundTrip, SpecialFloatsReencodeToTheSameBytes)
{
    RandomOptions options;
    // Lets the generator use special floats. A singular NaN makes a message unequal even to its
    // own copy, so this test compares encoded bytes instead of messages.
    options.SpecialFloats = true;
    for (std::uint64_t seed = 0; seed < 300; ++seed)
    {
        const auto message = RandomMessage<AllKinds>(seed, options);
        const std::string bytes = message.ToByteArray();
        const auto parsed = AllKinds::ParseFrom(bytes);
        ASSERT_TRUE(parsed) << "seed " << seed;
        // Maps do not disturb this comparison, since ours keep the order in which entries were
        // read.
        ASSERT_EQ(parsed->ToByteArray(), bytes) << "seed " << seed;
    }
}

TEST(SeededRoundTrip, SameSeedGivesSameMessage)
{
    EXPECT_EQ(RandomMessage<AllKinds>(11).ToByteArray(), RandomMessage<AllKinds>(11).ToByteArray());
    // Without this check, a generator that ignored its seed would pass the line above.
    EXPECT_NE(RandomMessage<AllKinds>(11).ToByteArray(), RandomMessage<AllKinds>(12).ToByteArray());
}

} // namespace
} // namespace Ruvadi::Protocol::Tests
