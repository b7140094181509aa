// The step tracker's messages in our runtime against Google's on the same schemas: seeded random messages encoded
// by one side read back equal by the other, and without maps both write the same bytes.

#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"
#include "protocol/device/FitnessSchema.msg.h"
#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/GoogleMessageFiller.h"
#include "protocol/tests/WireTest.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <device/BackgroundToken.pb.h>
#include <device/FitnessActions.pb.h>
#include <device/FitnessSchema.pb.h>
#include <string>

namespace Ruvadi::Protocol::Tests
{
namespace
{

using google::protobuf::util::MessageDifferencer;
namespace Ours = ::Corvane::Platform::Internal::Protos;
namespace OurAuth = ::Com::Corvaneproject::Platform::Auth;
namespace Google = ::corvane::platform::internal::protos;
namespace GoogleAuth = ::com::corvaneproject::platform::auth;

template <class OurT, class GoogleT> struct Pairing
{
    using OurType = OurT;
    using GoogleType = GoogleT;
};

template <class P> class DeviceDifferential : public testing::Test
{
};

using Pairings = testing::Types<
    Pairing<Ours::FitnessRecordProto, Google::FitnessRecordProto>, Pairing<Ours::FitnessSample, Google::FitnessSample>,
    Pairing<Ours::GetFitnessReportOutProto, Google::GetFitnessReportOutProto>,
    Pairing<Ours::GetStrideLinkSettingsResponseProto, Google::GetStrideLinkSettingsResponseProto>,
    Pairing<Ours::UpdateStrideLinkSettingsRequestProto, Google::UpdateStrideLinkSettingsRequestProto>,
    Pairing<Ours::UpdateStrideLinkSettingsResponseProto, Google::UpdateStrideLinkSettingsResponseProto>,
    Pairing<OurAuth::RegisterBackgroundDeviceActionProto, GoogleAuth::RegisterBackgroundDeviceActionProto>,
    Pairing<OurAuth::RegisterBackgroundDeviceResponseProto, GoogleAuth::RegisterBackgroundDeviceResponseProto>>;
TYPED_TEST_SUITE(DeviceDifferential, Pairings);

constexpr std::uint64_t kSeeds = 200;

TYPED_TEST(DeviceDifferential, OurMessagesDecodedByGoogleComeBackEqual)
{
    using OurT = typename TypeParam::OurType;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed)
    {
        const OurT message = RandomMessage<OurT>(seed);
        typename TypeParam::GoogleType theirs;
        ASSERT_TRUE(theirs.ParseFromString(message.ToByteArray())) << "seed " << seed;
        const auto back = OurT::ParseFrom(theirs.SerializeAsString());
        ASSERT_TRUE(back) << "seed " << seed;
        ASSERT_EQ(*back, message) << "seed " << seed;
    }
}

TYPED_TEST(DeviceDifferential, GoogleMessagesDecodedByUsComeBackEqual)
{
    using OurT = typename TypeParam::OurType;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed)
    {
        typename TypeParam::GoogleType theirs;
        FillGoogleMessage(theirs, seed, {});
        const auto ours = OurT::ParseFrom(theirs.SerializeAsString());
        ASSERT_TRUE(ours) << "seed " << seed;
        typename TypeParam::GoogleType back;
        ASSERT_TRUE(back.ParseFromString(ours->ToByteArray())) << "seed " << seed;
        ASSERT_TRUE(MessageDifferencer::Equals(back, theirs)) << "seed " << seed << "\n" << theirs.DebugString();
    }
}

TYPED_TEST(DeviceDifferential, WithoutMapsBothWriteTheSameBytes)
{
    using OurT = typename TypeParam::OurType;
    RandomOptions ourOptions;
    ourOptions.FillMaps = false;
    GoogleFillOptions googleOptions;
    googleOptions.FillMaps = false;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed)
    {
        const std::string ourBytes = RandomMessage<OurT>(seed, ourOptions).ToByteArray();
        typename TypeParam::GoogleType theirs;
        ASSERT_TRUE(theirs.ParseFromString(ourBytes));
        ASSERT_EQ(Hex(theirs.SerializeAsString()), Hex(ourBytes)) << "seed " << seed;

        typename TypeParam::GoogleType random;
        FillGoogleMessage(random, seed, googleOptions);
        const std::string googleBytes = random.SerializeAsString();
        const auto ours = OurT::ParseFrom(googleBytes);
        ASSERT_TRUE(ours) << "seed " << seed;
        ASSERT_EQ(Hex(ours->ToByteArray()), Hex(googleBytes)) << "seed " << seed;
    }
}

} // namespace
} // namespace Ruvadi::Protocol::Tests
