/*
 * Checks that the device and map view managers are thin fronts over the plug-in: reads and view
 * changes go straight through, and failures come back as default values with a log line. Location
 * fixes are the exception, as they are pushed by the fake and reach listeners through the main
 * queue on a Frame. The tests set the fake's state, call a manager, then compare the result or the
 * fake's call log.
 */
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMapViewManager.h"
#include "platform/mirrin/tests/PluginFixture.h"

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
class DeviceAndViewsTest : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Plugin = &Start();
    }
    IMirrinPlugin* Plugin = nullptr;
};

TEST_F(DeviceAndViewsTest, FixWithoutListenersIsDroppedAndLaterFixesArriveInOrder)
{
    const Native::LocationData early{1, 1, 0, 5, 1, 3, 1};
    Fake.PushLocation(&early);
    // Delivers the fix before a listener exists. It must be dropped, not kept for the listener
    // added next.
    Fake.DeliverPending();
    std::vector<double> latitudes;
    Plugin->DeviceManager().AddLocationUpdate([&](const Location& fix) { latitudes.push_back(fix.LatitudeDeg); });
    Frame();
    EXPECT_TRUE(latitudes.empty());
    for (int i = 0; i < 3; ++i)
    {
        // The sixth value is the provider status; 5 is PermissionDenied, which is logged as well
        // as delivered.
        const Native::LocationData fix{10.0 + i, 2, 0, 5, double(i), 5, 0};
        Fake.PushLocation(&fix);
    }
    Frame();
    EXPECT_EQ(latitudes, (std::vector<double>{10, 11, 12}));
    EXPECT_TRUE(Logged("PermissionDenied"));
}

TEST_F(DeviceAndViewsTest, ReadsAskThePluginEveryTime)
{
    const Native::LocationData here{48.85, 2.35, 30, 4, 99, 3, 1};
    const Native::CompassHeadingData heading{90, 98};
    Fake.SetCurrentLocation(&here);
    Fake.SetCurrentHeading(&heading);
    Fake.SetDeviceText(2, "Europe/Paris");
    auto& device = Plugin->DeviceManager();
    EXPECT_EQ(device.CurrentLocation().LatitudeDeg, 48.85);
    EXPECT_EQ(device.CurrentLocation().ProviderStatus, ProviderStatus::Running);
    EXPECT_EQ(device.CurrentHeading().HeadingDeg, 90);
    EXPECT_EQ(device.Timezone(), "Europe/Paris");
    EXPECT_EQ(device.CountryCode(), "");
    // The repeated read is deliberate: the loop below must count two native calls, so a cached
    // answer, even an empty one, would fail.
    EXPECT_EQ(device.CountryCode(), "");
    const auto log = CallLog();
    std::size_t reads = 0;
    for (auto at = log.find("KestroPluginGetDevice0"); at != std::string::npos;
         at = log.find("KestroPluginGetDevice0", at + 1))
        ++reads;
    EXPECT_EQ(reads, 2u);
}

TEST_F(DeviceAndViewsTest, FailingReadsGiveTheDefaults)
{
    // 25 selects the current location and 22 adding a view, as the logged labels show.
    Fake.ForceError(25, Native::kApiNotSupported);
    Fake.ForceError(22, Native::kApiInternalError);
    const auto location = Plugin->DeviceManager().CurrentLocation();
    EXPECT_EQ(location.LatitudeDeg, 0);
    EXPECT_TRUE(Logged("Plugin API LocationBindings.GetCurrentLocation failed with NotSupported"));
    EXPECT_EQ(Plugin->MapViewManager().AddView(ViewPoint{1, 2, 3, 4}), 0);
    EXPECT_TRUE(Logged("Plugin API MapBindings.AddView failed with InternalError"));
}

TEST_F(DeviceAndViewsTest, ViewsRoundTripThroughThePlugin)
{
    auto& views = Plugin->MapViewManager();
    const ViewPoint main{2.35, 48.85, 500, 200};
    views.SetView(views.MainViewId(), main);
    // Setting an unchanged view must still reach the plug-in; the log check at the end looks for
    // two calls in a row.
    views.SetView(views.MainViewId(), main);
    const auto id = views.AddView(ViewPoint{1, 2, 3, 4});
    EXPECT_NE(id, views.InvalidViewId());
    // The main view counts too, so one added view makes two.
    EXPECT_EQ(views.NumViews(), 2);
    EXPECT_TRUE(views.GetView(0).IsEqual(main));
    views.RemoveView(id);
    EXPECT_EQ(views.NumViews(), 1);
    EXPECT_GT(views.MaxViews(), 0);
    const auto log = CallLog();
    EXPECT_NE(log.find("KestroMapSetView 0\nKestroMapSetView 0"), std::string::npos);
}

// The fake's servers read the views the client set from the stand-in's table, whatever the client's slots answer.
TEST_F(DeviceAndViewsTest, TheServersSideReadsTheViewTableTheClientSet)
{
    Native::ViewPointData read{};
    // Before the client sets a view the table has nothing to give, and ReadView answers 0.
    EXPECT_EQ(Fake.ReadView(0, &read), 0);
    auto& views = Plugin->MapViewManager();
    views.SetView(views.MainViewId(), ViewPoint{-0.1278, 51.5074, 886, 500});
    Fake.ForceError(27, 2); // the client's GetView
    ASSERT_EQ(Fake.ReadView(0, &read), 1);
    EXPECT_TRUE(IsEqual(read, ViewPoint{-0.1278, 51.5074, 886, 500}.Data()));
    // A null target and an unknown view id are both answered with 0 instead of a crash.
    EXPECT_EQ(Fake.ReadView(0, nullptr), 0);
    EXPECT_EQ(Fake.ReadView(7, &read), 0);
    // Code 0 lifts the forced failure.
    Fake.ForceError(27, 0);
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
