#pragma once
// One device's Android runtime permissions, as the desktop stand-ins answer them: the API level and the app's
// target SDK, each permission's state by its Android name ("android.permission.ACCESS_FINE_LOCATION"), what the
// player answers when the system's request dialog asks, and what the player switches on the app's settings page.
// Everything that stands in for Android reads this one table - the bridge's permission calls (FakeStrideLinkJava:
// ContextCompat.checkSelfPermission, Activity.shouldShowRequestPermissionRationale, the API level and target SDK)
// and the stand-in tracker library's statuses and request answers (wired by the app and tests) - so the Java side
// and the native side never disagree. Set by tests and the app. Any thread: the table is locked.
//
//     auto table = std::make_shared<DevicePermissionTable>(DevicePermissionTable::Device{.ApiLevel = 30});
//     table->SetAnswer(DevicePermissionTable::kBackgroundLocation, DevicePermissionTable::Answer::Deny);
//     table->SetSettingsPageChange(DevicePermissionTable::kBackgroundLocation, true);
//     table->Request(DevicePermissionTable::kFineLocation);   // the system's dialog: the player grants it
//
// Android's rules kept here: a permission never asked reads as denied without a rationale; a first refusal shows
// the rationale from then on; a refusal of a permission that already showed its rationale (or a "don't ask again")
// denies it for good, and the system then shows no dialog for it at all - only the settings page changes it. The
// background location permission is asked only once a foreground location permission is granted. Granting the fine
// location permission grants the coarse one with it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class DevicePermissionTable
{
public:
    // The Android names of the permissions the stand-ins know. The fitness data permission stands for the health
    // data grant the tracker's fitness service asks for.
    static constexpr const char* kFineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* kBackgroundLocation = "android.permission.ACCESS_BACKGROUND_LOCATION";
    static constexpr const char* kActivityRecognition = "android.permission.ACTIVITY_RECOGNITION";
    static constexpr const char* kFitnessData = "android.permission.health.READ_STEPS";

    // The values of android.content.pm.PackageManager.
    static constexpr std::int32_t kPermissionGranted = 0;
    static constexpr std::int32_t kPermissionDenied = -1;

    // The Android API levels whose rules differ: background location (29), its settings-page-only grant with
    // target SDK 30 (30), precise against approximate location (31).
    static constexpr std::int32_t kApiBackgroundLocation = 29;
    static constexpr std::int32_t kApiSettingsOnlyBackground = 30;
    static constexpr std::int32_t kApiApproximateLocation = 31;

    enum class State
    {
        NotAsked = 0, // denied, no rationale
        Granted = 1,
        Denied = 2,        // refused once: the rationale shows
        DeniedForGood = 3, // no dialog any more; only the settings page changes it
    };

    // What the player answers the system's request dialog.
    enum class Answer
    {
        Grant = 0,
        Deny = 1,        // a first refusal; a second one denies for good
        DenyForGood = 2, // "don't ask again"
        Dismiss = 3,     // the dialog is closed without an answer: nothing changes
    };

    struct Device
    {
        std::int32_t ApiLevel = 30;
        std::int32_t TargetSdkVersion = 30;
    };

    DevicePermissionTable() = default;
    explicit DevicePermissionTable(Device device) : m_device(device) {}
    DevicePermissionTable(const DevicePermissionTable&) = delete;
    DevicePermissionTable& operator=(const DevicePermissionTable&) = delete;

    [[nodiscard]] Device DeviceFacts() const;
    void SetDeviceFacts(Device device);
    [[nodiscard]] std::int32_t ApiLevel() const { return DeviceFacts().ApiLevel; }
    [[nodiscard]] std::int32_t TargetSdkVersion() const { return DeviceFacts().TargetSdkVersion; }

    // The state as it is now (NotAsked for a name never set). Set changes it as the device's own state would be
    // found, asking nothing.
    [[nodiscard]] State StateOf(std::string_view permission) const;
    void Set(std::string_view permission, State state);
    // What the player answers every later system dialog for the permission (Grant until set).
    void SetAnswer(std::string_view permission, Answer answer);
    // What the player does the next time the app's settings page opens: grant the permission, or switch it off
    // (a switched-off permission reads as refused once).
    void SetSettingsPageChange(std::string_view permission, bool granted);

    // ContextCompat.checkSelfPermission: kPermissionGranted or kPermissionDenied.
    [[nodiscard]] std::int32_t CheckSelfPermission(std::string_view permission) const;
    // Activity.shouldShowRequestPermissionRationale: true after a first refusal, until granted or denied for good.
    [[nodiscard]] bool ShouldShowRequestPermissionRationale(std::string_view permission) const;

    // The system's request dialog for one permission, answered by the player as set; returns the state it leaves.
    // A permission granted or denied for good, or background location without a granted foreground location
    // permission, shows no dialog and keeps its state. Every dialog shown is recorded.
    State Request(std::string_view permission);
    // The app's settings page opened: the changes set for it are applied (once) and recorded.
    void OpenSettingsPage();

    // Keeps the states in a file, as a device keeps its grants across runs of the app: reads it now (a missing file
    // is a device where nothing was asked; a damaged one is set aside, logged, and read as that) and writes it after
    // every change. False when the file could not be read whole. The answers and settings-page changes are a run's
    // script and are not kept.
    bool KeepIn(std::filesystem::path file);

    // Every system dialog shown so far, in order (the Android names), and how often the settings page opened.
    [[nodiscard]] std::vector<std::string> Requests() const;
    [[nodiscard]] int SettingsPageOpenings() const;

private:
    [[nodiscard]] State StateLocked(std::string_view permission) const;
    void SetLocked(std::string_view permission, State state);
    void SaveLocked() const;

    mutable std::mutex m_mutex;
    Device m_device;
    std::map<std::string, State, std::less<>> m_states;
    std::map<std::string, Answer, std::less<>> m_answers;
    std::map<std::string, bool, std::less<>> m_settingsChanges;
    std::vector<std::string> m_requests;
    int m_settingsOpenings = 0;
    std::filesystem::path m_file;
};

} // namespace Ruvadi::Engine
