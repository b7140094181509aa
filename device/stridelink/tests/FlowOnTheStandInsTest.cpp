// The switch-on flow over the stand-ins as the app has them: the native bridge and dialogs over the stand-in
// tracker library, the permission manager on the tracker's host object, and one device permission table answering
// both the Android bridge and the library. The player grants what the OS asks and turns background location on in
// the settings page; a dialog answer that arrives twice never answers the dialog shown after it.

#include "device/stridelink/tests/FlowOnTheStandIns.h"

#include "engine/DevicePermissionTable.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

using Ruvadi::Engine::DevicePermissionTable;

TEST_F(FlowOnTheStandIns, ThePlayerGrantsTheOsAndTheSettingsPageAndTheServicesGoOn)
{
    Device().SetSettingsPageChange(DevicePermissionTable::kBackgroundLocation, true);
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    RunUntil(*enabled);

    ASSERT_TRUE(enabled->Value.has_value()) << enabled->Failure.value_or("no outcome");
    EXPECT_TRUE(*enabled->Value);
    EXPECT_EQ(Device().Requests(), (std::vector<std::string>{DevicePermissionTable::kFineLocation,
                                                             DevicePermissionTable::kActivityRecognition}));
    EXPECT_EQ(Device().SettingsPageOpenings(), 1) << "background location goes the manual way on 30 with target 30";
    EXPECT_EQ(Fake.CallCount("BGShowInitialDialog"), 1);
    EXPECT_EQ(Fake.CallCount("BGShowManualPermissionDialog"), 1);
    EXPECT_EQ(Fake.CallCount("BGShowFinalDialog"), 1);
    EXPECT_EQ(Manager->EnabledServices(), kFitnessAndAwareness);
    EXPECT_EQ(Manager->UsableServices(), kFitnessAndAwareness);
}

TEST_F(FlowOnTheStandIns, ARepeatedInitialAnswerDoesNotAnswerTheManualDialogShownAfterIt)
{
    Device().Set(DevicePermissionTable::kFineLocation, DevicePermissionTable::State::Granted);
    auto initial = Fake.DefaultAnswer();
    initial.delivery = Native::kStrideLinkDeliverManual;
    initial.value = static_cast<std::int64_t>(DialogResult::Ok);
    initial.secondAnswer = 1;
    Fake.SetAnswer(Native::kStrideLinkAnswerInitialDialog, &initial);
    auto manual = Fake.DefaultAnswer();
    manual.delivery = Native::kStrideLinkDeliverManual;
    manual.value = static_cast<std::int64_t>(DialogResult::Canceled);
    Fake.SetAnswer(Native::kStrideLinkAnswerManualDialog, &manual);

    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    RunUntil(*enabled);

    ASSERT_TRUE(enabled->Value.has_value()) << enabled->Failure.value_or("no outcome");
    EXPECT_FALSE(*enabled->Value) << "background location stayed off: its dialog was canceled";
    EXPECT_EQ(Device().SettingsPageOpenings(), 0) << "the repeated Ok of the initial dialog was not taken";
    EXPECT_EQ(Log->Count("NativePermissionsDialogService Bad usage of callback: promise NOT NULL in progress True"), 1);
    EXPECT_EQ(Fake.CallCount("BGShowFinalDialog"), 1);
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

TEST_F(FlowOnTheStandIns, DisposingAfterTheHostObjectWentTouchesNoneOfItsComponents)
{
    // The provider destroys the host object first, then disposes the configuration and the permission manager,
    // whose dialog and deep-link components went with it.
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    StrideLinkHost::Dispose(*Runtime);
    Frame();
    Factory->Dispose();
    Provider->Dispose();
    EXPECT_FALSE(BackgroundApiTypeExtensions::LookupInstance(BgPermission::Location));
    Fake.DeliverPending();
    Frame();
    EXPECT_FALSE(enabled->Value.has_value()) << "the initial dialog's late answer reaches no flow";
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
