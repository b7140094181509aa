#pragma once
// Fakes of the Java side the step tracker's native bridge talks to, installed into a bridge:
// - "java.lang.System" with the static loadLibrary(String), which opens "<folder>/lib<name>.so" with dlopen as
//   Android's loader does (never closed again) and throws java.lang.UnsatisfiedLinkError when there is no such
//   library; the tracker bridge then finds "libstridelink.so" by its name (dlopen with RTLD_NOLOAD) and resolves its
//   entry points;
// - "com.corvanelabs.background.ClientKt" with the statics initializeClient(activity), answering an int (the
//   native client's ApiError, 0 by default), and initializeBackgroundService(activity);
// - "android.os.Build$VERSION" with its static SDK_INT (the API level; a negative level: the field is missing);
// - the engine player's static "currentActivity", an activity whose getApplicationContext() gives a context whose
//   getApplicationInfo() gives an object with the int field targetSdkVersion, and whose
//   shouldShowRequestPermissionRationale(String) answers from the device permission table;
// - the permission side, answered from the device permission table (DevicePermissionTable: one the test or app hands
//   over, else the fake's own, made from the options' API level and target SDK, every permission not asked):
//   "android.Manifest$permission" with the static String fields of the table's permissions (ACCESS_FINE_LOCATION ->
//   "android.permission.ACCESS_FINE_LOCATION", ...), "androidx.core.content.ContextCompat" with the static
//   checkSelfPermission(context, String), "android.content.pm.PackageManager" with PERMISSION_GRANTED (0) and
//   PERMISSION_DENIED (-1); the API level and the target SDK are the table's, read anew on each ask;
// - "com.corvanelabs.background.sensor.SensorListenerService" with the static
//   setProgressNotificationMessages(String[], context), whose texts are kept.
// Every call and field read is recorded as a line, in order; any of them can be set to throw a Java exception.
// Any thread: the record is locked.
//
//     FakeStrideLinkJava java(bridge, {.LibraryFolder = pluginFolder, .ApiLevel = 33, .TargetSdkVersion = 33});
//     java.ThrowOn("System.loadLibrary(\"stridelink\")", "java.lang.UnsatisfiedLinkError", "not found");
//     ...                                  // the bridge starts the native client
//     java.Calls();                        // {"System.loadLibrary(\"CorvaneLabsPlugin\")", ...}
//     java.Permissions().Set(DevicePermissionTable::kFineLocation, DevicePermissionTable::State::Granted);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class AndroidBridge;
class DevicePermissionTable;

class FakeStrideLinkJava
{
public:
    static constexpr const char* kSystemClass = "java.lang.System";
    static constexpr const char* kClientClass = "com.corvanelabs.background.ClientKt";
    static constexpr const char* kManifestPermissionClass = "android.Manifest$permission";
    static constexpr const char* kContextCompatClass = "androidx.core.content.ContextCompat";
    static constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
    static constexpr const char* kSensorListenerServiceClass =
        "com.corvanelabs.background.sensor.SensorListenerService";

    struct Options
    {
        // Where loadLibrary finds "lib<name>.so" (the plug-in stand-in's folder).
        std::string LibraryFolder;
        // The device facts of the fake's own permission table (unused when Permissions is given).
        std::int32_t ApiLevel = 33;
        std::int32_t TargetSdkVersion = 33;
        // The device permission table shared with the other stand-ins; none: the fake makes its own.
        std::shared_ptr<DevicePermissionTable> Permissions;
    };

    FakeStrideLinkJava(AndroidBridge& bridge, Options options);
    FakeStrideLinkJava(const FakeStrideLinkJava&) = delete;
    FakeStrideLinkJava& operator=(const FakeStrideLinkJava&) = delete;
    // Takes the classes out of the bridge again (the libraries stay loaded, as on Android).
    ~FakeStrideLinkJava();

    // The int that initializeClient answers from now on.
    void SetInitializeClientResult(std::int32_t result);
    // Every later call or field read whose record line is `call` throws javaClass with message instead
    // ("System.loadLibrary(\"stridelink\")", "ClientKt.initializeClient(activity)",
    // "ClientKt.initializeBackgroundService(activity)", "Build$VERSION.SDK_INT", "ApplicationInfo.targetSdkVersion",
    // "Manifest$permission.ACCESS_FINE_LOCATION", "ContextCompat.checkSelfPermission(activity,
    // \"android.permission.ACCESS_FINE_LOCATION\")", "Activity.shouldShowRequestPermissionRationale(\"...\")",
    // "PackageManager.PERMISSION_DENIED", "SensorListenerService.setProgressNotificationMessages(2 texts, activity)").
    void ThrowOn(std::string call, std::string javaClass, std::string message);
    void ClearThrows();

    // Every call and field read so far, in order, with what it was given ("activity" for a Java object or proxy).
    [[nodiscard]] std::vector<std::string> Calls() const;
    // Forgets the calls recorded so far: a long run's record (a fuzzer's) would otherwise grow without end.
    void ClearCalls();
    // The library names loadLibrary opened, in order.
    [[nodiscard]] std::vector<std::string> LoadedLibraries() const;
    // The table the permission calls, the API level and the target SDK answer from.
    [[nodiscard]] DevicePermissionTable& Permissions() const;
    [[nodiscard]] std::shared_ptr<DevicePermissionTable> SharedPermissions() const;
    // The texts of every setProgressNotificationMessages call, in order.
    [[nodiscard]] std::vector<std::vector<std::string>> ProgressNotificationMessages() const;

    struct Shared; // the record, the scripts and the loaded libraries, shared with the fake Java objects

private:
    AndroidBridge& m_bridge;
    std::shared_ptr<Shared> m_shared;
};

} // namespace Ruvadi::Engine
