// The device permission table: Android's rules for the system dialog (rationale after a first refusal, denied for
// good after a second, no dialog for a permission denied for good or for background location without a foreground
// grant), the settings page, the states kept across runs in a file (a damaged file set aside), and the Android
// bridge's permission calls answered from the table.

#include "engine/DevicePermissionTable.h"

#include "engine/AndroidBridge.h"
#include "engine/FakeStrideLinkJava.h"
#include "engine/FileStore.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using State = DevicePermissionTable::State;
using Answer = DevicePermissionTable::Answer;
constexpr const char* kFine = DevicePermissionTable::kFineLocation;
constexpr const char* kBackground = DevicePermissionTable::kBackgroundLocation;
constexpr const char* kActivity = DevicePermissionTable::kActivityRecognition;

TEST(DevicePermissionTable, AFreshPermissionReadsDeniedWithoutARationale)
{
    DevicePermissionTable table;
    EXPECT_EQ(table.StateOf(kActivity), State::NotAsked);
    // A permission never asked for reads as denied here, just like a refused one; only StateOf
    // tells the two apart.
    EXPECT_EQ(table.CheckSelfPermission(kActivity), DevicePermissionTable::kPermissionDenied);
    EXPECT_FALSE(table.ShouldShowRequestPermissionRationale(kActivity));
    EXPECT_EQ(table.ApiLevel(), 30);
    EXPECT_EQ(table.TargetSdkVersion(), 30);
}

TEST(DevicePermissionTable, TheSystemDialogFollowsThePlayersAnswers)
{
    // One row of the dialog's rules: the state before, the scripted answer, the state expected
    // after, and whether a dialog is expected to be recorded in Requests().
    struct Case
    {
        State Before;
        Answer Given;
        State After;
        bool DialogShown;
    };
    // The third row is the second refusal, which turns Denied into DeniedForGood, while dismissing
    // the dialog leaves Denied as it was. In the last two rows no dialog appears, so the scripted
    // answer has no effect: DeniedForGood stays even though the answer is Grant.
    for (const Case& c : {Case{State::NotAsked, Answer::Grant, State::Granted, true},
                          Case{State::NotAsked, Answer::Deny, State::Denied, true},
                          Case{State::Denied, Answer::Deny, State::DeniedForGood, true},
                          Case{State::NotAsked, Answer::DenyForGood, State::DeniedForGood, true},
                          Case{State::Denied, Answer::Dismiss, State::Denied, true},
                          Case{State::DeniedForGood, Answer::Grant, State::DeniedForGood, false},
                          Case{State::Granted, Answer::Deny, State::Granted, false}})
    {
        // A new table for each row keeps Requests() down to that row's own dialog, so its size can
        // only be 0 or 1.
        DevicePermissionTable table;
        table.Set(kActivity, c.Before);
        table.SetAnswer(kActivity, c.Given);
        EXPECT_EQ(table.Request(kActivity), c.After) << static_cast<int>(c.Before) << " " << static_cast<int>(c.Given);
        EXPECT_EQ(table.Requests().size(), c.DialogShown ? 1u : 0u);
    }
}

TEST(DevicePermissionTable, ARefusedOnceShowsTheRationaleUntilGrantedOrDeniedForGood)
{
    DevicePermissionTable table;
    // One scripted answer serves both requests below: the first moves NotAsked to Denied, where
    // the rationale is due, and the second moves Denied to DeniedForGood, where it no longer is.
    table.SetAnswer(kActivity, Answer::Deny);
    table.Request(kActivity);
    EXPECT_TRUE(table.ShouldShowRequestPermissionRationale(kActivity));
    table.Request(kActivity);
    EXPECT_FALSE(table.ShouldShowRequestPermissionRationale(kActivity));
    EXPECT_EQ(table.CheckSelfPermission(kActivity), DevicePermissionTable::kPermissionDenied);
}

TEST(DevicePermissionTable, BackgroundLocationIsAskedOnlyAfterAForegroundGrant)
{
    DevicePermissionTable table;
    // Without a foreground grant the request returns with the state still NotAsked and records no
    // dialog, so a later request can still succeed.
    EXPECT_EQ(table.Request(kBackground), State::NotAsked);
    EXPECT_TRUE(table.Requests().empty());
    // No answer was scripted, and the request is granted; the tests that need a refusal have to
    // call SetAnswer first.
    table.Request(kFine);
    EXPECT_EQ(table.StateOf(DevicePermissionTable::kCoarseLocation), State::Granted) << "the coarse grant comes with";
    EXPECT_EQ(table.Request(kBackground), State::Granted);
    // The coarse grant came along with the fine one, so it has no entry of its own; the early
    // background request left none either.
    EXPECT_EQ(table.Requests(), (std::vector<std::string>{kFine, kBackground}));
}

TEST(DevicePermissionTable, TheSettingsPageAppliesItsChangesOnce)
{
    DevicePermissionTable table;
    table.Set(kBackground, State::DeniedForGood);
    table.Set(kActivity, State::Granted);
    // These changes only wait here; the states stay as set above until OpenSettingsPage() applies
    // them.
    table.SetSettingsPageChange(kBackground, true);
    table.SetSettingsPageChange(kActivity, false);
    table.OpenSettingsPage();
    EXPECT_EQ(table.StateOf(kBackground), State::Granted);
    // Switching a permission off on the page gives Denied, not DeniedForGood, so the app may ask
    // again.
    EXPECT_EQ(table.StateOf(kActivity), State::Denied);
    // Setting Denied by hand exposes a change that was applied twice: had the first opening's
    // grant been kept, the second opening would turn this back to Granted. The opening itself is
    // still counted.
    table.Set(kBackground, State::Denied);
    table.OpenSettingsPage();
    EXPECT_EQ(table.StateOf(kBackground), State::Denied);
    EXPECT_EQ(table.SettingsPageOpenings(), 2);
}

TEST(DevicePermissionTable, TheStatesAreKeptAcrossRunsInTheirFile)
{
    Testing::ScratchFolder folder("device-permissions");
    const auto file = folder.Path() / "device-permissions.txt";
    {
        DevicePermissionTable first;
        EXPECT_TRUE(first.KeepIn(file));
        first.Request(kFine);
        first.Set(kActivity, State::DeniedForGood);
    }
    DevicePermissionTable second;
    EXPECT_TRUE(second.KeepIn(file));
    EXPECT_EQ(second.StateOf(kFine), State::Granted);
    EXPECT_EQ(second.StateOf(kActivity), State::DeniedForGood);
    EXPECT_TRUE(second.Requests().empty()) << "the dialogs were the first run's";
}

TEST(DevicePermissionTable, ADamagedFileIsSetAsideAndReadsAsNothingAsked)
{
    Testing::ScratchFolder folder("device-permissions-damaged");
    const auto file = folder.Path() / "device-permissions.txt";
    // Each text breaks one rule of the format: the header line, a state number the table accepts,
    // nothing after the number, the number being present, and a well-formed permission name.
    for (const std::string& damaged :
         {std::string("not the header\n"), std::string("ruvadi-device-permissions 1\nandroid.permission.X 9\n"),
          std::string("ruvadi-device-permissions 1\nandroid.permission.X 1 extra\n"),
          std::string("ruvadi-device-permissions 1\nandroid.permission.X\n"),
          // A name whose bytes were flipped: no permission of the device, however well the line parses.
          std::string("ruvadi-device-permissions 1\nandroid.perm\x96\x9a\x8dsion.X 1\n")})
    {
        // Written anew in each round, because the end of the previous round left a valid file at
        // this path.
        ASSERT_TRUE(FileStore::Write(file, damaged).Ok());
        DevicePermissionTable table;
        EXPECT_FALSE(table.KeepIn(file)) << damaged;
        // A damaged file is rejected as a whole, so no entry from it may show up in the table.
        EXPECT_EQ(table.StateOf("android.permission.X"), State::NotAsked);
        EXPECT_FALSE(std::filesystem::exists(file)) << "set aside";
        // KeepIn returned false, yet the table goes on keeping its states at this path: this
        // change creates a new file, which the next table reads without complaint.
        table.Set(kFine, State::Granted);
        DevicePermissionTable again;
        EXPECT_TRUE(again.KeepIn(file));
        EXPECT_EQ(again.StateOf(kFine), State::Granted);
    }
}

// Joins a permission table, a bridge and the fake Java side. The members are built in the order
// declared, and m_java takes both others in its initializer, so it must stay last.
class DevicePermissionJava : public testing::Test
{
protected:
    std::shared_ptr<IAndroidJavaClass> Class(const char* name) { return m_bridge.FindClass(name); }
    // Fetches the activity through the bridge's static field, the way the app's code reaches it.
    // std::get throws if the field holds another type than an object.
    std::shared_ptr<IAndroidJavaObject> Activity()
    {
        const auto value = Class(AndroidBridge::kPlayerClass)->GetStatic("currentActivity");
        return std::get<std::shared_ptr<IAndroidJavaObject>>(*value);
    }

    std::shared_ptr<DevicePermissionTable> m_table =
        std::make_shared<DevicePermissionTable>(DevicePermissionTable::Device{.ApiLevel = 31, .TargetSdkVersion = 29});
    AndroidBridge m_bridge;
    // The options carry zeros for both API numbers, but the bridge reports 31 for SDK_INT: with a
    // table given, the table's device facts are the ones that count.
    FakeStrideLinkJava m_java{m_bridge,
                              {.LibraryFolder = {}, .ApiLevel = 0, .TargetSdkVersion = 0, .Permissions = m_table}};
};

TEST_F(DevicePermissionJava, TheBridgesPermissionCallsAnswerFromTheTable)
{
    EXPECT_EQ(m_bridge.GetStaticInt("android.os.Build$VERSION", "SDK_INT"), 31);
    const auto manifest = Class(FakeStrideLinkJava::kManifestPermissionClass);
    const auto name = manifest->GetStatic("ACCESS_BACKGROUND_LOCATION");
    ASSERT_TRUE(name);
    EXPECT_EQ(std::get<std::string>(*name), kBackground);
    EXPECT_FALSE(manifest->GetStatic("CAMERA")) << "only the permissions the table knows";
    EXPECT_EQ(m_bridge.GetStaticInt(FakeStrideLinkJava::kPackageManagerClass, "PERMISSION_DENIED"), -1);
    EXPECT_EQ(m_bridge.GetStaticInt(FakeStrideLinkJava::kPackageManagerClass, "PERMISSION_GRANTED"), 0);

    const auto compat = Class(FakeStrideLinkJava::kContextCompatClass);
    // Both helpers go through the bridge again on every call, so they pick up a state that was
    // changed directly in m_table in between.
    const auto check = [&]
    {
        return std::get<std::int32_t>(
            *compat->CallStatic("checkSelfPermission", {Activity(), std::string(kBackground)}));
    };
    const auto rationale = [&]
    {
        return std::get<bool>(
            *Activity()->CallForResult("shouldShowRequestPermissionRationale", {std::string(kBackground)}));
    };
    // NotAsked gives -1 with no rationale, Denied gives a rationale, and Granted gives 0; these
    // are the two constants read above.
    EXPECT_EQ(check(), -1);
    EXPECT_FALSE(rationale());
    m_table->Set(kBackground, State::Denied);
    EXPECT_TRUE(rationale());
    m_table->Set(kBackground, State::Granted);
    EXPECT_EQ(check(), 0);

    // The facts are looked up when asked for, not copied when the fake is built: SDK_INT changes
    // from 31 to 28 on the same bridge.
    m_table->SetDeviceFacts({.ApiLevel = 28, .TargetSdkVersion = 28});
    EXPECT_EQ(m_bridge.GetStaticInt("android.os.Build$VERSION", "SDK_INT"), 28);
    // The fake shares the very table it was given, which is why changes through m_table reach the
    // bridge.
    EXPECT_EQ(&m_java.Permissions(), m_table.get());
}

TEST_F(DevicePermissionJava, ProgressNotificationTextsAreKeptAndAScriptedCallThrows)
{
    const auto service = Class(FakeStrideLinkJava::kSensorListenerServiceClass);
    const auto context = Activity()->CallForResult("getApplicationContext", {});
    ASSERT_TRUE(context);
    const std::vector<std::string> texts{"Tracking", "Paused"};
    EXPECT_TRUE(service->CallStatic("setProgressNotificationMessages", {texts, *context}));
    // The outer vector has one entry for each call, the inner one the texts of that call.
    EXPECT_EQ(m_java.ProgressNotificationMessages(), std::vector<std::vector<std::string>>{texts});
    // The call log holds the number of texts, not their wording; the application context appears
    // in it as the activity.
    EXPECT_EQ(m_java.Calls().back(), "SensorListenerService.setProgressNotificationMessages(2 texts, activity)");

    // The call to fail is named by its log text, quoted argument included, so the string must
    // match the form the fake uses for its calls. The Java exception reaches C++ as
    // AndroidJavaException.
    m_java.ThrowOn("Activity.shouldShowRequestPermissionRationale(\"android.permission.ACTIVITY_RECOGNITION\")",
                   "java.lang.IllegalStateException", "no activity");
    EXPECT_THROW(Activity()->CallForResult("shouldShowRequestPermissionRationale", {std::string(kActivity)}),
                 AndroidJavaException);
}

} // namespace
} // namespace Ruvadi::Engine
