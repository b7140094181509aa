// The five device permissions over a scripted native status and a device whose Android answers come from the
// permission table: the grant, the manual-way decision and the route of a request for each kind by API level,
// target SDK, status, latch and always-denied state; the restriction ranks; the latches; the OS request's answer;
// the handler without a manual handler; precise access; Android failures becoming the request's failure; and the
// permission manager's construction, shared handler and lookup table.

#include "device/stridelink/DevicePermissions.h"

#include "device/stridelink/AndroidPermissionStateService.h"
#include "device/stridelink/BackgroundApiTypeExtensions.h"
#include "device/stridelink/PermissionManagerImpl.h"
#include "device/stridelink/tests/PermissionFakes.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

using DevicePermissions::PermissionManagerImpl;
using DevicePermissions::PermissionStatusExtensions;
using Ruvadi::Engine::DevicePermissionTable;
using Status = BgPermissionStatus;

// Where Request() sends the user. The table test tells the two apart by which fake recorded the
// call.
enum class Route
{
    // The request reaches the native bridge, and the manual handler sees nothing.
    Os,
    // The manual handler is shown the flow, and the native bridge receives no request.
    Manual,
};
// What ManuallyRequest() does, which is decided separately from Request(). A kind can take the
// manual route in Request() and still reach the OS here.
enum class ManualRoute
{
    Settings,
    Os,
    // The call fails with an error and opens no settings page.
    Refused,
};

// Two independent sources feed a permission: the native status from NativeBridge, and the Android
// answers from Table, which decide whether it is denied for good. Tests set each one separately,
// so they can also build mixed states such as a granted status with an always-denied device.
class PermissionTest : public AndroidDevice
{
protected:
    void SetUp() override
    {
        // The base class must run first, because the manager is built on the Android device it
        // prepares.
        AndroidDevice::SetUp();
        // The lookup table is static and could still hold entries from an earlier test. It has to
        // be cleared before the manager is built, since the constructor registers its own
        // permissions there.
        BackgroundApiTypeExtensions::ClearPermissionLookupInstances();
        Manager = std::make_unique<PermissionManagerImpl>(NativeBridge, DeepLink, Android());
        Manager->SetManualPermissionHandler(&Manual);
    }
    void TearDown() override
    {
        // The manager goes before the device it was built on.
        Manager.reset();
        AndroidDevice::TearDown();
    }

    // The names are easy to mix up: Location is the in-use permission, while
    // LocationDevicePermission() is the background one.
    [[nodiscard]] IDevicePermission& Of(BgPermission kind)
    {
        switch (kind)
        {
        case BgPermission::Location:
            return Manager->InUseLocationDevicePermission();
        case BgPermission::BackgroundLocation:
            return Manager->LocationDevicePermission();
        case BgPermission::PreciseLocation:
            return Manager->PreciseLocationDevicePermission();
        case BgPermission::Activity:
            return Manager->ActivityDevicePermission();
        // Stands for Fitness. A newly added kind would also land here until it gets a case of its
        // own.
        default:
            return Manager->FitnessDevicePermission();
        }
    }
    // Writes the preference directly and so bypasses the latch object, whose first reading sets
    // the latch.
    void SetLatch(BgPermission kind, bool set)
    {
        // Every kind but Activity uses the location key, including Fitness. A latched Fitness row
        // therefore shows that the latch has no effect on that kind.
        const char* key = kind == BgPermission::Activity ? DevicePermissions::kActivityLatchKey
                                                         : DevicePermissions::kLocationLatchKey;
        if (set)
            Prefs.SetInt(key, 1);
        else
            Prefs.DeleteKey(key);
    }
    // Reads the stored preference without changing it. Asking the permission itself could set the
    // latch that is being checked.
    [[nodiscard]] bool LatchSet(const char* key) { return Prefs.GetInt(key, 0) == 1; }
    // Denied for good (no rationale) or refused once (the rationale shows), for every Android name asked.
    void SetAlwaysDenied(bool denied)
    {
        // Changes only the Android side; the native statuses stay as the test set them.
        for (const char* name : {DevicePermissionTable::kFineLocation, DevicePermissionTable::kBackgroundLocation,
                                 DevicePermissionTable::kActivityRecognition})
            Table->Set(name,
                       denied ? DevicePermissionTable::State::DeniedForGood : DevicePermissionTable::State::Denied);
    }

    PermissionBridge NativeBridge;
    RecordingDeepLink DeepLink;
    RecordingManualHandler Manual;
    // Declared last because it is built from the objects above, and members are destroyed in
    // reverse order.
    std::unique_ptr<PermissionManagerImpl> Manager;
};

// One line of the decision table. The first six fields describe the device and the last four the
// expected outcome. Rows are filled by position and several neighbours are bools, so swapping two
// of them would still compile.
struct Row
{
    BgPermission Kind;
    std::int32_t Api;
    std::int32_t Target;
    Status NativeStatus;
    bool Latch;
    bool AlwaysDenied;
    // Also the expected answer of Request(), since that answer is the grant as read after the
    // request.
    bool Granted;
    bool ShouldRequestManually;
    Route RequestRoute;
    ManualRoute ManualRequestRoute;
};

// GoogleTest prints the parameter through this operator, so a failing row names its kind, API
// level, target and state.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << ToString(row.Kind) << " API " << row.Api << " target " << row.Target << " "
               << ToString(row.NativeStatus) << (row.Latch ? " latched" : "")
               << (row.AlwaysDenied ? " always-denied" : "");
}

// Example: background location on API 30 with target 30 and status Unknown is not granted and must
// be asked manually, so Request() presents the manual flow. The device does not deny it for good,
// so ManuallyRequest() then goes to the OS. The same levels with an always-denied device lead to
// the settings page instead.
class PermissionTable : public PermissionTest, public testing::WithParamInterface<Row>
{
};

TEST_P(PermissionTable, GrantManualWayAndRouteFollowTheKindsRules)
{
    const Row& row = GetParam();
    SetDevice(row.Api, row.Target);
    // Statuses is what a read returns and Answers is what a request delivers. Both get the same
    // value, so a request does not change the grant and one expected value serves before and after
    // it.
    NativeBridge.Statuses[row.Kind] = row.NativeStatus;
    NativeBridge.Answers[row.Kind] = row.NativeStatus;
    SetAlwaysDenied(row.AlwaysDenied);
    IDevicePermission& permission = Of(row.Kind);

    SetLatch(row.Kind, row.Latch);
    EXPECT_EQ(permission.Granted(), row.Granted);
    EXPECT_EQ(permission.ShouldRequestManually(), row.ShouldRequestManually);

    // Set again because ShouldRequestManually() may have set the latch. In the row with in-use
    // location, Unknown, no latch and always denied, the check above answers false but leaves the
    // latch on, and Request() would then go the manual way instead of to the OS.
    SetLatch(row.Kind, row.Latch);
    auto request = Watch(permission.Request());
    // Stops the test when there is no value, since the value is dereferenced below. The message
    // shows the request's own failure if it had one.
    ASSERT_TRUE(request->Value.has_value()) << request->Failure.value_or("no outcome");
    if (row.RequestRoute == Route::Os)
    {
        // Comparing the whole list proves that there was exactly one request and that it was for
        // this kind.
        EXPECT_EQ(NativeBridge.Requests, std::vector<BgPermission>{row.Kind});
        EXPECT_TRUE(Manual.Flows.empty());
        // Going to the OS must leave the kind's latch set, also in rows that began without it.
        // Precise location and Fitness are left out of this check.
        if (row.Kind != BgPermission::PreciseLocation && row.Kind != BgPermission::Fitness)
            EXPECT_TRUE(LatchSet(row.Kind == BgPermission::Activity ? DevicePermissions::kActivityLatchKey
                                                                    : DevicePermissions::kLocationLatchKey));
    }
    else
    {
        EXPECT_TRUE(NativeBridge.Requests.empty());
        EXPECT_EQ(Manual.Flows, std::vector<BgPermission>{row.Kind});
    }
    EXPECT_EQ(*request->Value, row.Granted);

    // Forgets the request made above, so the checks below see only what ManuallyRequest() sends.
    NativeBridge.Requests.clear();
    auto manual = Watch(permission.ManuallyRequest());
    switch (row.ManualRequestRoute)
    {
    case ManualRoute::Settings:
        EXPECT_TRUE(manual->Succeeded);
        // The count covers the whole test, so 1 also proves that Request() opened no settings page
        // before this.
        EXPECT_EQ(DeepLink.SettingsOpened, 1);
        EXPECT_TRUE(NativeBridge.Requests.empty());
        break;
    case ManualRoute::Os:
        EXPECT_TRUE(manual->Succeeded);
        EXPECT_EQ(DeepLink.SettingsOpened, 0);
        EXPECT_EQ(NativeBridge.Requests, std::vector<BgPermission>{row.Kind});
        break;
    case ManualRoute::Refused:
        EXPECT_EQ(manual->Failure, "Should not be manually requested");
        EXPECT_EQ(DeepLink.SettingsOpened, 0);
        break;
    }
}

// Short names that keep each row of the table on one line.
constexpr auto L = BgPermission::Location;
constexpr auto B = BgPermission::BackgroundLocation;
constexpr auto P = BgPermission::PreciseLocation;
constexpr auto A = BgPermission::Activity;
constexpr auto F = BgPermission::Fitness;
constexpr auto Os = Route::Os;
constexpr auto Man = Route::Manual;
constexpr auto ToSettings = ManualRoute::Settings;
constexpr auto ToOs = ManualRoute::Os;
constexpr auto Refused = ManualRoute::Refused;

// kind, API, target, native status, latch, always denied -> Granted, ShouldRequestManually, Request's route, the
// manual request's route.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PermissionTable,
    testing::Values(
        // In-use location: granted from GrantedInUse; manual only when granted or asked before, and denied for good.
        Row{L, 30, 30, Status::Unknown, false, false, false, false, Os, ToSettings},
        Row{L, 30, 30, Status::Unknown, false, true, false, false, Os, ToSettings},
        Row{L, 30, 30, Status::Denied, true, true, false, true, Man, ToSettings},
        Row{L, 30, 30, Status::Denied, true, false, false, false, Os, ToSettings},
        Row{L, 29, 29, Status::GrantedInUse, false, false, true, false, Os, ToSettings},
        Row{L, 28, 29, Status::GrantedAlways, false, true, true, true, Man, ToSettings},
        Row{L, 31, 30, Status::Requested, true, true, false, true, Man, ToSettings},
        // Background location: always granted below 29; always manual on 30+ with target 30+.
        Row{B, 28, 29, Status::Unknown, false, false, true, false, Os, ToSettings},
        Row{B, 28, 30, Status::Denied, true, true, true, false, Os, ToSettings},
        Row{B, 29, 29, Status::GrantedInUse, false, false, false, false, Os, ToSettings},
        Row{B, 29, 29, Status::GrantedInUse, true, true, false, true, Man, ToSettings},
        Row{B, 29, 30, Status::GrantedAlways, false, false, true, false, Os, ToSettings},
        Row{B, 30, 30, Status::Unknown, false, false, false, true, Man, ToOs},
        Row{B, 30, 30, Status::Denied, true, true, false, true, Man, ToSettings},
        Row{B, 30, 29, Status::GrantedInUse, true, false, false, false, Os, ToSettings},
        Row{B, 30, 29, Status::GrantedInUse, true, true, false, true, Man, ToSettings},
        Row{B, 31, 30, Status::GrantedAlways, false, false, true, true, Man, ToOs},
        Row{B, 31, 29, Status::GrantedAlways, false, false, true, false, Os, ToSettings},
        // Precise location: granted and never manual below 31; always manual from 31.
        Row{P, 30, 30, Status::Unknown, false, false, true, false, Os, ToSettings},
        Row{P, 28, 29, Status::Denied, true, true, true, false, Os, ToSettings},
        Row{P, 31, 30, Status::GrantedInUse, false, false, false, true, Man, ToSettings},
        Row{P, 31, 29, Status::GrantedAlways, false, false, true, true, Man, ToSettings},
        // Activity: granted only from GrantedAlways; manual like the in-use location with its own latch.
        Row{A, 29, 29, Status::Unknown, false, true, false, false, Os, ToSettings},
        Row{A, 30, 30, Status::Denied, true, true, false, true, Man, ToSettings},
        Row{A, 30, 30, Status::Denied, true, false, false, false, Os, ToSettings},
        Row{A, 31, 30, Status::GrantedInUse, false, false, false, false, Os, ToSettings},
        Row{A, 30, 30, Status::GrantedAlways, false, true, true, true, Man, ToSettings},
        // Fitness: only from the OS, never manual.
        Row{F, 30, 30, Status::GrantedAlways, true, true, true, false, Os, Refused},
        Row{F, 31, 29, Status::GrantedInUse, false, false, false, false, Os, Refused},
        Row{F, 28, 29, Status::Denied, true, true, false, false, Os, Refused}));

// The order matters where restrictions are compared: Unknown, then Denied, then Requested, from
// the most restrictive upwards. The check is strict, so a status is not less permissive than
// itself.
TEST(PermissionStatusExtensions, RanksDecideNotTheNumbers)
{
    EXPECT_TRUE(PermissionStatusExtensions::LessPermissiveThan(Status::Denied, Status::Requested));
    EXPECT_FALSE(PermissionStatusExtensions::LessPermissiveThan(Status::Requested, Status::Denied));
    EXPECT_TRUE(PermissionStatusExtensions::LessPermissiveThan(Status::Unknown, Status::Denied));
    EXPECT_FALSE(PermissionStatusExtensions::LessPermissiveThan(Status::GrantedAlways, Status::GrantedInUse));
    EXPECT_FALSE(PermissionStatusExtensions::LessPermissiveThan(Status::Denied, Status::Denied));
    // A number the enumeration does not name (outside input) ranks as Unknown, the most restrictive.
    EXPECT_TRUE(PermissionStatusExtensions::LessPermissiveThan(static_cast<Status>(9), Status::Denied));
    EXPECT_EQ(PermissionStatusExtensions::Rank(static_cast<Status>(9)), 0);
}

TEST_F(PermissionTest, GrantedInUseGrantsOnlyTheInUseLocation)
{
    // API 29 is chosen with care. On 28 background location would count as granted whatever its
    // status, and from 31 on precise location would need a grant of its own.
    SetDevice(29, 29);
    for (const auto kind : {L, B, A, P, F})
        NativeBridge.Statuses[kind] = Status::GrantedInUse;
    EXPECT_TRUE(Of(L).Granted());
    EXPECT_FALSE(Of(B).Granted());
    EXPECT_FALSE(Of(A).Granted());
    EXPECT_FALSE(Of(F).Granted());
    EXPECT_TRUE(Of(P).Granted()); // below 31 precise location needs no grant of its own
}

TEST_F(PermissionTest, TheActivityLatchsFirstReadingSetsItAndAnswersFalse)
{
    // NotAsked makes Android report a denial without a rationale, the same picture as a permission
    // denied for good.
    Table->Set(DevicePermissionTable::kActivityRecognition, DevicePermissionTable::State::NotAsked);
    EXPECT_FALSE(LatchSet(DevicePermissions::kActivityLatchKey));

    // Never asked reads as denied without a rationale, which is "always denied" - the latch keeps the first request
    // from the settings page.
    EXPECT_FALSE(Of(A).ShouldRequestManually());
    // The question itself has set the latch, although it answered false.
    EXPECT_TRUE(LatchSet(DevicePermissions::kActivityLatchKey));
    // Nothing on the device has changed since the first call, but the latch is now on, so the same
    // question answers true. Callers therefore can't treat it as a read without effect.
    EXPECT_TRUE(Of(A).ShouldRequestManually());

    // Refused once means that Android would still show the rationale, so the OS can be asked again
    // even with the latch on.
    Table->Set(DevicePermissionTable::kActivityRecognition, DevicePermissionTable::State::Denied);
    EXPECT_FALSE(Of(A).ShouldRequestManually());
    EXPECT_FALSE(LatchSet(DevicePermissions::kLocationLatchKey)) << "the activity latch is its own";
}

TEST_F(PermissionTest, AGrantedPermissionDoesNotReadTheLatch)
{
    // With a granted status the latch is not needed to decide, and leaving it unread matters
    // because a reading would set it. The answer is false here since the device does not deny the
    // permission.
    NativeBridge.Statuses[L] = Status::GrantedAlways;
    Table->Set(DevicePermissionTable::kFineLocation, DevicePermissionTable::State::Granted);
    EXPECT_FALSE(Of(L).ShouldRequestManually());
    EXPECT_FALSE(LatchSet(DevicePermissions::kLocationLatchKey));
}

TEST_F(PermissionTest, TheLocationLatchIsSharedAndResetForgetsIt)
{
    // Avoids the levels of 30 and above, where background location is manual regardless of the
    // latch.
    SetDevice(29, 29);
    SetAlwaysDenied(true);
    // The request to the OS sets the latch itself; ShouldRequestManually() has not been called
    // yet.
    auto answer = Watch(Of(B).RequestFromOs());
    ASSERT_TRUE(answer->Value.has_value());
    EXPECT_TRUE(LatchSet(DevicePermissions::kLocationLatchKey));
    // Asking for background location counts as asking for the in-use one.
    EXPECT_TRUE(Of(L).ShouldRequestManually());

    Manager->LocationLatch().Reset();
    // Has to be checked before the next question, which could set the latch again.
    EXPECT_FALSE(LatchSet(DevicePermissions::kLocationLatchKey));
    EXPECT_FALSE(Of(L).ShouldRequestManually());
}

TEST_F(PermissionTest, RequestFromOsAnswersTheGrantAsReadAfterTheAnswer)
{
    // Separates the status the answer carries from the status read once the answer is in. The
    // second one decides.
    struct Case
    {
        Status Delivered;
        Status ReadAfter;
        bool Granted;
    };
    // In the second case the answer says GrantedAlways but the later read gives GrantedInUse,
    // which is not enough for Activity, so the result is false. In the third case the answer says
    // Denied and the later read GrantedAlways, and the result is true.
    for (const Case& c :
         {Case{Status::GrantedAlways, Status::Denied, false}, Case{Status::GrantedAlways, Status::GrantedInUse, false},
          Case{Status::Denied, Status::GrantedAlways, true}})
    {
        // Holds the answer back, so that the status can change between the request and its
        // completion.
        NativeBridge.HoldRequests = true;
        NativeBridge.Answers[A] = c.Delivered;
        auto answer = Watch(Of(A).RequestFromOs());
        EXPECT_FALSE(answer->Completed());
        NativeBridge.AnswerHeld(c.ReadAfter);
        ASSERT_TRUE(answer->Value.has_value());
        EXPECT_EQ(*answer->Value, c.Granted) << ToString(c.Delivered) << " then " << ToString(c.ReadAfter);
    }
    // One line for each of the three cases in the loop.
    EXPECT_EQ(Log->Count("Calling RequestFromOs for Activity"), 3);
}

TEST_F(PermissionTest, AFailedOsRequestFailsTheRequestWithItsError)
{
    // Fitness always goes to the OS, so this failure comes straight from the bridge without any
    // device setup.
    NativeBridge.FailRequests = true;
    auto answer = Watch(Of(F).Request());
    EXPECT_EQ(answer->Failure, "Permission request already in progress");
    EXPECT_EQ(Log->Count("Permission request failed for Fitness: Permission request already in progress"), 1);
}

TEST_F(PermissionTest, AManualRequestWithoutAManualHandlerFailsWithoutAsking)
{
    // From API 31 on precise location always takes the manual way, so Request() needs the handler
    // that the next line removes.
    SetDevice(31, 30);
    Manager->SetManualPermissionHandler(nullptr);
    auto answer = Watch(Of(P).Request());
    EXPECT_EQ(answer->Failure, "ManualPermissionHandler must be set before using.");
    // The missing handler is an error and not a reason to fall back on the OS or the settings
    // page.
    EXPECT_TRUE(NativeBridge.Requests.empty());
    EXPECT_EQ(DeepLink.SettingsOpened, 0);
}

TEST_F(PermissionTest, TheManualWayAnswersTheGrantAsReadAfterTheSettingsPage)
{
    SetDevice(31, 30);
    // Makes the fake handler carry out the manual request and not merely record the flow, which is
    // why the settings page is opened below.
    Manual.RunManualRequest = true;
    NativeBridge.Statuses[P] = Status::Denied;
    DeepLink.Device = Table.get();
    auto answer = Watch(Of(P).Request());
    ASSERT_TRUE(answer->Value.has_value());
    // The flow ran to its end but the status still reads Denied, so the request succeeds with the
    // value false and does not fail.
    EXPECT_FALSE(*answer->Value);
    EXPECT_EQ(DeepLink.SettingsOpened, 1);
    EXPECT_EQ(Log->Count("Calling manualPermissionHandler.PresentFlow for PreciseLocation"), 1);
}

TEST_F(PermissionTest, PreciseAccessAlreadyThereAnswersTrueAndWarnsOncePerRead)
{
    // Access is already there, so a single read settles the question and the settings page stays
    // closed.
    NativeBridge.PreciseAccess = true;
    auto answer = Watch(Manager->InUseLocationDevicePermission().RequestPreciseLocationAccess());
    EXPECT_EQ(answer->Value, true);
    EXPECT_EQ(DeepLink.SettingsOpened, 0);
    EXPECT_EQ(Log->Count("HasPreciseLocationAccess is deprecated in favor of IPreciseLocationDevicePermission."), 1);

    NativeBridge.PreciseAccess = false;
    auto missing = Watch(Manager->PreciseLocationDevicePermission().RequestPreciseLocationAccess());
    EXPECT_EQ(missing->Value, false);
    EXPECT_EQ(DeepLink.SettingsOpened, 1);
    // The total rises from 1 to 3, so this call read the access twice, which fits one check before
    // the settings page and one after it.
    EXPECT_EQ(Log->Count("HasPreciseLocationAccess is deprecated in favor of IPreciseLocationDevicePermission."), 3);
}

TEST_F(PermissionTest, AnAndroidErrorOfTheAlwaysDeniedCheckBecomesTheRequestsFailure)
{
    // Without the latch the first question would answer false whatever the device says. With it
    // set, the result hangs on the always-denied check that throws below.
    Prefs.SetInt(DevicePermissions::kLocationLatchKey, 1);
    // The throw is bound to the text of one Java call, so it has to match that call exactly,
    // including the permission's name.
    Java.ThrowOn("ContextCompat.checkSelfPermission(activity, \"android.permission.ACCESS_FINE_LOCATION\")",
                 "java.lang.SecurityException", "not allowed");
    auto answer = Watch(Of(L).Request());
    EXPECT_EQ(answer->Failure, "java.lang.SecurityException: not allowed");
    // When the check fails no route is chosen: neither the OS nor the manual handler is asked.
    EXPECT_TRUE(NativeBridge.Requests.empty());
    EXPECT_TRUE(Manual.Flows.empty());
    EXPECT_EQ(Log->Count("Failed check if ACCESS_FINE_LOCATION is always denied: java.lang.SecurityException: not "
                         "allowed"),
              1);

    // The background location's manual request asks the same check first.
    Java.ThrowOn("ContextCompat.checkSelfPermission(activity, \"android.permission.ACCESS_BACKGROUND_LOCATION\")",
                 "java.lang.SecurityException", "not allowed");
    auto manual = Watch(Of(B).ManuallyRequest());
    EXPECT_EQ(manual->Failure, "java.lang.SecurityException: not allowed");
    // The error stops the manual request before it opens the settings page.
    EXPECT_EQ(DeepLink.SettingsOpened, 0);
}

TEST_F(PermissionTest, AnUnreadableApiLevelFailsTheCheckAndReadsAsNotGranted)
{
    // Even the highest status does not help here, because the rule for background location depends
    // on the API level.
    NativeBridge.Statuses[B] = Status::GrantedAlways;
    Java.ThrowOn("Build$VERSION.SDK_INT", "java.lang.RuntimeException", "no build facts");
    // Granted() returns a plain bool and has no place for an error, so an unreadable level counts
    // as not granted. Request() below can report the cause through its failure.
    EXPECT_FALSE(Of(B).Granted());
    auto answer = Watch(Of(B).Request());
    ASSERT_TRUE(answer->Failure.has_value());
    // Looks only for the Java message, so the test does not depend on the text around it.
    EXPECT_NE(answer->Failure->find("no build facts"), std::string::npos);
    EXPECT_TRUE(NativeBridge.Requests.empty());
    EXPECT_TRUE(Log->Contains("Failed to read the Android API level"));
}

TEST_F(PermissionTest, AStateServiceThatCouldNotStartFailsEveryCheck)
{
    // The class has to be gone before the service is constructed, since the constructor looks it
    // up.
    Bridge.UnregisterStaticClass(Services::AndroidPermissionStateService::kContextCompatClass);
    // Construction does not throw. It logs the cause, and later checks return that cause as their
    // error.
    Services::AndroidPermissionStateService state(&Bridge);
    EXPECT_TRUE(Log->Contains("Failed to initialize AndroidPermissionStateService: No class "
                              "androidx.core.content.ContextCompat"));
    const auto denied = state.IsAlwaysDenied("ACCESS_FINE_LOCATION");
    ASSERT_FALSE(denied);
    EXPECT_EQ(denied.Error().Message, "No class androidx.core.content.ContextCompat");

    // A null bridge is accepted by the constructor, and each check then fails in the same way
    // instead of dereferencing it.
    Services::AndroidPermissionStateService noBridge(nullptr);
    EXPECT_FALSE(noBridge.IsAlwaysDenied("ACCESS_FINE_LOCATION"));
}

TEST_F(PermissionTest, AlwaysDeniedIsDeniedWithoutARationale)
{
    Services::AndroidPermissionStateService state(&Bridge);
    struct Case
    {
        DevicePermissionTable::State Device;
        bool AlwaysDenied;
    };
    // NotAsked and DeniedForGood look alike to this check, since Android shows a rationale for
    // neither. Telling them apart is the job of the latch and not of this service.
    for (const Case& c :
         {Case{DevicePermissionTable::State::NotAsked, true}, Case{DevicePermissionTable::State::Denied, false},
          Case{DevicePermissionTable::State::DeniedForGood, true}, Case{DevicePermissionTable::State::Granted, false}})
    {
        Table->Set(DevicePermissionTable::kActivityRecognition, c.Device);
        // An error falls back to the opposite of the expected value, so a failed check can't pass
        // as a correct answer.
        EXPECT_EQ(state.IsAlwaysDenied("ACTIVITY_RECOGNITION").ValueOr(!c.AlwaysDenied), c.AlwaysDenied)
            << static_cast<int>(c.Device);
    }
    // A constant Android's permission list does not have is an Android failure, not an answer.
    EXPECT_FALSE(state.IsAlwaysDenied("NOT_A_PERMISSION"));
}

TEST_F(PermissionTest, TheManagerRegistersItsFivePermissionsAndSharesOneHandler)
{
    // The manager's constructor initializes the deep link, and does so once.
    EXPECT_EQ(DeepLink.Initialized, 1);
    for (const auto kind : {L, B, A, P, F})
    {
        const auto found = BackgroundApiTypeExtensions::LookupInstance(kind);
        ASSERT_TRUE(found) << ToString(kind);
        // Compares addresses: the table must hand out the manager's own objects and not copies of
        // them.
        EXPECT_EQ(*found, &Of(kind));
        EXPECT_EQ((*found)->Permission(), kind);
    }
    const auto handler = Manager->HandlerFactory().Instance();
    ASSERT_TRUE(handler);
    // The handler set in SetUp has been passed on to the shared permission handler.
    EXPECT_EQ((*handler)->ManualPermissionHandler(), &Manual);

    RecordingManualHandler other;
    Manager->SetManualPermissionHandler(&other);
    // Replacing the manual handler changes the existing permission handler in place, so
    // permissions that already use it see the new one.
    EXPECT_EQ(*Manager->HandlerFactory().Instance(), *handler) << "the handler is made once and reused";
    // Puts precise location on the manual way, so that the request shows which manual handler is
    // in use.
    SetDevice(31, 30);
    Watch(Of(P).Request());
    EXPECT_EQ(other.Flows, std::vector<BgPermission>{P});
    EXPECT_TRUE(Manual.Flows.empty());

    Manager->Dispose();
    // A second disposal has no effect: the deep link is still disposed only once.
    Manager->Dispose();
    EXPECT_EQ(DeepLink.Disposed, 1);
    // Disposal also takes the permissions out of the static table, which would otherwise point at
    // objects that die with the manager.
    EXPECT_FALSE(BackgroundApiTypeExtensions::LookupInstance(L));
}

TEST_F(PermissionTest, DisposingAnOlderManagerLeavesALaterManagersTable)
{
    RecordingDeepLink laterLink;
    // Its constructor replaces the entries that the fixture's manager registered.
    PermissionManagerImpl later(NativeBridge, laterLink, Android());
    // The older manager may remove only entries that are still its own. Clearing the whole table
    // here would leave the later manager's permissions unregistered.
    Manager->Dispose();
    const auto found = BackgroundApiTypeExtensions::LookupInstance(L);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, &later.InUseLocationDevicePermission());
}

TEST(PermissionHandlerFactory, TheInstanceExistsOnlyAfterMake)
{
    DevicePermissions::PermissionHandlerFactory factory;
    // Before Make() the result is an error with a message and not a null pointer, so callers have
    // to test it before dereferencing.
    const auto before = factory.Instance();
    ASSERT_FALSE(before);
    EXPECT_EQ(before.Error().Message, "Must call Make() before retrieving instance");
    RecordingManualHandler manual;
    IPermissionHandler& made = factory.Make(&manual);
    // A second Make() returns the same object but still replaces its manual handler, even with
    // null, as the last check shows.
    IPermissionHandler& again = factory.Make(nullptr);
    EXPECT_EQ(&made, &again);
    EXPECT_EQ((*factory.Instance())->ManualPermissionHandler(), nullptr);
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
