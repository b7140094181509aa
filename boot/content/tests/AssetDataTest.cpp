#include "boot/content/AssetCustomData.h"
#include "boot/content/JsonHelper.h"
#include "boot/content/RigData.h"

#include <gtest/gtest.h>

namespace Ruvadi::Boot::Content
{
namespace
{

struct PrettyCase
{
    const char* Name;
    const char* Input;
    const char* Expected;
};

class PrettifyJson : public testing::TestWithParam<PrettyCase>
{
};

TEST_P(PrettifyJson, IndentsByTabsOutsideStringsOnly)
{
    EXPECT_EQ(JsonHelper::PrettifyJson(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrettifyJson,
    testing::Values(
        PrettyCase{"NestedArray", R"({"a":1,"b":[2,3]})", "{\n\t\"a\":1,\n\t\"b\":[\n\t\t2,\n\t\t3\n\t]\n}"},
        PrettyCase{"BlanksOutsideStringsGo", R"({ "a" : "x y" })", "{\n\t\"a\":\"x y\"\n}"},
        PrettyCase{"StringWithCommaAndBrace", R"({"a":"1,{2}"})", "{\n\t\"a\":\"1,{2}\"\n}"},
        PrettyCase{"EscapedQuoteStaysInTheString", R"({"a":"say \"hi, there\""})",
                   "{\n\t\"a\":\"say \\\"hi, there\\\"\"\n}"},
        PrettyCase{"EscapedBackslashEndsTheString", R"({"a":"x\\","b":1})", "{\n\t\"a\":\"x\\\\\",\n\t\"b\":1\n}"},
        PrettyCase{"EmptyObject", "{}", "{\n}"}, PrettyCase{"EmptyArrayGetsAnExtraLine", "[]", "[\n\t\n]"},
        PrettyCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(JsonHelper, LooksAheadPastBlanksOnly)
{
    EXPECT_TRUE(JsonHelper::NextNonWsIs("  }", 0, '}'));
    EXPECT_FALSE(JsonHelper::NextNonWsIs("\t}", 0, '}'));
    EXPECT_FALSE(JsonHelper::NextNonWsIs("  ", 0, '}'));
}

TEST(JsonHelper, ArraysGoOutAndComeBackThroughTheWrapper)
{
    const std::vector<std::string> labels{"hit", "step", "hit"};
    const auto text = JsonHelper::ToJsonArray(labels);
    EXPECT_EQ(text, R"(["hit","step","hit"])");
    EXPECT_EQ(JsonHelper::FromJsonArray<std::string>(text), labels);
    EXPECT_EQ(JsonHelper::FromJsonArray<int>("[1, 2]"), (std::vector<int>{1, 2}));
    EXPECT_FALSE(JsonHelper::FromJsonArray<int>("[1, \"x\"]").has_value());
    EXPECT_FALSE(JsonHelper::FromJsonArray<int>("{}").has_value());
    EXPECT_FALSE(JsonHelper::FromJsonArray<int>("[1,").has_value());
}

struct ToTextCase
{
    const char* Name;
    AssetCustomData Data;
    const char* Expected;
};

AssetCustomData With(void (*fill)(AssetCustomData&))
{
    AssetCustomData data;
    fill(data);
    return data;
}

class CustomDataText : public testing::TestWithParam<ToTextCase>
{
};

TEST_P(CustomDataText, LeavesDefaultsOutAndReadsBackTheSame)
{
    const auto text = GetParam().Data.ToText();
    EXPECT_EQ(text, GetParam().Expected);
    AssetCustomData back;
    ASSERT_TRUE(back.FromText(text));
    EXPECT_EQ(back.ToText(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomDataText,
    testing::Values(ToTextCase{"New", AssetCustomData{}, "{}"},
                    ToTextCase{"OnlyPaintLeft", With([](AssetCustomData& d) { d.PaintCharacterLeft = true; }),
                               R"({"PaintCharacterLeft":true})"},
                    ToTextCase{
                        "PositionAndVersion",
                        With(
                            [](AssetCustomData& d)
                            {
                                d.SourceFile = "hero.fbx";
                                d.OrigPosition = {1, 0, 0};
                                d.CharacterVersion = 3;
                            }),
                        R"({"SourceFile":"hero.fbx","OrigPosition":{"x":1.0,"y":0.0,"z":0.0},"CharacterVersion":3})"},
                    ToTextCase{"LabelsAndClips",
                               With(
                                   [](AssetCustomData& d)
                                   {
                                       d.AnimEvLabels = {AnimEventLabels{4, {"hit"}}};
                                       d.ClipStarts = {ClipStart{"idle", {0, 0, 2}, {}}};
                                   }),
                               R"({"AnimEvLabels":[{"frame":4,"labelStrings":["hit"]}],)"
                               R"("ClipStarts":[{"clipName":"idle","position":{"x":0.0,"y":0.0,"z":2.0}}]})"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct FromTextCase
{
    const char* Name;
    const char* Text;
    bool Read;
    const char* SourceFile; // after the read
};

class CustomDataRead : public testing::TestWithParam<FromTextCase>
{
};

TEST_P(CustomDataRead, FillsWhatItCanAndSaysWhetherTheTextWasRead)
{
    AssetCustomData data;
    EXPECT_EQ(data.FromText(GetParam().Text), GetParam().Read);
    EXPECT_EQ(data.SourceFile, GetParam().SourceFile);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomDataRead,
    testing::Values(
        FromTextCase{"Empty", "", false, ""},
        FromTextCase{"UnknownMemberIgnored", R"({"SourceFile":"a.fbx","Extra":5})", true, "a.fbx"},
        FromTextCase{"NullSkipped", R"({"SourceFile":null,"OrigPosition":null})", true, ""},
        FromTextCase{"NotJson", "{oops", false, ""},
        FromTextCase{"VectorOfTheWrongTokenAfterARead", R"({"SourceFile":"a.fbx","OrigPosition":3})", false, "a.fbx"},
        FromTextCase{"WrongTypeOfMember", R"({"SourceFile":7})", false, ""},
        // Integers that do not fit their member, or are no integers, are refused rather than converted.
        FromTextCase{"VersionPastItsRange",
                     R"({"SourceFile":"a.fbx","CharacterVersion":111111111111111111111111111111113})", false, "a.fbx"},
        FromTextCase{"NegativeVersion", R"({"SourceFile":"a.fbx","CharacterVersion":-1})", false, "a.fbx"},
        FromTextCase{"FractionalVersion", R"({"SourceFile":"a.fbx","CharacterVersion":1.5})", false, "a.fbx"},
        FromTextCase{"FrameOfALabelPastItsRange", R"({"SourceFile":"a.fbx","AnimEvLabels":[{"frame":4294967296}]})",
                     false, "a.fbx"},
        FromTextCase{"VersionAtItsTop", R"({"SourceFile":"a.fbx","CharacterVersion":4294967295})", true, "a.fbx"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ClipCase
{
    const char* Name;
    float Offset;
    bool Equal;
};

class ClipEquality : public testing::TestWithParam<ClipCase>
{
};

TEST_P(ClipEquality, AllowsAMillimetreSquaredOfDifference)
{
    const ClipStart a{"run", {1, 2, 3}, {0, 90, 0}};
    ClipStart b = a;
    b.position.x += GetParam().Offset;
    EXPECT_EQ(ClipStart::IsEqual(a, b), GetParam().Equal);
    b = a;
    b.rotation.y += GetParam().Offset;
    EXPECT_EQ(ClipStart::IsEqual(a, b), GetParam().Equal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipEquality,
                         testing::Values(ClipCase{"Same", 0, true}, ClipCase{"HalfAThousandth", 0.0005F, true},
                                         ClipCase{"TwoThousandths", 0.002F, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AnimEventLabels, AreEqualWhateverTheOrderAndRepetitions)
{
    EXPECT_TRUE(AnimEventLabels::IsEqual({3, {"a", "b"}}, {3, {"b", "a", "a"}}));
    EXPECT_FALSE(AnimEventLabels::IsEqual({3, {"a"}}, {4, {"a"}}));
    EXPECT_FALSE(AnimEventLabels::IsEqual({3, {"a", "c"}}, {3, {"a"}}));
    EXPECT_FALSE(ClipStart::IsEqual({"a", {}, {}}, {"b", {}, {}}));
}

TEST(RigData, GivesOneMeasureOfOneRigType)
{
    RigData rigs;
    rigs._rigDefinitions[static_cast<std::size_t>(AnimationRigType::Tall)] = RigDef{0.8F, 1.1F, 1.2F};
    EXPECT_FLOAT_EQ(rigs.GetRigFloat(AnimationRigType::Tall, RigDefKey::LegLength), 1.1F);
    EXPECT_FLOAT_EQ(rigs.GetRigFloat(AnimationRigType::Tall, RigDefKey::HumanScale), 1.2F);
    EXPECT_FLOAT_EQ(rigs.GetRigFloat(AnimationRigType::Child, RigDefKey::ArmLength), 0.0F);
    EXPECT_FLOAT_EQ(rigs.GetRigFloat(AnimationRigType::Tall, static_cast<RigDefKey>(9)), 0.0F);
}

} // namespace
// A rotation beyond a float's range has no float to stand for it: the record is refused rather than read as an
// infinity that writes a text which does not read back.
TEST(AssetCustomData, RefusesAVectorComponentBeyondAFloatsRange)
{
    AssetCustomData record;
    EXPECT_FALSE(record.FromText(R"({"OrigRotation":{"x":0,"y":90.5,"z":-1e73}})"));
    EXPECT_TRUE(record.FromText(R"({"OrigRotation":{"x":0,"y":90.5,"z":-1e3}})"));
    EXPECT_FLOAT_EQ(record.OrigRotation.z, -1000.0F);
}

} // namespace Ruvadi::Boot::Content
