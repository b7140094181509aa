// The tracker's support pieces: the once-only device flag, the permission-flow telemetry's id mappings, the device
// facts through the Android bridge, the log channel's silent levels and the RPC helper's failed call.

#include "device/stridelink/DeviceInfo.h"
#include "device/stridelink/DeviceLatchFlag.h"
#include "device/stridelink/RpcHelper.h"
#include "device/stridelink/SlClientTelemetry.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/tests/DeviceServiceFakes.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/PlayerPrefs.h"
#include "protocol/device/FitnessActions.msg.h"
#include "telemetry/IClientTelemetryService.h"
#include "telemetry/IPlatformCoreGameFeaturesTelemetry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

namespace Ids = Analytics::Telemetry;

// A fresh store answers false and leaves the key set, so the second read answers true. Reset
// removes the key instead of writing another value, which is why HasKey is checked, and the last
// read shows the cycle starting over.
TEST(DeviceLatchFlag, AnswersFalseOnceThenTrueUntilReset)
{
    Ruvadi::Engine::PlayerPrefs prefs;
    Util::DeviceLatchFlag flag(prefs, "70C8DA18-C774-46CA-BF61-F068FD55FDD3");

    EXPECT_FALSE(flag.Read());
    EXPECT_TRUE(flag.Read());
    EXPECT_EQ(prefs.GetInt(flag.Key()), Util::DeviceLatchFlag::PREF_SET);
    flag.Reset();
    EXPECT_FALSE(prefs.HasKey(flag.Key()));
    EXPECT_FALSE(flag.Read());
}

// Expected is compared as a vector, so the order of the ids matters as well as their presence.
struct ServiceIdsCase
{
    const char* Name;
    BgService Services;
    std::vector<Ids::StrideLinkServiceTelemetryIds> Expected;
};

class ServiceIds : public testing::TestWithParam<ServiceIdsCase>
{
};

TEST_P(ServiceIds, ListAwarenessBreadcrumbFitnessOrUnset)
{
    EXPECT_EQ(SlClientTelemetry::ServiceIds(GetParam().Services), GetParam().Expected);
}

// The value 7 yields three ids, so one BgService can carry several services at once. Sensor has no
// id of its own here and gives the same single UNSET_SERVICE as Unset, so the list is not empty
// even then. The lambda's names become part of the test names and must stay unique, with letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceIds,
    testing::Values(
        ServiceIdsCase{"Seven",
                       static_cast<BgService>(7),
                       {Ids::StrideLinkServiceTelemetryIds::AWARENESS, Ids::StrideLinkServiceTelemetryIds::BREADCRUMB,
                        Ids::StrideLinkServiceTelemetryIds::FITNESS}},
        ServiceIdsCase{"SensorOnly", BgService::Sensor, {Ids::StrideLinkServiceTelemetryIds::UNSET_SERVICE}},
        ServiceIdsCase{"None", BgService::Unset, {Ids::StrideLinkServiceTelemetryIds::UNSET_SERVICE}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SlClientTelemetry, MapsPermissionsAndStatusesByName)
{
    EXPECT_EQ(SlClientTelemetry::PermissionId(BgPermission::Fitness),
              Ids::StrideLinkPermissionTelemetryIds::FITNESS_PERMISSION);
    // Pins the number as well as the name: renumbering the telemetry enum would pass the check
    // above but fail this one.
    EXPECT_EQ(static_cast<int>(SlClientTelemetry::PermissionId(BgPermission::Fitness)), 5);
    EXPECT_EQ(SlClientTelemetry::PermissionId(BgPermission::PreciseLocation),
              Ids::StrideLinkPermissionTelemetryIds::PRECISE_LOCATION);
    EXPECT_EQ(SlClientTelemetry::StatusId(BgPermissionStatus::Denied),
              Ids::StrideLinkPermissionStatusTelemetryIds::DENIED);
    // A raw status of 12 must come back as UNKNOWN and not as an exception or a neighbouring id.
    EXPECT_EQ(SlClientTelemetry::StatusId(static_cast<BgPermissionStatus>(12)),
              Ids::StrideLinkPermissionStatusTelemetryIds::UNKNOWN);
}

// The client telemetry with the recorder of the permission flow only.
class FlowTelemetry final : public Ids::IClientTelemetryService,
                            public Ids::PlatformCoreGameFeatures::IPlatformCoreGameFeaturesTelemetry
{
public:
    // LogStrideLinkPermissionsFlow fills this by position, so the fields must keep the order of
    // that method's parameters.
    struct Event
    {
        bool InitialPrompt;
        std::vector<Ids::StrideLinkServiceTelemetryIds> Services;
        Ids::StrideLinkPermissionTelemetryIds Permission;
        Ids::StrideLinkPermissionStatusTelemetryIds Status;
        bool Success;
    };
    // Being noreturn lets the overrides that return references omit a return statement. A call to
    // one of them throws, which fails the running test.
    [[noreturn]] static void Unused() { throw std::logic_error("not the tracker's"); }
    Ids::CommonEvents::IShop& Shop() override { Unused(); }
    Ids::CommonEvents::IBootPhase& BootPhase() override { Unused(); }
    Ids::Quorrel::IQuorrel& Quorrel() override { Unused(); }
    Ids::PlatformCoreGameFeatures::IPlatformCoreGameFeaturesTelemetry& PlatformCoreGameFeaturesTelemetry() override
    {
        // The object plays both roles, so whatever the telemetry under test logs through this
        // accessor ends up in Events of the same object.
        return *this;
    }
    [[nodiscard]] bool IsUploadEnabled() const override { return false; }
    void Pause() override {}
    void Resume() override {}
    void UpdateNetworkConnectivityType(std::string) override {}
    void UpdateGameContext(std::string) override {}
    void Flush() override {}
    void LogStrideLinkPermissionsFlow(bool initialPrompt, std::span<const Ids::StrideLinkServiceTelemetryIds> services,
                                      Ids::StrideLinkPermissionTelemetryIds permission,
                                      Ids::StrideLinkPermissionStatusTelemetryIds status, bool success) override
    {
        // The span does not own its ids, so they are copied into a vector; the test reads them
        // after the logging call has returned.
        Events.push_back({initialPrompt, {services.begin(), services.end()}, permission, status, success});
    }
    std::vector<Event> Events;
};

TEST(SlClientTelemetry, RecordsThePromptsAndStepsOfTheCurrentService)
{
    FlowTelemetry service;
    SlClientTelemetry telemetry(&service);
    FakeBridge bridge;
    StrideLink::FitnessDeviceService fitness(bridge, nullptr, nullptr, nullptr);
    FakePermission permission(BgPermission::Fitness);
    permission.IsGranted = true;

    // The order is the point of the test: the four calls become events 0 to 3, and the same
    // permission step is logged once before and once after the final prompt.
    telemetry.LogInitialPrompt(fitness);
    telemetry.LogPermissionFlow(permission);
    telemetry.LogFinalPrompt(true);
    telemetry.LogPermissionFlow(permission);

    // An ASSERT, because the indexing below would run past the end of the vector if fewer events
    // had arrived.
    ASSERT_EQ(service.Events.size(), 4u);
    EXPECT_TRUE(service.Events[0].InitialPrompt);
    EXPECT_EQ(service.Events[0].Services, std::vector{Ids::StrideLinkServiceTelemetryIds::FITNESS});
    EXPECT_EQ(service.Events[1].Permission, Ids::StrideLinkPermissionTelemetryIds::FITNESS_PERMISSION);
    EXPECT_EQ(service.Events[1].Status, Ids::StrideLinkPermissionStatusTelemetryIds::GRANTED_ALWAYS);
    EXPECT_TRUE(service.Events[2].Success);
    EXPECT_EQ(service.Events[2].Permission, Ids::StrideLinkPermissionTelemetryIds::UNSET_PERMISSION);
    // Event 3 comes from the same call as event 1, yet carries UNSET_SERVICE: the service set by
    // the initial prompt lasts only until the final prompt.
    EXPECT_EQ(service.Events[3].Services, std::vector{Ids::StrideLinkServiceTelemetryIds::UNSET_SERVICE})
        << "the final prompt forgets the service";
}

// A value whose text form fails: formatting it would throw.
struct Unprintable
{
};
// In an unnamed namespace an operator that nothing calls can draw an unused warning, and not being
// called is exactly what the test hopes for.
[[maybe_unused]] std::ostream& operator<<(std::ostream&, const Unprintable&)
{
    throw std::runtime_error("not printable");
}

class SupportTest : public StrideLinkFixture
{
};

TEST_F(SupportTest, TraceAndVerboseFormatAndWriteNothing)
{
    EXPECT_NO_THROW(SlLog::Trace("value {0}", Unprintable{}));
    EXPECT_NO_THROW(SlLog::Verbose("value {0}", Unprintable{}));
    // The Info line proves that the log does record, so the single line counted below means Trace
    // and Verbose added none.
    SlLog::Info("info {0}", 1);

    ASSERT_EQ(Log->Lines().size(), 1u);
    EXPECT_EQ(Log->Lines()[0].Channel, "Stride Link");
    EXPECT_EQ(Log->Lines()[0].Message, "info 1");
}

TEST_F(SupportTest, DeviceFactsAreReadThroughTheAndroidBridge)
{
    auto level = Util::DeviceInfo::AndroidApiLevel(&Bridge);
    auto target = Util::DeviceInfo::AndroidTargetSdkVersion(&Bridge);
    ASSERT_TRUE(level);
    ASSERT_TRUE(target);
    EXPECT_EQ(*level, 33);
    EXPECT_EQ(*target, 33);

    // Set only after one good read, so the failure that follows also shows that the second call
    // asks Java again and does not reuse the earlier 33.
    Java->ThrowOn("ApplicationInfo.targetSdkVersion", "java.lang.NoSuchFieldError", "targetSdkVersion");
    auto failed = Util::DeviceInfo::AndroidTargetSdkVersion(&Bridge);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.Error().Message.find("targetSdkVersion"), std::string::npos);
    // Without a bridge the answer is a failed result, not a crash.
    EXPECT_FALSE(Util::DeviceInfo::AndroidApiLevel(nullptr));
}

TEST_F(SupportTest, AFailedActionReachesTheCallbackWithAnEmptyMessageAfterOneErrorLine)
{
    Util::RpcHelper helper(Plugin);
    // Starts empty so that a callback that never ran differs from every status; the flag below
    // starts false for the same reason. The callback holds both by reference, so they must outlive
    // the answer.
    std::optional<RpcStatus> seen;
    bool empty = false;
    auto request = helper.CreateActionRequest<Internal::Protos::GetStrideLinkSettingsResponseProto>(
        640002, {},
        [&](Internal::Protos::GetStrideLinkSettingsResponseProto reply, RpcStatus status)
        {
            seen = status;
            empty = reply == Internal::Protos::GetStrideLinkSettingsResponseProto{};
        });
    ASSERT_TRUE(helper.SendRpc(request));

    // The same bytes read as a successful reply in the ReplySend cases below, so an empty message
    // here shows that the payload is dropped when the status is a failure.
    Plugin.Rpc.Answer(RpcStatus::ServerError, "\x08\x01");

    EXPECT_EQ(seen, RpcStatus::ServerError);
    EXPECT_TRUE(empty);
    EXPECT_EQ(Log->Count("RPC 1 Failed RpcStatus: ServerError"), 1);
}

// The send that answers through a future: the RPC's answer and what the future and the log say of it.
struct ReplySendCase
{
    const char* Name;
    bool ThrowOnSend;
    RpcStatus Status;
    // Built from a literal, which ends at the first zero byte; a reply containing one would need
    // an explicit length.
    std::string Reply;
    // Empty: succeeded with status SUCCESS; otherwise the failure's text, also written once to the log.
    std::string Failure;
};

// The fixture already brings testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second copy of that base.
class ReplySend : public StrideLinkFixture, public testing::WithParamInterface<ReplySendCase>
{
};

TEST_P(ReplySend, SucceedsOnlyWithASuccessfulRpcWhoseReplyReads)
{
    using Reply = Internal::Protos::GetStrideLinkSettingsResponseProto;
    const auto& c = GetParam();
    // Must be set before SendForReply, which sends within the call.
    Plugin.Rpc.ThrowOnSend = c.ThrowOnSend;
    Internal::Protos::GetStrideLinkSettingsRequestProto request;
    // The helper is a temporary, gone at the end of this statement, so the answer given later has
    // to complete the future without it.
    auto future =
        Util::RpcHelper(Plugin).SendForReply<Reply>(640002, request, Mirrin::Rpc::MessageParserFor<Reply>::Parse);
    // A send that throws leaves nothing to answer, and the future must already be completed by the
    // check after this block.
    if (!c.ThrowOnSend)
    {
        ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
        EXPECT_EQ(Plugin.Rpc.Held.front().Method, 640002);
        // The call passes no timings, so 10000 and 1000 milliseconds are what the helper supplies
        // by itself.
        EXPECT_EQ(Plugin.Rpc.LastTimeoutMs, 10000);
        EXPECT_EQ(Plugin.Rpc.LastRetryDelayMs, 1000);
        EXPECT_FALSE(future.IsCompleted());
        Plugin.Rpc.Answer(c.Status, c.Reply);
    }
    ASSERT_TRUE(future.IsCompleted());
    if (c.Failure.empty())
    {
        // Checked first because the succeeded value is only meaningful when there is no exception.
        ASSERT_EQ(future.FailedException(), nullptr);
        EXPECT_EQ(future.SucceededValue().Status, Reply::Types::Status::SUCCESS);
        EXPECT_EQ(Log->Count("Rpc 1 SUCCESS"), 1);
        return;
    }
    ASSERT_NE(future.FailedException(), nullptr);
    EXPECT_EQ(future.FailedException()->what(), c.Failure);
    EXPECT_NE(dynamic_cast<const StrideLinkException*>(future.FailedException().get()), nullptr);
    EXPECT_EQ(Log->Count(c.Failure), 1);
    EXPECT_FALSE(Log->Contains("SUCCESS"));
}

// ReplyDoesNotRead arrives with status Success, but its reply is the good one cut after the first
// byte, so the failure reports ParsingError. SendRaises never uses its Status or Reply, since
// nothing is answered; its text ends with the thrown message. The status numbers are taken from
// the enum, so the expected texts follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplySend,
    testing::Values(ReplySendCase{"Succeeded", false, RpcStatus::Success, "\x08\x01", ""},
                    ReplySendCase{"ServerError", false, RpcStatus::ServerError, "\x08\x01",
                                  Ruvadi::Core::Format("Rpc 1 Failed: RpcStatus {0}",
                                                       static_cast<std::int32_t>(RpcStatus::ServerError))},
                    ReplySendCase{"ReplyDoesNotRead", false, RpcStatus::Success, "\x08",
                                  Ruvadi::Core::Format("Rpc 1 Failed. Exception {0}",
                                                       static_cast<std::int32_t>(RpcStatus::ParsingError))},
                    ReplySendCase{"SendRaises", true, RpcStatus::Success, "",
                                  Ruvadi::Core::Format("Rpc 7 Failed. Exception {0}: send refused",
                                                       static_cast<std::int32_t>(RpcStatus::DispatchError))}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SupportTest, TheHostObjectIsMadeOnceAndAgainAfterDispose)
{
    auto& host = StrideLinkHost::Instance(*Runtime);
    EXPECT_EQ(&StrideLinkHost::Instance(*Runtime), &host);
    EXPECT_EQ(host.Name(), "StrideLink");

    // The host reference dangles from here on. The new object is not compared with the old
    // address, because memory may be reused.
    StrideLinkHost::Dispose(*Runtime);
    EXPECT_EQ(StrideLinkHost::Find(*Runtime), nullptr);
    StrideLinkHost::Dispose(*Runtime); // nothing left: nothing happens
    auto& again = StrideLinkHost::Instance(*Runtime);
    EXPECT_EQ(StrideLinkHost::Find(*Runtime), &again);
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
