// The stand-in tracker library over a device permission table: its statuses follow the device's Android
// permissions by API level, a request asks the device's system dialog when its answer is delivered and answers the
// status it leaves, a pending request reads Requested, the settings entry point opens the device's settings page,
// and without a device the fake's own table answers again.

#include "engine/DevicePermissionTable.h"
#include "plugin/stridelink/DevicePermissionsSource.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"
#include "plugin/stridelink/StrideLinkNative.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>
#include <vector>

namespace Corvane::Platform::StrideLink::Native
{
namespace
{

using Ruvadi::Engine::DevicePermissionTable;
using State = DevicePermissionTable::State;

// A native callback is a bare function pointer with no context argument, so what it receives has
// to go to static storage. No lock guards the vector: the fixture scripts permission answers for
// manual delivery and one test pushes an inline one, and both run on the test's own thread. A
// worker delivery would need a locked store.
std::vector<std::uint64_t>& Answers()
{
    static std::vector<std::uint64_t> answers;
    return answers;
}

void OnPermission(std::uint64_t status)
{
    Answers().push_back(status);
}

// The library stays loaded after a test and keeps its state, so each test begins and ends with
// Reset.
class StandInOverADevice : public testing::Test
{
protected:
    void SetUp() override
    {
        m_library = dlopen(RUVADI_STRIDELINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
        auto get = reinterpret_cast<GetStrideLinkFakeControlFn>(dlsym(m_library, kGetStrideLinkFakeControlName));
        ASSERT_EQ(get(&m_fake), kApiSuccess);
        m_fake.Reset();
        Answers().clear();
        // The default answer keeps kStrideLinkOwnValue and only its delivery changes. With that
        // value a request asks the device table, and manual delivery lets a test look at the state
        // between the request and its answer. Both this script and the installed device come after
        // Reset, which would clear them.
        auto answer = m_fake.DefaultAnswer();
        answer.delivery = kStrideLinkDeliverManual;
        m_fake.SetAnswer(kStrideLinkAnswerPermission, &answer);
        InstallDevicePermissions(m_fake, m_table);
    }
    // Runs while m_table still exists, so the fake lets go of the device callbacks before the
    // table behind them is destroyed.
    void TearDown() override { m_fake.Reset(); }

    // Nothing checks Fn against the name: a mismatched pair compiles and then calls through the
    // wrong signature.
    template <typename Fn> Fn Entry(const char* name) { return reinterpret_cast<Fn>(dlsym(m_library, name)); }
    std::uint64_t StatusOf(std::uint64_t permission)
    {
        return Entry<BGPermissionStatusFn>("BGPermissionStatus")(permission);
    }
    // Returns only the code of the start. The status reaches Answers() once the held answer is
    // delivered.
    std::int32_t Request(std::uint64_t permission)
    {
        return Entry<BGRequestPermissionFn>("BGRequestPermission")(permission, &OnPermission);
    }

    void* m_library = nullptr;
    StrideLinkFakeControl m_fake{};
    DevicePermissionTable m_table;
};

TEST_F(StandInOverADevice, StatusesFollowTheDevicesAndroidPermissions)
{
    // One row is an API level, the permissions set on the device, the tracker permission asked
    // about and the status it must read.
    struct Case
    {
        std::int32_t Api;
        std::vector<std::pair<const char*, State>> Device;
        std::uint64_t Permission;
        std::uint64_t Status;
    };
    // Fine location alone shows the effect of the level: at API 30 BackgroundLocation reads
    // GrantedInUse until background location is granted too, while at 28 the same grant already
    // reads GrantedAlways. Activity with nothing set is GrantedAlways at 28. With only coarse
    // location at 31, Location is granted but PreciseLocation reads Denied.
    const std::vector<Case> cases{
        {30, {}, kPermissionLocation, kStatusUnknown},
        {30, {{DevicePermissionTable::kFineLocation, State::Denied}}, kPermissionLocation, kStatusDenied},
        {30, {{DevicePermissionTable::kFineLocation, State::Granted}}, kPermissionLocation, kStatusGrantedInUse},
        {30,
         {{DevicePermissionTable::kFineLocation, State::Granted}},
         kPermissionBackgroundLocation,
         kStatusGrantedInUse},
        {30,
         {{DevicePermissionTable::kFineLocation, State::Granted},
          {DevicePermissionTable::kBackgroundLocation, State::Granted}},
         kPermissionBackgroundLocation,
         kStatusGrantedAlways},
        {28,
         {{DevicePermissionTable::kFineLocation, State::Granted}},
         kPermissionBackgroundLocation,
         kStatusGrantedAlways},
        {31, {{DevicePermissionTable::kCoarseLocation, State::Granted}}, kPermissionPreciseLocation, kStatusDenied},
        {31, {{DevicePermissionTable::kCoarseLocation, State::Granted}}, kPermissionLocation, kStatusGrantedInUse},
        {28, {}, kPermissionActivity, kStatusGrantedAlways},
        {29, {{DevicePermissionTable::kActivityRecognition, State::DeniedForGood}}, kPermissionActivity, kStatusDenied},
        {30, {{DevicePermissionTable::kFitnessData, State::Granted}}, kPermissionFitness, kStatusGrantedAlways},
    };
    for (const Case& c : cases)
    {
        // A fresh table for each row, so grants of one row cannot leak into the next.
        DevicePermissionTable table({.ApiLevel = c.Api, .TargetSdkVersion = 30});
        for (const auto& [name, state] : c.Device)
            table.Set(name, state);
        InstallDevicePermissions(m_fake, table);
        EXPECT_EQ(StatusOf(c.Permission), c.Status) << "API " << c.Api << " permission " << c.Permission;
        // Detaches the row's table before it goes out of scope at the end of the iteration.
        m_fake.SetDevicePermissions(nullptr);
    }
}

TEST_F(StandInOverADevice, ARequestAsksTheDeviceWhenItsAnswerIsDelivered)
{
    // Scripts the player's refusal in the device table, not in the fake, so a Denied answer below
    // can only have come through the device.
    m_table.SetAnswer(DevicePermissionTable::kActivityRecognition, DevicePermissionTable::Answer::Deny);
    ASSERT_EQ(Request(kPermissionActivity), kApiSuccess);
    // Requested comes from the fake's pending request; the device still has nothing to report, as
    // the empty request list on the next line shows.
    EXPECT_EQ(StatusOf(kPermissionActivity), kStatusRequested);
    EXPECT_TRUE(m_table.Requests().empty()) << "the player has not answered yet";

    EXPECT_EQ(m_fake.DeliverPending(), 1);
    EXPECT_EQ(Answers(), std::vector<std::uint64_t>{kStatusDenied});
    EXPECT_EQ(m_table.StateOf(DevicePermissionTable::kActivityRecognition), State::Denied);
    EXPECT_EQ(StatusOf(kPermissionActivity), kStatusDenied);

    // No refusal is scripted for the location names, so these requests end granted. The order
    // matters: fine location alone gives GrantedInUse, and adding background location raises the
    // answer to GrantedAlways.
    ASSERT_EQ(Request(kPermissionLocation), kApiSuccess);
    m_fake.DeliverPending();
    EXPECT_EQ(Answers().back(), kStatusGrantedInUse);
    ASSERT_EQ(Request(kPermissionBackgroundLocation), kApiSuccess);
    m_fake.DeliverPending();
    EXPECT_EQ(Answers().back(), kStatusGrantedAlways);
    // One system dialog per request, in order; the Location request shows up as fine location.
    EXPECT_EQ(m_table.Requests(), (std::vector<std::string>{DevicePermissionTable::kActivityRecognition,
                                                            DevicePermissionTable::kFineLocation,
                                                            DevicePermissionTable::kBackgroundLocation}));
    // No status was set in the fake and no location access scripted, so both values are derived
    // from the device's grants.
    EXPECT_EQ(Entry<BGIsLocationDataAvailableInBackgroundFn>("BGIsLocationDataAvailableInBackground")(), 1);
    EXPECT_EQ(Entry<BGHasPreciseLocationAccessFn>("BGHasPreciseLocationAccess")(), 1);
}

TEST_F(StandInOverADevice, AScriptedValueStillWinsOverTheDevice)
{
    // A pushed answer goes ahead of the fixture's manual one. Its explicit value replaces
    // kStrideLinkOwnValue, which is why the device's dialog is never asked, and inline delivery
    // puts the answer in Answers() before Request returns.
    auto scripted = m_fake.DefaultAnswer();
    scripted.delivery = kStrideLinkDeliverInline;
    scripted.value = kStatusDenied;
    m_fake.PushAnswer(kStrideLinkAnswerPermission, &scripted);
    ASSERT_EQ(Request(kPermissionFitness), kApiSuccess);
    EXPECT_EQ(Answers(), std::vector<std::uint64_t>{kStatusDenied});
    EXPECT_TRUE(m_table.Requests().empty());
}

TEST_F(StandInOverADevice, TheSettingsEntryPointOpensTheDevicesSettingsPage)
{
    m_table.Set(DevicePermissionTable::kFineLocation, State::Granted);
    m_table.Set(DevicePermissionTable::kBackgroundLocation, State::DeniedForGood);
    m_table.SetSettingsPageChange(DevicePermissionTable::kBackgroundLocation, true);
    // The change prepared for the settings page has no effect until the page is opened: background
    // location is still refused here, so only the foreground grant counts.
    EXPECT_EQ(StatusOf(kPermissionBackgroundLocation), kStatusGrantedInUse);
    EXPECT_EQ(Entry<std::int32_t (*)()>("BGAndroidDeepLinkToSettings")(), kApiSuccess);
    EXPECT_EQ(m_table.SettingsPageOpenings(), 1);
    EXPECT_EQ(StatusOf(kPermissionBackgroundLocation), kStatusGrantedAlways);
}

TEST_F(StandInOverADevice, WithoutADeviceTheFakesOwnTableAnswersAgain)
{
    m_table.Set(DevicePermissionTable::kFitnessData, State::Granted);
    EXPECT_EQ(StatusOf(kPermissionFitness), kStatusGrantedAlways);
    m_fake.SetDevicePermissions(nullptr);
    // The device's grant was never copied into the fake's own table, which still holds its
    // default.
    EXPECT_EQ(StatusOf(kPermissionFitness), kStatusUnknown);
    InstallDevicePermissions(m_fake, m_table);
    m_fake.Reset();
    EXPECT_EQ(StatusOf(kPermissionFitness), kStatusUnknown) << "Reset forgets the device";
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Native
