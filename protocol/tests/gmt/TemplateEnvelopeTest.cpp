#include "protocol/gmt/TemplateEnvelope.h"

#include "protocol/gmt/NueVersion.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Gmt
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Kind = TemplateKindCase;

RuvadiGMTProto Envelope(Kind kind, std::string id)
{
    auto envelope = MakeTemplate(kind, std::move(id), 0);
    EXPECT_TRUE(envelope.HasValue()) << envelope.Message();
    return envelope.HasValue() ? std::move(envelope).Value() : RuvadiGMTProto();
}

TEST(TemplateEnvelopePrefix, OfKinds)
{
    EXPECT_EQ(GetPrefix(Kind::RewardBox), "RB");
    EXPECT_EQ(GetPrefix(Kind::GearCategoryToRewardMapping), "GCRP");
    EXPECT_EQ(GetPrefix(static_cast<Kind>(169)), "SERICOCHET");
    EXPECT_EQ(GetPrefix(static_cast<Kind>(3)), "CI");
    EXPECT_FALSE(GetPrefix(Kind::LocalNotification).has_value());
    EXPECT_FALSE(GetPrefix(Kind::None).has_value());
    EXPECT_FALSE(GetPrefix(static_cast<Kind>(16)).has_value());
}

TEST(TemplateEnvelopePrefix, WarningNamesTheKind)
{
    EXPECT_EQ(PrefixWarning(Kind::LocalNotification), "LocalNotification is not defined in SubTypes table!");
    EXPECT_EQ(PrefixWarning(Kind::None), "None is not defined in SubTypes table!");
    EXPECT_EQ(PrefixWarning(static_cast<Kind>(12)), "SpawnPointSetting is not defined in SubTypes table!");
    EXPECT_EQ(PrefixWarning(static_cast<Kind>(16)), "16 is not defined in SubTypes table!");
}

TEST(TemplateEnvelopePrefix, OfMessageTypes)
{
    EXPECT_EQ(*GetPrefixOfType<TaskProto>(), "TA");
    EXPECT_EQ(*GetPrefixOfType<RewardBoxProto>(), "RB");
    const auto none = GetPrefixOfType<NueVersionProto>();
    ASSERT_FALSE(none.HasValue());
    EXPECT_EQ(none.Error(), Protocol::OperationError::KeyNotFound);
    EXPECT_FALSE(GetPrefixOfType<RuvadiGMTProto>().HasValue());
}

TEST(TemplateEnvelopePrefix, PrefixToTypeTakesPrefixesWhole)
{
    EXPECT_EQ(PrefixToType("RB"), Kind::RewardBox);
    EXPECT_EQ(PrefixToType("CA"), static_cast<Kind>(22));
    EXPECT_EQ(PrefixToType("CAC"), static_cast<Kind>(133));
    EXPECT_FALSE(PrefixToType("rb").has_value());
    EXPECT_FALSE(PrefixToType("RB_").has_value());
}

struct NameCase
{
    const char* Name;
    Kind Type;
    const char* TemplateId;
    const char* Expected; // nullptr: the id is too short
};

class TemplateName : public testing::TestWithParam<NameCase>
{
};

TEST_P(TemplateName, CutsThePrefixAndSeparator)
{
    RuvadiGMTProto envelope;
    if (GetParam().Type != Kind::None)
    {
        envelope = Envelope(GetParam().Type, "");
    }
    envelope.TemplateId = GetParam().TemplateId;
    const auto name = GetName(envelope);
    if (GetParam().Expected == nullptr)
    {
        ASSERT_FALSE(name.HasValue());
        EXPECT_EQ(name.Error(), Protocol::OperationError::ArgumentOutOfRange);
        return;
    }
    ASSERT_TRUE(name.HasValue()) << name.Message();
    EXPECT_EQ(*name, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateName,
                         testing::Values(NameCase{"Task", Kind::Task, "TA_WalkTenKm", "WalkTenKm"},
                                         NameCase{"CutCharactersAreNotCompared", Kind::Task, "XY_WalkTenKm",
                                                  "WalkTenKm"},
                                         NameCase{"ExactlyPrefixAndSeparator", Kind::RewardBox, "RB_", ""},
                                         NameCase{"ShorterThanPrefixFails", Kind::RewardBox, "RB", nullptr},
                                         NameCase{"EmptyIdFails", Kind::CostBox, "", nullptr},
                                         NameCase{"NoKindCutsOneCharacter", Kind::None, "XName", "Name"},
                                         NameCase{"NoKindEmptyIdFails", Kind::None, "", nullptr}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TemplateName, KindWithoutPrefixCutsOneCharacter)
{
    RuvadiGMTProto envelope;
    envelope.MutableNueVersion();
    envelope.TemplateId = "_Nue2";
    EXPECT_EQ(*GetName(envelope), "Nue2");
}

TEST(MakeTemplate, GivesAnEmptyPayloadOfTheKind)
{
    const auto envelope = MakeTemplate(Kind::RewardBox, "RB_Daily", 7);
    ASSERT_TRUE(envelope.HasValue());
    EXPECT_EQ(envelope->MessageTypeCase(), Kind::RewardBox);
    EXPECT_EQ(envelope->TemplateId, "RB_Daily");
    EXPECT_EQ(envelope->ExperimentId, 7);
    EXPECT_EQ(envelope->DataRelease, "");
    const auto payload = OneofMessage(*envelope);
    ASSERT_TRUE(payload.has_value());
    ASSERT_NE(payload->As<RewardBoxProto>(), nullptr);
    EXPECT_TRUE(*payload->As<RewardBoxProto>() == RewardBoxProto());
}

TEST(MakeTemplate, FailsForKindsWithoutARowOrMember)
{
    for (const Kind kind :
         {Kind::None, Kind::LocalNotification, Kind::NueVersion, static_cast<Kind>(16), static_cast<Kind>(12)})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto envelope = MakeTemplate(kind, "X_Y", 0);
        ASSERT_FALSE(envelope.HasValue());
        EXPECT_EQ(envelope.Error(), Protocol::OperationError::KeyNotFound);
    }
}

TEST(TemplateEnvelopeWire, MatchesTheGoldenBytes)
{
    Protocol::Tests::ExpectGoldenRows({
        Protocol::Tests::Wire(
            "no kind writes only its three fields",
            []
            {
                RuvadiGMTProto m;
                m.TemplateId = "a";
                m.ExperimentId = 1;
                m.DataRelease = "b";
                return m;
            }(),
            "C2 3E 01 61 C8 3E 01 D2 3E 01 62"),
        Protocol::Tests::Wire("an empty payload is written", Envelope(Kind::Task, ""), "82 03 00"),
        Protocol::Tests::Wire("payload before the plain fields", Envelope(Kind::RewardBox, "r"), "0A 00 C2 3E 01 72"),
    });
}

TEST(TemplateEnvelopeWire, EmptyPayloadReadsBackAsSelected)
{
    const auto envelope = RuvadiGMTProto::ParseFrom(FromHex("82 03 00"));
    ASSERT_TRUE(envelope.HasValue());
    EXPECT_EQ(envelope->MessageTypeCase(), Kind::Task);
    EXPECT_TRUE(OneofMessage(*envelope).has_value());
    EXPECT_FALSE(OneofMessage(RuvadiGMTProto()).has_value());
}

TEST(TemplateEnvelopeWire, LastPayloadDecidesAndTheSameKindMerges)
{
    // A campaign then a task; then two tasks, one with a threshold and one with an icon.
    const auto last = RuvadiGMTProto::ParseFrom(FromHex("B2 01 00 82 03 00"));
    ASSERT_TRUE(last.HasValue());
    EXPECT_EQ(last->MessageTypeCase(), Kind::Task);
    const auto merged = RuvadiGMTProto::ParseFrom(FromHex("82 03 03 A8 01 05 82 03 04 BA 01 01 69"));
    ASSERT_TRUE(merged.HasValue());
    EXPECT_EQ(merged->Task().Threshold, 5);
    EXPECT_EQ(merged->Task().U3DRefTaskIcon, "i");
    EXPECT_EQ(merged->ToByteArray(), FromHex("82 03 07 A8 01 05 BA 01 01 69"));
}

TEST(TemplateEnvelopeWire, UndeclaredNumbersAreSkippedAndNotWrittenAgain)
{
    const auto envelope = RuvadiGMTProto::ParseFrom(FromHex("82 01 00 DA 3E 01 00 C2 3E 01 78"));
    ASSERT_TRUE(envelope.HasValue());
    EXPECT_EQ(envelope->MessageTypeCase(), Kind::None);
    EXPECT_EQ(envelope->ToByteArray(), FromHex("C2 3E 01 78"));
}

} // namespace
} // namespace Ruvadi::Protos::Gmt
