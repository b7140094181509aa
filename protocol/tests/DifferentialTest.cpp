// Our runtime against Google's on the same schemas: seeded random messages encoded by one side and decoded by the
// other. Where the two follow different rules (undeclared fields, invalid UTF-8, negative zero, map order) the
// tests assert our rule.

#include "protocol/core/Rpc.msg.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"
#include "protocol/device/FitnessSchema.msg.h"
#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/AllKinds.msg.h"
#include "protocol/tests/GoogleMessageFiller.h"
#include "protocol/tests/WireTest.h"

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <core/Rpc.pb.h>
#include <device/BackgroundToken.pb.h>
#include <device/FitnessActions.pb.h>
#include <device/FitnessSchema.pb.h>
#include <string>
#include <tests/AllKinds.pb.h>

namespace Ruvadi::Protocol::Tests
{
namespace
{

using google::protobuf::util::MessageDifferencer;

// Holds our type and Google's for one schema, because a typed test takes a single type parameter.
// The two must come from the same schema, since the tests parse the bytes of one as the other.
template <class Ours, class Google> struct Pairing
{
    using OurType = Ours;
    using GoogleType = Google;
};

template <class P> class Differential : public testing::Test
{
};

using Pairings = testing::Types<Pairing<AllKinds, ruvadi::protocol::tests::AllKinds>,
                                Pairing<Protos::MutatingRPCRequest, ruvadi::protos::MutatingRPCRequest>,
                                Pairing<Protos::MutatingRPCResponse, ruvadi::protos::MutatingRPCResponse>,
                                Pairing<Protos::MutatingSasUpdate, ruvadi::protos::MutatingSasUpdate>,
                                // The step tracker's fitness record, settings and registration messages.
                                Pairing<Corvane::Platform::Internal::Protos::FitnessRecordProto,
                                        corvane::platform::internal::protos::FitnessRecordProto>,
                                Pairing<Corvane::Platform::Internal::Protos::GetFitnessReportOutProto,
                                        corvane::platform::internal::protos::GetFitnessReportOutProto>,
                                Pairing<Corvane::Platform::Internal::Protos::GetStrideLinkSettingsResponseProto,
                                        corvane::platform::internal::protos::GetStrideLinkSettingsResponseProto>,
                                Pairing<Corvane::Platform::Internal::Protos::UpdateStrideLinkSettingsRequestProto,
                                        corvane::platform::internal::protos::UpdateStrideLinkSettingsRequestProto>,
                                Pairing<Com::Corvaneproject::Platform::Auth::RegisterBackgroundDeviceResponseProto,
                                        com::corvaneproject::platform::auth::RegisterBackgroundDeviceResponseProto>>;
// Each TYPED_TEST below is compiled and run once for each pair in the list, so a schema added
// there goes through all of them.
TYPED_TEST_SUITE(Differential, Pairings);

// Seeds run from 0 to 199 for each pair. A failure prints its seed, which is enough to build the
// same message again.
constexpr std::uint64_t kSeeds = 200;

TYPED_TEST(Differential, OurMessagesDecodedByGoogleComeBackEqual)
{
    using Ours = typename TypeParam::OurType;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed)
    {
        // The default options have to leave NaN out of singular fields: our == is false for it, so
        // the comparison at the end of the loop would fail even after a perfect round trip.
        const Ours message = RandomMessage<Ours>(seed);
        typename TypeParam::GoogleType theirs;
        ASSERT_TRUE(theirs.ParseFromString(message.ToByteArray())) << "seed " << seed;
        // The way back goes through Google's encoder, so a value Google read wrongly returns as a
        // difference. Comparing with our == makes the order in which Google writes map entries
        // irrelevant.
        const auto back = Ours::ParseFrom(theirs.SerializeAsString());
        ASSERT_TRUE(back) << "seed " << seed;
        ASSERT_EQ(*back, message) << "seed " << seed;
    }
}

TYPED_TEST(Differential, GoogleMessagesDecodedByUsComeBackEqual)
{
    using Ours = typename TypeParam::OurType;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed)
    {
        typename TypeParam::GoogleType theirs;
        // Empty braces take the default options: maps are filled, and sub-messages go down to
        // depth 3.
        FillGoogleMessage(theirs, seed, {});
        const auto ours = Ours::ParseFrom(theirs.SerializeAsString());
        ASSERT_TRUE(ours) << "seed " << seed;
        typename TypeParam::GoogleType back;
        ASSERT_TRUE(back.ParseFromString(ours->ToByteArray())) << "seed " << seed;
        // The differencer compares fields and matches map entries by key, so two encodings with
        // different map order still count as equal. A field that our side lost would show up here.
        ASSERT_TRUE(MessageDifferencer::Equals(back, theirs)) << "seed " << seed << "\n" << theirs.DebugString();
    }
}

TYPED_TEST(Differential, WithoutMapsBothWriteTheSameBytes)
{
    using Ours = typename TypeParam::OurType;
    RandomOptions ourOptions;
    // Maps are left out because equal maps may be written in different orders: ours keeps
    // insertion order and Google's promises none. With maps on, the byte comparison could fail for
    // equal messages.
    ourOptions.FillMaps = false;
    GoogleFillOptions googleOptions;
    googleOptions.FillMaps = false;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed)
    {
        const std::string ourBytes = RandomMessage<Ours>(seed, ourOptions).ToByteArray();
        typename TypeParam::GoogleType theirs;
        ASSERT_TRUE(theirs.ParseFromString(ourBytes));
        // Google only re-encodes what it parsed, so equal bytes mean that both put the fields in
        // the same order and leave out the same defaults.
        ASSERT_EQ(Hex(theirs.SerializeAsString()), Hex(ourBytes)) << "seed " << seed;

        typename TypeParam::GoogleType random;
        // The second half starts from Google's own filler and runs the other way, so the check
        // does not rest only on values our generator makes.
        FillGoogleMessage(random, seed, googleOptions);
        const std::string googleBytes = random.SerializeAsString();
        const auto ours = Ours::ParseFrom(googleBytes);
        ASSERT_TRUE(ours) << "seed " << seed;
        ASSERT_EQ(Hex(ours->ToByteArray()), Hex(googleBytes)) << "seed " << seed;
    }
}

using GoogleAllKinds = ruvadi::protocol::tests::AllKinds;

TEST(DifferingRules, UndeclaredFieldsAreDroppedWhereGoogleKeepsThem)
{
    GoogleFillOptions options;
    // Without maps the bytes of one message are stable, which the comparison with the saved
    // encoding needs.
    options.FillMaps = false;
    for (std::uint64_t seed = 0; seed < 50; ++seed)
    {
        GoogleAllKinds theirs;
        FillGoogleMessage(theirs, seed, options);
        // Taken before the undeclared fields are added, so it is exactly what our side should
        // write after dropping them.
        const std::string known = theirs.SerializeAsString();
        // AllKinds declares neither 999 nor 1000. One is a varint and the other length-delimited,
        // so our reader has to skip two wire types; seed 0 also covers an undeclared field whose
        // value is zero.
        theirs.GetReflection()->MutableUnknownFields(&theirs)->AddVarint(999, seed);
        theirs.GetReflection()->MutableUnknownFields(&theirs)->AddLengthDelimited(1000, "extra");

        const auto ours = AllKinds::ParseFrom(theirs.SerializeAsString());
        ASSERT_TRUE(ours);
        EXPECT_EQ(Hex(ours->ToByteArray()), Hex(known)) << "seed " << seed;

        GoogleAllKinds kept;
        ASSERT_TRUE(kept.ParseFromString(theirs.SerializeAsString()));
        EXPECT_EQ(kept.GetReflection()->GetUnknownFields(kept).field_count(), 2); // Google's rule
    }
}

TEST(DifferingRules, InvalidUtf8ReadsAsReplacementWhereGoogleFails)
{
    // 4a is field 9 with wire type 2 (9 * 8 + 2 = 74), 03 is the length, and the text is a, ff, b.
    // The byte ff occurs nowhere in valid UTF-8.
    const std::string bytes = FromHex("4a 03 61 ff 62");
    const auto ours = AllKinds::ParseFrom(bytes);
    ASSERT_TRUE(ours);
    // EF BF BD is U+FFFD, so one bad byte becomes three and the string is 5 bytes long. The
    // literal is split because b is a hex digit and would otherwise be read as part of the last
    // escape.
    EXPECT_EQ(ours->StringValue, "a\xEF\xBF\xBD"
                                 "b");
    GoogleAllKinds theirs;
    EXPECT_FALSE(theirs.ParseFromString(bytes)); // Google's rule
}

TEST(DifferingRules, NegativeZeroIsNotWrittenWhereGoogleWritesIt)
{
    GoogleAllKinds theirs;
    theirs.set_float_value(-0.0f);
    theirs.set_double_value(-0.0);
    const std::string googleBytes = theirs.SerializeAsString();
    EXPECT_FALSE(googleBytes.empty()); // Google's rule
    // The bytes do carry both negative zeros, so our reader stores them. They still compare equal
    // to the default, and the encoder leaves them out, so the sign is lost on the next write.
    const auto ours = AllKinds::ParseFrom(googleBytes);
    ASSERT_TRUE(ours);
    EXPECT_EQ(*ours, AllKinds());
    EXPECT_EQ(ours->ToByteArray(), "");
}

TEST(DifferingRules, MapEntriesKeepInsertionOrderAndGoogleReadsTheSameEntries)
{
    AllKinds ours;
    for (const char* key : {"zulu", "alpha", "mike", ""})
    {
        // The values are the key lengths: 4, 5, 4 and 0. The last entry has both a default key and
        // a default value, and must still arrive as an entry.
        ours.StringToInt32[key] = static_cast<std::int32_t>(std::string(key).size());
    }
    GoogleAllKinds theirs;
    ASSERT_TRUE(theirs.ParseFromString(ours.ToByteArray()));
    ASSERT_EQ(theirs.string_to_int32().size(), 4u);
    EXPECT_EQ(theirs.string_to_int32().at("mike"), 4);
    EXPECT_EQ(theirs.string_to_int32().at(""), 0);

    const auto back = AllKinds::ParseFrom(theirs.SerializeAsString());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, ours); // same entries, whatever order Google wrote them in
    std::string order;
    for (const auto& entry : ours.StringToInt32)
    {
        order += entry.Key + ",";
    }
    // The empty key adds only its comma, hence the two commas at the end.
    EXPECT_EQ(order, "zulu,alpha,mike,,");
}

} // namespace
} // namespace Ruvadi::Protocol::Tests
