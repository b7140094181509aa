// The developer facility's fixed answers, its current instance, and the geofence reading form.

#include "device/stridelink/DebugApiServiceImpl.h"
#include "device/stridelink/NullReferenceException.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "protocol/device/FitnessActions.msg.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::StrideLink
{
namespace
{

// Tests make the service on the runtime's host and then call Initialize, which makes that
// component the current instance. The current instance is static and outlives a single test, so a
// test that expects none at its start relies on earlier tests having cleared theirs.
class DebugFacility : public Ruvadi::Engine::TestRuntime
{
protected:
    // Turns a finished future into text for comparison. A success gives "(succeeded)", so a wrong
    // outcome shows up in the failure message instead of dereferencing a null exception.
    [[nodiscard]] static std::string FailureOf(const Promises::Future<bool>& future)
    {
        EXPECT_TRUE(future.IsCompleted());
        return future.FailedException() != nullptr ? future.FailedException()->what() : "(succeeded)";
    }
    // Handed to Initialize by some tests. Its Rpc.Held list shows whether a call got as far as the
    // plugin.
    Testing::TrackerPlugin Plugin;
};

// The message of the NullReferenceException the call raises, or "(nothing raised)".
template <typename F> std::string RaisedBy(F&& call)
{
    // Only NullReferenceException is turned into text. Another exception type leaves this helper
    // and fails the test on its own.
    try
    {
        (void)call();
    }
    catch (const NullReferenceException& e)
    {
        return e.what();
    }
    return "(nothing raised)";
}

TEST_F(DebugFacility, BeforeInitializeASendRaisesNoInstanceAndAfterItSucceedsWithFalse)
{
    auto& debug = DebugApiServiceFactory::Make(*Runtime);
    // Without a current instance the sends throw from the call itself, so there is no future to
    // inspect. RequestGeofenceUpdate differs: it reports the same message through its future.
    EXPECT_EQ(RaisedBy([&] { return debug.SendSensorUpdate(10); }), DebugApiServiceImpl::kNoInstance);
    EXPECT_EQ(RaisedBy([&] { return debug.SendFitnessUpdate(1, 2, 3); }), DebugApiServiceImpl::kNoInstance);
    EXPECT_EQ(RaisedBy([&] { return debug.SendGeofenceLocationPing(false, Geofence{}); }),
              DebugApiServiceImpl::kNoInstance);
    EXPECT_EQ(RaisedBy([&] { return debug.SendLocationPing(IDebugApiService::PingReason{}); }),
              DebugApiServiceImpl::kNoInstance);

    // False does not mean that the component stayed unset, since the sends below stop raising
    // after this call.
    EXPECT_FALSE(debug.Initialize(&Plugin, nullptr));
    // Building the list makes all four calls before the first check runs, so each future has to be
    // complete as returned, with no frame in between.
    for (auto future :
         {debug.SendSensorUpdate(10), debug.SendFitnessUpdate(100, 80.0, 4.0),
          debug.SendGeofenceLocationPing(true, Geofence{}), debug.SendLocationPing(IDebugApiService::PingReason{})})
    {
        ASSERT_TRUE(future.IsCompleted());
        EXPECT_FALSE(future.SucceededValue());
    }
}

TEST_F(DebugFacility, RequestGeofenceUpdateFailsWithoutAPluginEvenAfterInitializeWithOne)
{
    auto& debug = DebugApiServiceFactory::Make(*Runtime);
    // The two messages tell the states apart: kNoInstance before Initialize, kNoPlugin after it,
    // even though a plugin was passed in.
    EXPECT_EQ(FailureOf(debug.RequestGeofenceUpdate()), DebugApiServiceImpl::kNoInstance);
    (void)debug.Initialize(&Plugin, nullptr);
    EXPECT_EQ(FailureOf(debug.RequestGeofenceUpdate()), DebugApiServiceImpl::kNoPlugin);
}

TEST_F(DebugFacility, TheGenericSendHasNoPluginEvenAfterInitializeWithOne)
{
    using Reply = Internal::Protos::GetStrideLinkSettingsResponseProto;
    auto& debug = DebugApiServiceFactory::Make(*Runtime);
    (void)debug.Initialize(&Plugin, nullptr);
    auto future = debug.SendRpc<Reply>(640002, Internal::Protos::GetStrideLinkSettingsRequestProto{},
                                       Mirrin::Rpc::MessageParserFor<Reply>::Parse);
    ASSERT_TRUE(future.IsCompleted());
    // Must stop the test when null, because the next line dereferences the exception.
    ASSERT_NE(future.FailedException(), nullptr);
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses.
    EXPECT_STREQ(future.FailedException()->what(), DebugApiServiceImpl::kPluginNotInitialized);
    // Nothing is held, so the failure arose before the plugin and was not an answer from it.
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
}

TEST_F(DebugFacility, AnswersThatNothingIsAvailable)
{
    auto& debug = DebugApiServiceFactory::Make(*Runtime);
    (void)debug.Initialize(&Plugin, nullptr);
    EXPECT_FALSE(debug.IsAvailable());
    EXPECT_EQ(debug.EventRecordTimestampMs(), 0U);
    EXPECT_EQ(debug.GeofenceUpdateTimestampMs(), 0U);
    EXPECT_TRUE(debug.GetEventRecords().empty());
    EXPECT_TRUE(debug.GetGeofences().empty());
    EXPECT_FALSE(debug.GetGeofenceEnclosure());
    debug.SetDebugNotifications(true);
    // Read straight after setting it to true: the setter keeps nothing.
    EXPECT_FALSE(debug.DebugNotifications());
    // The input does contain a record, so the empty result is the parser's fixed answer and not a
    // consequence of empty input.
    EXPECT_TRUE(EventRecordParser::Parse("{\"records\":[{}]}").empty());
    EXPECT_TRUE(GeofenceParser::ParseCluster("{}").empty());
    EXPECT_FALSE(GeofenceParser::ParseEnclosure("{}"));
    EXPECT_EQ(EventRecordParser::ToString(EventRecord{.context = "x"}), "");
}

TEST_F(DebugFacility, DisposingAComponentThatIsNotCurrentLeavesTheCurrentOne)
{
    // Making two components selects neither of them; the Initialize call on the first one does.
    auto& first = DebugApiServiceFactory::Make(*Runtime);
    auto& second = DebugApiServiceFactory::Make(*Runtime);
    (void)first.Initialize(nullptr, nullptr);
    // The second component was never initialized. Disposing it must not clear the static instance,
    // which belongs to the first.
    second.Dispose();
    EXPECT_TRUE(first.IsCurrentInstance());
    // Disposing the current component does clear it, and no other component takes its place.
    first.Dispose();
    EXPECT_FALSE(DebugApiServiceImpl::HasCurrentInstance());
}

TEST_F(DebugFacility, DestroyingTheHostObjectClearsTheCurrentInstance)
{
    auto& debug = DebugApiServiceFactory::Make(*Runtime);
    (void)debug.Initialize(nullptr, nullptr);
    // The component is not disposed directly, so the clearing has to come from the destruction of
    // its host object.
    StrideLinkHost::Dispose(*Runtime);
    // A frame runs before the check, so a destruction put off until the end of the frame is
    // covered too.
    Frame();
    EXPECT_FALSE(DebugApiServiceImpl::HasCurrentInstance());
}

// The raw milliseconds go in and the optionals are what the parser should make of them.
struct GeofenceCase
{
    // Becomes part of the generated test name, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char* Name;
    std::int64_t ExpirationMs;
    std::int64_t DwellTimeMs;
    std::optional<std::int64_t> ExpectedExpiration;
    std::optional<std::int64_t> ExpectedDwell;
};

// Needs no runtime, because the parser is called as a static function on plain data.
class GeofenceReadingForm : public ::testing::TestWithParam<GeofenceCase>
{
};

TEST_P(GeofenceReadingForm, MinusOneMarksAnAbsentTime)
{
    const auto& c = GetParam();
    // The two times vary by case while the other fields stay fixed, which shows that an absent
    // time leaves the rest of the geofence intact.
    const auto geofence = GeofenceParser::PopulateFromGeofenceHelper(GeofenceHelper{.identifier = "gym",
                                                                                    .latitude = 1.5,
                                                                                    .longitude = -2.5,
                                                                                    .radius = 40,
                                                                                    .expiration_ms = c.ExpirationMs,
                                                                                    .dwell_time_ms = c.DwellTimeMs,
                                                                                    .fire_on_entrance = true,
                                                                                    .fire_on_exit = false});
    EXPECT_EQ(geofence.identifier, "gym");
    EXPECT_DOUBLE_EQ(geofence.latitude, 1.5);
    EXPECT_DOUBLE_EQ(geofence.longitude, -2.5);
    EXPECT_DOUBLE_EQ(geofence.radius, 40);
    EXPECT_TRUE(geofence.fire_on_entrance);
    EXPECT_FALSE(geofence.fire_on_exit);
    // Compares optionals, so an absent time and a time of 0 count as different.
    EXPECT_EQ(geofence.expiration_ms, c.ExpectedExpiration);
    EXPECT_EQ(geofence.dwell_time_ms, c.ExpectedDwell);
}

// BothGiven uses 0 for both times: 0 is a real value and must come out as 0, whereas -1 comes out
// empty. In the first case, -1 and 5000 become no expiration and a dwell time of 5000.
INSTANTIATE_TEST_SUITE_P(Cases, GeofenceReadingForm,
                         ::testing::Values(GeofenceCase{"NoExpirationDwell5000", -1, 5000, std::nullopt, 5000},
                                           GeofenceCase{"BothGiven", 0, 0, 0, 0},
                                           GeofenceCase{"NeitherGiven", -1, -1, std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::StrideLink
