// The device services over a scripted bridge: availability and configuration read from the native side, switching
// one service and the bundle, the permission list through the lookup table (and its error before the table
// exists), the permission walk, breadcrumb sessions with their argument errors, and a provider that went.

#include "device/stridelink/BackgroundApiTypeExtensions.h"
#include "device/stridelink/DeviceServiceExtensions.h"
#include "device/stridelink/StrideLinkDeviceService.h"
#include "device/stridelink/tests/DeviceServiceFakes.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

// Outcome of a future. While it is pending, Value is empty and Failure is an empty string. An
// empty Value equals neither true nor false, so comparing it with either also catches a future
// that never completed.
template <typename T> struct Seen
{
    std::optional<T> Value;
    std::string Failure;
};

// Both callbacks share ownership of the result, so it stays valid even if the future completes
// after the caller has dropped its pointer. Tests read the result straight after the call, which
// relies on the fakes' futures being complete already.
template <typename T> std::shared_ptr<Seen<T>> Watch(Promises::Future<T> future)
{
    auto seen = std::make_shared<Seen<T>>();
    future.OnSucceeded([seen](T value) { seen->Value = value; })
        .OnFailed([seen](const Promises::ExceptionPtr& e) { seen->Failure = e->what(); })
        .Dispose();
    return seen;
}

// Each test gets a fresh bridge, permission set and provider, so recorded calls and grants do not
// carry over.
class DeviceServicesTest : public testing::Test
{
protected:
    // The lookup table is reached through static functions and so outlives the fixture. It has to
    // be filled for each test with this fixture's permissions.
    void SetUp() override { BackgroundApiTypeExtensions::SetPermissionLookupInstances(Permissions); }
    // Clears the table while Permissions still exists; otherwise it would keep referring to
    // destroyed objects. One test clears it early, so clearing twice has to work.
    void TearDown() override { BackgroundApiTypeExtensions::ClearPermissionLookupInstances(); }

    // Builds a new bundle over the shared provider. The bundle does not keep the provider alive,
    // so Provider must stay set for as long as the bundle is meant to work.
    [[nodiscard]] std::shared_ptr<StrideLinkDeviceService> Bundle()
    {
        return std::make_shared<StrideLinkDeviceService>(Provider, nullptr);
    }

    // Declared before Provider, which holds a reference to it: members are built in this order and
    // destroyed in reverse.
    FakeBridge Bridge;
    FakePermissionManager Permissions;
    std::shared_ptr<FakeProvider> Provider = std::make_shared<FakeProvider>(Bridge);
};

// The two masks are set to disjoint services, so mixing up availability and configuration would
// flip every one of these answers.
TEST_F(DeviceServicesTest, ASingleServiceReadsAvailabilityAndConfigurationFromTheNativeSide)
{
    Bridge.Available = BgService::Fitness;
    Bridge.Configured = BgService::Awareness | BgService::Sensor;

    EXPECT_TRUE(Provider->Fitness.Available());
    EXPECT_FALSE(Provider->Fitness.Enabled());
    EXPECT_FALSE(Provider->Awareness.Available());
    EXPECT_TRUE(Provider->Awareness.Enabled());
    EXPECT_EQ(Provider->Fitness.ToString(), "Fitness");
}

// The second request builds on the first: the bridge stores Awareness | Sensor, and removing
// Awareness from that leaves Sensor.
TEST_F(DeviceServicesTest, SwitchingOnAddsTheBitWithTheServerAndAsksForTheTokenAfterwards)
{
    Bridge.Configured = BgService::Awareness;

    auto on = Watch(Provider->Sensor.Enable(true));
    auto off = Watch(Provider->Awareness.Enable(false));

    ASSERT_EQ(Bridge.Configures.size(), 2u);
    EXPECT_EQ(Bridge.Configures[0].Services, BgService::Awareness | BgService::Sensor);
    EXPECT_TRUE(Bridge.Configures[0].UpdateServer);
    EXPECT_EQ(Bridge.Configures[1].Services, BgService::Sensor);
    EXPECT_EQ(on->Value, true);
    // True here means the configuration succeeded, not that the service is on.
    EXPECT_EQ(off->Value, true);
    EXPECT_EQ(Bridge.TokenRequests, 1) << "only switching on refreshes the token";
}

// The refusal reaches the caller as the value false, and the token is still requested once.
TEST_F(DeviceServicesTest, SwitchingOnAsksForTheTokenEvenWhenTheConfigurationFailed)
{
    Bridge.ConfigureSucceeds = false;

    auto on = Watch(Provider->Fitness.Enable(true));

    EXPECT_EQ(on->Value, false);
    EXPECT_EQ(Bridge.TokenRequests, 1);
}

// The requirement is written Fitness first, yet Location must come first in the list. Comparing
// addresses also proves that the registered instances are returned, not copies.
TEST_F(DeviceServicesTest, PermissionsAreListedInAscendingOrderOfKind)
{
    Bridge.Required[BgService::Fitness] = BgPermission::Fitness | BgPermission::Location;

    auto permissions = Provider->Fitness.PermissionsRequired();

    ASSERT_TRUE(permissions);
    ASSERT_EQ(permissions->size(), 2u);
    EXPECT_EQ((*permissions)[0], &Permissions.Location);
    EXPECT_EQ((*permissions)[1], &Permissions.Fitness);
}

TEST_F(DeviceServicesTest, BeforeThePermissionManagerRegistersTheLookupIsAnErrorValue)
{
    // Undoes what SetUp registered.
    BackgroundApiTypeExtensions::ClearPermissionLookupInstances();
    Bridge.Required[BgService::Awareness] = BgPermission::Location;

    auto permissions = Provider->Awareness.PermissionsRequired();
    auto permitted = DeviceServiceExtensions::IsPermitted(Provider->Awareness);
    // The walk returns a future, so the lookup error arrives as a failure with the same message
    // instead of as an error value.
    auto walk = Watch(DeviceServiceExtensions::RequestAllPermissions(Provider->Awareness));

    ASSERT_FALSE(permissions);
    EXPECT_EQ(permissions.Error().Message,
              "Can't look up instances until IPermissionManager has called SetPermissionLookupInstances");
    EXPECT_FALSE(permitted);
    EXPECT_EQ(walk->Failure, permissions.Error().Message);
}

// Sensor has no entry in Required, so its permission list is empty, and a check over no
// permissions holds. The first check is that there is a result at all, the second is its answer.
TEST_F(DeviceServicesTest, AServiceWithoutPermissionsIsPermitted)
{
    auto permitted = DeviceServiceExtensions::IsPermitted(Provider->Sensor);

    ASSERT_TRUE(permitted);
    EXPECT_TRUE(*permitted);
}

TEST_F(DeviceServicesTest, UsableNeedsAvailableEnabledAndPermitted)
{
    Bridge.Required[BgService::Fitness] = BgPermission::Activity;
    Bridge.Available = BgService::Fitness;
    Bridge.Configured = BgService::Fitness;

    // The fallback is the opposite of the expected answer, so a lookup error fails the test
    // instead of passing as "not usable". The checks below do the same.
    EXPECT_FALSE(DeviceServiceExtensions::IsUsable(Provider->Fitness).ValueOr(true));
    Permissions.Activity.IsGranted = true;
    EXPECT_TRUE(DeviceServiceExtensions::IsUsable(Provider->Fitness).ValueOr(false));
    Bridge.Configured = BgService::Unset;
    EXPECT_FALSE(DeviceServiceExtensions::IsUsable(Provider->Fitness).ValueOr(true));
}

// Location is asked and denied, Activity is skipped because it is granted, and Fitness is asked
// and granted: false and true give false. A denial therefore does not end the walk, and the
// callback runs only for the permissions that were asked.
TEST_F(DeviceServicesTest, TheWalkAsksEveryMissingPermissionAndAnswersTheirAnd)
{
    Bridge.Required[BgService::Awareness] = BgPermission::Location | BgPermission::Activity | BgPermission::Fitness;
    Permissions.Location.Answer = false;
    Permissions.Activity.IsGranted = true;
    std::vector<BgPermission> after;

    auto walk = Watch(DeviceServiceExtensions::RequestAllPermissions(Provider->Awareness, [&](IDevicePermission& asked)
                                                                     { after.push_back(asked.Permission()); }));

    EXPECT_EQ(walk->Value, false);
    EXPECT_EQ(Permissions.Location.Requests, 1);
    EXPECT_EQ(Permissions.Activity.Requests, 0) << "already granted";
    EXPECT_EQ(Permissions.Fitness.Requests, 1);
    EXPECT_EQ(after, (std::vector<BgPermission>{BgPermission::Location, BgPermission::Fitness}));
}

// Unlike a denial, a failed future ends the walk: Location fails, so Fitness keeps a request count
// of 0.
TEST_F(DeviceServicesTest, AFailingRequestFailsTheWalkAndTheNextIsNeverAsked)
{
    Bridge.Required[BgService::Awareness] = BgPermission::Location | BgPermission::Fitness;
    Permissions.Location.FailRequest = true;

    auto walk = Watch(DeviceServiceExtensions::RequestAllPermissions(Provider->Awareness));

    EXPECT_EQ(walk->Failure, "request failed");
    EXPECT_EQ(Permissions.Fitness.Requests, 0);
}

// The answer is a value, not a failure; a failed future would leave Value empty and fail the
// comparison.
TEST_F(DeviceServicesTest, ManualFitnessRequestAlwaysAnswersFalse)
{
    auto answer = Watch(Provider->Fitness.RequestFitnessPermissionManually("please"));

    EXPECT_EQ(answer->Value, false);
}

// One available service out of the two supported is enough for the bundle. Awareness needs no
// permission here but is unavailable, so it is never switched on.
TEST_F(DeviceServicesTest, TheBundleIsAvailableWhenASupportedServiceIsAndEnablesOnlyPermittedOnes)
{
    auto bundle = Bundle();
    bundle->SetSupportedServices(BgService::Fitness | BgService::Awareness);
    Bridge.Available = BgService::Fitness;
    Bridge.Required[BgService::Fitness] = BgPermission::Activity;

    EXPECT_TRUE(bundle->Available());
    // With Activity not granted nothing qualifies, yet the bridge is still called, with Unset.
    auto denied = Watch(bundle->EnableAllPermitted());
    Permissions.Activity.IsGranted = true;
    auto granted = Watch(bundle->EnableAllPermitted());

    ASSERT_EQ(Bridge.Configures.size(), 2u);
    EXPECT_EQ(Bridge.Configures[0].Services, BgService::Unset);
    EXPECT_EQ(Bridge.Configures[1].Services, BgService::Fitness);
    EXPECT_EQ(granted->Value, true);
}

// The bundle must clear its own bits and keep the rest. 11 is 8 + 2 + 1, and once Fitness and
// Awareness are taken out exactly Sensor has to remain.
TEST_F(DeviceServicesTest, SwitchingTheBundleOffRemovesOnlyItsServices)
{
    auto bundle = Bundle();
    bundle->SetSupportedServices(BgService::Fitness | BgService::Awareness);
    Bridge.Configured = static_cast<BgService>(11);

    auto off = Watch(bundle->Enable(false));

    ASSERT_EQ(Bridge.Configures.size(), 1u);
    EXPECT_EQ(Bridge.Configures[0].Services, BgService::Sensor);
    EXPECT_EQ(off->Value, true);
}

// No supported set is given, so the bundle covers all services.
TEST_F(DeviceServicesTest, SwitchingTheBundleOnAsksForTheTokenAtOnce)
{
    auto bundle = Bundle();

    auto on = Watch(bundle->Enable(true));

    EXPECT_EQ(Bridge.TokenRequests, 1);
    EXPECT_EQ(Bridge.Configures.size(), 1u);
    EXPECT_EQ(bundle->Service(), kAllServices);
    EXPECT_EQ(bundle->ToString(),
              "StrideLinkDeviceService: Awareness+PersistentLocation+Fitness+BreadcrumbDeviceServiceFactory+Sensor");
}

// Sensor is available but not supported, so its Activity permission must stay out of the union.
// The list keeps the ascending order, Location before Fitness, whichever service asked for them.
TEST_F(DeviceServicesTest, TheBundlesPermissionsAreTheUnionOverSupportedAvailableServices)
{
    auto bundle = Bundle();
    bundle->SetSupportedServices(BgService::Fitness | BgService::Awareness);
    Bridge.Available = BgService::Fitness | BgService::Awareness | BgService::Sensor;
    Bridge.Required[BgService::Fitness] = BgPermission::Fitness;
    Bridge.Required[BgService::Awareness] = BgPermission::Location;
    Bridge.Required[BgService::Sensor] = BgPermission::Activity;

    auto permissions = bundle->PermissionsRequired();

    ASSERT_TRUE(permissions);
    EXPECT_EQ(*permissions, (PermissionList{&Permissions.Location, &Permissions.Fitness}));
}

TEST_F(DeviceServicesTest, AfterTheProviderWentTheBundleAnswersTheObjectDisposedError)
{
    auto bundle = Bundle();
    // Drops the last owner, which destroys the provider while the bundle lives on.
    Provider.reset();

    // The plain bool getters have no way to report an error, so they answer false; the calls below
    // carry the message.
    EXPECT_FALSE(bundle->Available());
    EXPECT_FALSE(bundle->Enabled());
    auto enable = Watch(bundle->Enable(true));
    auto permissions = bundle->PermissionsRequired();

    EXPECT_EQ(enable->Failure, "Provider has been deleted. Object name: 'StrideLinkProvider'.");
    ASSERT_FALSE(permissions);
    EXPECT_EQ(permissions.Error().Message, enable->Failure);
}

// One rejected CreateSession call; an empty optional plays the part of a null string.
struct SessionArgumentsCase
{
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    std::optional<std::string> Context;
    std::int64_t DurationS;
    std::int32_t MinUpdateIntervalS;
    std::optional<std::string> Message;
    std::string Error;
};

class SessionArguments : public DeviceServicesTest, public testing::WithParamInterface<SessionArgumentsCase>
{
};

// Created staying empty shows that a bad argument is rejected before the bridge hears of the
// session.
TEST_P(SessionArguments, AreCheckedInOrderAndNameTheirParameter)
{
    const auto& c = GetParam();
    auto created = Provider->Breadcrumbs.CreateSession(c.Context, c.DurationS, c.MinUpdateIntervalS, c.Message);

    ASSERT_FALSE(created);
    EXPECT_EQ(created.Error().Message, c.Error);
    EXPECT_TRUE(Bridge.Created.empty());
}

// In the first case all four arguments are bad, and the error must name the context, so that check
// comes first. Each later case has a single bad argument. Messages are compared exactly, spelling
// included.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionArguments,
    testing::Values(SessionArgumentsCase{"NoContext", std::nullopt, 0, 0, std::nullopt,
                                         "Parameter must not be null (Parameter 'context')"},
                    SessionArgumentsCase{"ZeroDuration", "walk", 0, 5, "m",
                                         "Duration must be positive (Parameter 'durationS')"},
                    SessionArgumentsCase{"ZeroInterval", "walk", 60, 0, "m",
                                         "Minimum update interval must be positive (Parameter 'minUpdateIntervalS')"},
                    SessionArgumentsCase{"NoMessage", "walk", 60, 5, std::nullopt,
                                         "Notification message must not be null (Parameter 'notificationMesssage')"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Whether a context may be created again depends on the active flag the bridge reports, which
// Enable switches.
TEST_F(DeviceServicesTest, ASessionOfARunningContextIsNotRecreatedAnInactiveOneIsReplaced)
{
    auto& factory = Provider->Breadcrumbs;
    auto first = factory.CreateSession("walk", 60, 5, "Recording");
    // Two checks: the call gave no error, and the session pointer in it is not null.
    ASSERT_TRUE(first && *first);
    ASSERT_EQ(Bridge.Created.size(), 1u);
    EXPECT_EQ(Bridge.Created[0].notificationMessage, "Recording");

    auto enabled = Watch((*first)->Enable(true));
    EXPECT_EQ(enabled->Value, true);
    EXPECT_EQ(Bridge.TokenRequests, 1);
    auto whileRunning = factory.CreateSession("walk", 30, 5, "Again");
    ASSERT_TRUE(whileRunning);
    // A running context is not an error: the result is valid but holds a null session, so callers
    // must check both.
    EXPECT_EQ(*whileRunning, nullptr);

    // Makes the bridge report "walk" as inactive, which is what lets the next creation through.
    auto disabled = Watch((*first)->Enable(false));
    auto replaced = factory.CreateSession("walk", 30, 5, "Again");
    ASSERT_TRUE(replaced && *replaced);
    EXPECT_NE(*replaced, *first);
    EXPECT_EQ(factory.GetSession("walk"), *replaced);
    // The new session takes the old one's place under "walk" instead of joining it.
    EXPECT_EQ(factory.AllSessions().size(), 1u);
    // 30 comes from the second creation, which overwrote the 60 in the bridge.
    EXPECT_EQ((*replaced)->RemainingDurationS(), 30);
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
