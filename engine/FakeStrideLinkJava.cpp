/*
 * Stands in for the Java classes behind library loading, client start-up, SDK levels and
 * permissions, all working on one Shared state. The constructor registers a fake for each class
 * name and the destructor removes the same names. A request that a fake does not know gives
 * nullopt and is not recorded; a known one first goes through Shared::Enter, which writes its text
 * to the record and may throw, and only then gets its answer. The objects reached from the player
 * class (activity, context, application info) are built once, so repeated reads give the same
 * ones.
 */
#include "engine/FakeStrideLinkJava.h"

#include "engine/AndroidBridge.h"
#include "engine/DevicePermissionTable.h"
#include "engine/PlatformFacts.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <utility>

namespace Ruvadi::Engine
{

// Held by shared_ptr in the fake and in each Java object it makes, so an object that a caller
// still keeps goes on working after the FakeStrideLinkJava is gone. It holds no pointer back to
// those objects, so there is no ownership cycle.
struct FakeStrideLinkJava::Shared
{
    // Guards the members below except Permissions, which the constructor sets once and nothing
    // replaces later, so the pointer is read without it. The mutex is not recursive: Enter takes
    // it, so a caller must not hold it when calling Enter.
    std::mutex Mutex;
    Options Settings;
    std::int32_t InitializeClientResult = 0;
    std::vector<std::string> Calls;
    std::vector<std::string> Loaded;
    // Keyed by the exact record line; the value is the Java class name, then the message.
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> Throws;
    std::shared_ptr<DevicePermissionTable> Permissions;
    std::vector<std::vector<std::string>> ProgressMessages;

    // Records the line, then throws when it is scripted to.
    void Enter(const std::string& line)
    {
        std::pair<std::string, std::string> thrown;
        {
            std::lock_guard lock(Mutex);
            // Recorded before the script is looked up, so a call that throws still shows in Calls.
            Calls.push_back(line);
            const auto found = Throws.find(line);
            if (found == Throws.end())
                return;
            // Copied, not taken out: the script stays and throws again on each matching call until
            // ClearThrows.
            thrown = found->second;
        }
        throw AndroidJavaException(std::move(thrown.first), thrown.second);
    }
};

namespace
{

// Renders one argument for a record line. The text x becomes "x" in quotes, the number 5 becomes
// 5, and a list of two strings becomes 2 texts. ThrowOn matches on these lines, so changing a
// format here stops existing scripts from matching.
std::string ArgText(const AndroidValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return "\"" + *text + "\"";
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    if (const auto* texts = std::get_if<std::vector<std::string>>(&value))
        return std::to_string(texts->size()) + " texts";
    // Goes by the type held, not by which object it is, so an application context passed as an
    // argument also reads as activity.
    if (std::holds_alternative<std::shared_ptr<AndroidJavaProxy>>(value) ||
        std::holds_alternative<std::shared_ptr<IAndroidJavaObject>>(value))
        return "activity";
    return "?";
}

// Builds the line that is both recorded and matched against scripts. Owner "System", method
// "loadLibrary" and the one text stridelink give System.loadLibrary("stridelink"); further
// arguments are separated by a comma and a space.
std::string CallText(std::string_view owner, std::string_view method, const AndroidArgs& args)
{
    std::string text = std::string(owner) + "." + std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        text += (i == 0 ? "" : ", ") + ArgText(args[i]);
    return text + ")";
}

class FakeSystemClass final : public IAndroidJavaClass
{
public:
    explicit FakeSystemClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared) : m_shared(std::move(shared)) {}

    std::optional<AndroidValue> GetStatic(std::string_view /*field*/) override { return std::nullopt; }

    std::optional<AndroidValue> CallStatic(std::string_view method, const AndroidArgs& args) override
    {
        const auto* name = ArgAt<std::string>(args, 0);
        if (method != "loadLibrary" || name == nullptr || args.size() != 1)
            return std::nullopt;
        // Comes before dlopen, so a scripted exception stands for a failed load without the
        // library being opened.
        m_shared->Enter(CallText("System", method, args));
        std::string folder;
        {
            std::lock_guard lock(m_shared->Mutex);
            folder = m_shared->Settings.LibraryFolder;
        }
        // For the name stridelink and the folder /plugins this opens /plugins/libstridelink.so.
        // With an empty folder the bare libstridelink.so is passed on, and dlopen then searches
        // the loader's own paths.
        const std::string file = "lib" + *name + ".so";
        const std::string path = folder.empty() ? file : folder + "/" + file;
        // Android never unloads a library: the handle is kept for the life of the process.
        if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr)
            throw AndroidJavaException("java.lang.UnsatisfiedLinkError",
                                       "dlopen failed: library \"" + file + "\" not found");
        std::lock_guard lock(m_shared->Mutex);
        // Reached only after a successful open. Loading the same name twice lists it twice,
        // although dlopen gives the same handle.
        m_shared->Loaded.push_back(*name);
        // An empty value means the method exists and returns nothing, as a Java void does; nullopt
        // is kept for a method this class does not have.
        return AndroidValue(std::monostate{});
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

class FakeClientClass final : public IAndroidJavaClass
{
public:
    explicit FakeClientClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared) : m_shared(std::move(shared)) {}

    std::optional<AndroidValue> GetStatic(std::string_view /*field*/) override { return std::nullopt; }

    std::optional<AndroidValue> CallStatic(std::string_view method, const AndroidArgs& args) override
    {
        if (args.size() != 1 || (method != "initializeClient" && method != "initializeBackgroundService"))
            return std::nullopt;
        m_shared->Enter(CallText("ClientKt", method, args));
        // The service start has no result, while initializeClient answers the int that is current
        // at the time of the call, so a test can change it between two calls.
        if (method == "initializeBackgroundService")
            return AndroidValue(std::monostate{});
        std::lock_guard lock(m_shared->Mutex);
        return AndroidValue(m_shared->InitializeClientResult);
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

class FakeBuildVersionClass final : public IAndroidJavaClass
{
public:
    explicit FakeBuildVersionClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared) : m_shared(std::move(shared)) {}

    std::optional<AndroidValue> GetStatic(std::string_view field) override
    {
        if (field != PlatformFacts::kSdkIntField)
            return std::nullopt;
        // Recorded before the level is checked, so a read that finds the field missing is listed
        // too, unlike a read of an unknown field.
        m_shared->Enter("Build$VERSION.SDK_INT");
        const std::int32_t level = m_shared->Permissions->ApiLevel();
        if (level < 0)
            return std::nullopt;
        return AndroidValue(level);
    }
    std::optional<AndroidValue> CallStatic(std::string_view /*method*/, const AndroidArgs& /*args*/) override
    {
        return std::nullopt;
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

// End of the chain of getters. It has one int field and no methods, so Call refuses everything.
class FakeApplicationInfo final : public IAndroidJavaObject
{
public:
    explicit FakeApplicationInfo(std::shared_ptr<FakeStrideLinkJava::Shared> shared) : m_shared(std::move(shared)) {}
    bool Call(std::string_view /*method*/, const AndroidArgs& /*args*/) override { return false; }
    std::optional<AndroidValue> GetField(std::string_view field) override
    {
        if (field != "targetSdkVersion")
            return std::nullopt;
        m_shared->Enter("ApplicationInfo.targetSdkVersion");
        return AndroidValue(m_shared->Permissions->TargetSdkVersion());
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

// The activity, and the application context it gives, answer the one getter each that leads to the info.
class FakeContextObject final : public IAndroidJavaObject
{
public:
    // The name is only used for the record: with "Context" and "getApplicationInfo" the line reads
    // Context.getApplicationInfo().
    FakeContextObject(std::shared_ptr<FakeStrideLinkJava::Shared> shared, std::string name, std::string getter,
                      std::shared_ptr<IAndroidJavaObject> result)
        : m_shared(std::move(shared)), m_name(std::move(name)), m_getter(std::move(getter)), m_result(std::move(result))
    {
    }
    bool Call(std::string_view method, const AndroidArgs& args) override
    {
        // A call without a result takes the same path, so it is recorded and can throw just the
        // same; only the returned object is dropped.
        return CallForResult(method, args).has_value();
    }
    std::optional<AndroidValue> CallForResult(std::string_view method, const AndroidArgs& args) override
    {
        if (method != m_getter || !args.empty())
            return std::nullopt;
        m_shared->Enter(CallText(m_name, method, args));
        return AndroidValue(m_result);
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
    std::string m_name;
    std::string m_getter;
    std::shared_ptr<IAndroidJavaObject> m_result;
};

// The activity: its application context, and the rationale flag of a permission from the table.
class FakeActivity final : public IAndroidJavaObject
{
public:
    // The context is given ready-made, and each getApplicationContext hands out that same object.
    FakeActivity(std::shared_ptr<FakeStrideLinkJava::Shared> shared, std::shared_ptr<IAndroidJavaObject> context)
        : m_shared(std::move(shared)), m_context(std::move(context))
    {
    }
    bool Call(std::string_view method, const AndroidArgs& args) override
    {
        return CallForResult(method, args).has_value();
    }
    std::optional<AndroidValue> CallForResult(std::string_view method, const AndroidArgs& args) override
    {
        if (method == "getApplicationContext" && args.empty())
        {
            m_shared->Enter(CallText("Activity", method, args));
            return AndroidValue(m_context);
        }
        // The permission text goes to the table as it is, and the record line shows it in quotes,
        // so a script applies to one permission and not to the others.
        const auto* permission = ArgAt<std::string>(args, 0);
        if (method == "shouldShowRequestPermissionRationale" && permission != nullptr && args.size() == 1)
        {
            m_shared->Enter(CallText("Activity", method, args));
            return AndroidValue(m_shared->Permissions->ShouldShowRequestPermissionRationale(*permission));
        }
        return std::nullopt;
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
    std::shared_ptr<IAndroidJavaObject> m_context;
};

// android.Manifest$permission: the permission strings of the constants the table knows.
class FakeManifestPermissionClass final : public IAndroidJavaClass
{
public:
    explicit FakeManifestPermissionClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared)
        : m_shared(std::move(shared))
    {
    }
    std::optional<AndroidValue> GetStatic(std::string_view field) override
    {
        static constexpr std::string_view kPrefix = "android.permission.";
        for (const char* permission :
             {DevicePermissionTable::kFineLocation, DevicePermissionTable::kCoarseLocation,
              DevicePermissionTable::kBackgroundLocation, DevicePermissionTable::kActivityRecognition})
        {
            const std::string_view name(permission);
            // Compares only what follows the prefix: its 19 characters are cut from
            // "android.permission.ACCESS_FINE_LOCATION", leaving ACCESS_FINE_LOCATION to match the
            // field. The cut goes by length and does not check the prefix, and substr throws
            // std::out_of_range for a shorter constant, so a permission added to the list must
            // start with it.
            if (name.substr(kPrefix.size()) == field)
            {
                m_shared->Enter("Manifest$permission." + std::string(field));
                // The answer is the full permission string, which is what the permission checks
                // expect as their argument.
                return AndroidValue(std::string(name));
            }
        }
        return std::nullopt;
    }
    std::optional<AndroidValue> CallStatic(std::string_view /*method*/, const AndroidArgs& /*args*/) override
    {
        return std::nullopt;
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

class FakeContextCompatClass final : public IAndroidJavaClass
{
public:
    explicit FakeContextCompatClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared) : m_shared(std::move(shared)) {}
    std::optional<AndroidValue> GetStatic(std::string_view /*field*/) override { return std::nullopt; }
    std::optional<AndroidValue> CallStatic(std::string_view method, const AndroidArgs& args) override
    {
        // The permission is the second argument. The first, the context, is not examined beyond
        // being counted, but it still shows in the record line.
        const auto* permission = ArgAt<std::string>(args, 1);
        if (method != "checkSelfPermission" || permission == nullptr || args.size() != 2)
            return std::nullopt;
        m_shared->Enter(CallText("ContextCompat", method, args));
        return AndroidValue(m_shared->Permissions->CheckSelfPermission(*permission));
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

class FakePackageManagerClass final : public IAndroidJavaClass
{
public:
    explicit FakePackageManagerClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared) : m_shared(std::move(shared))
    {
    }
    std::optional<AndroidValue> GetStatic(std::string_view field) override
    {
        if (field != "PERMISSION_DENIED" && field != "PERMISSION_GRANTED")
            return std::nullopt;
        m_shared->Enter("PackageManager." + std::string(field));
        // Both answers come from the table's constants, so they agree with what
        // checkSelfPermission compares to.
        return AndroidValue(field == "PERMISSION_DENIED" ? DevicePermissionTable::kPermissionDenied
                                                         : DevicePermissionTable::kPermissionGranted);
    }
    std::optional<AndroidValue> CallStatic(std::string_view /*method*/, const AndroidArgs& /*args*/) override
    {
        return std::nullopt;
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

class FakeSensorListenerServiceClass final : public IAndroidJavaClass
{
public:
    explicit FakeSensorListenerServiceClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared)
        : m_shared(std::move(shared))
    {
    }
    std::optional<AndroidValue> GetStatic(std::string_view /*field*/) override { return std::nullopt; }
    std::optional<AndroidValue> CallStatic(std::string_view method, const AndroidArgs& args) override
    {
        const auto* texts = ArgAt<std::vector<std::string>>(args, 0);
        if (method != "setProgressNotificationMessages" || texts == nullptr || args.size() != 2)
            return std::nullopt;
        m_shared->Enter(CallText("SensorListenerService", method, args));
        std::lock_guard lock(m_shared->Mutex);
        // The record line holds only the number of texts, so the texts themselves are kept here. A
        // scripted exception leaves Enter earlier and adds nothing.
        m_shared->ProgressMessages.push_back(*texts);
        return AndroidValue(std::monostate{});
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
};

// Entry point to the object chain: currentActivity leads to the activity, which leads to the
// context and from there to the application info.
class FakePlayerClass final : public IAndroidJavaClass
{
public:
    FakePlayerClass(std::shared_ptr<FakeStrideLinkJava::Shared> shared, std::shared_ptr<IAndroidJavaObject> activity)
        : m_shared(std::move(shared)), m_activity(std::move(activity))
    {
    }
    std::optional<AndroidValue> GetStatic(std::string_view field) override
    {
        if (field != "currentActivity")
            return std::nullopt;
        m_shared->Enter("EnginePlayer.currentActivity");
        return AndroidValue(m_activity);
    }
    std::optional<AndroidValue> CallStatic(std::string_view /*method*/, const AndroidArgs& /*args*/) override
    {
        return std::nullopt;
    }

private:
    std::shared_ptr<FakeStrideLinkJava::Shared> m_shared;
    std::shared_ptr<IAndroidJavaObject> m_activity;
};

} // namespace

FakeStrideLinkJava::FakeStrideLinkJava(AndroidBridge& bridge, Options options)
    : m_bridge(bridge), m_shared(std::make_shared<Shared>())
{
    // Must come before the options are moved into Settings: the move empties options.Permissions,
    // and a table handed in by the caller would then be taken for missing and replaced by a new
    // one.
    m_shared->Permissions = options.Permissions != nullptr
                                ? options.Permissions
                                : std::make_shared<DevicePermissionTable>(DevicePermissionTable::Device{
                                      .ApiLevel = options.ApiLevel, .TargetSdkVersion = options.TargetSdkVersion});
    m_shared->Settings = std::move(options);
    // Built from the inside out, since each object takes the one it returns in its constructor.
    auto info = std::make_shared<FakeApplicationInfo>(m_shared);
    auto context = std::make_shared<FakeContextObject>(m_shared, "Context", "getApplicationInfo", info);
    auto activity = std::make_shared<FakeActivity>(m_shared, context);
    m_bridge.RegisterStaticClass(kSystemClass, std::make_shared<FakeSystemClass>(m_shared));
    m_bridge.RegisterStaticClass(kClientClass, std::make_shared<FakeClientClass>(m_shared));
    m_bridge.RegisterStaticClass(PlatformFacts::kBuildVersionClass, std::make_shared<FakeBuildVersionClass>(m_shared));
    m_bridge.RegisterStaticClass(AndroidBridge::kPlayerClass, std::make_shared<FakePlayerClass>(m_shared, activity));
    m_bridge.RegisterStaticClass(kManifestPermissionClass, std::make_shared<FakeManifestPermissionClass>(m_shared));
    m_bridge.RegisterStaticClass(kContextCompatClass, std::make_shared<FakeContextCompatClass>(m_shared));
    m_bridge.RegisterStaticClass(kPackageManagerClass, std::make_shared<FakePackageManagerClass>(m_shared));
    m_bridge.RegisterStaticClass(kSensorListenerServiceClass,
                                 std::make_shared<FakeSensorListenerServiceClass>(m_shared));
}

FakeStrideLinkJava::~FakeStrideLinkJava()
{
    // Has to name the same classes as the constructor registers; one left out would stay in the
    // bridge. The bridge is held by reference, so it must outlive this object.
    for (const char* name :
         {kSystemClass, kClientClass, PlatformFacts::kBuildVersionClass, AndroidBridge::kPlayerClass,
          kManifestPermissionClass, kContextCompatClass, kPackageManagerClass, kSensorListenerServiceClass})
        m_bridge.UnregisterStaticClass(name);
}

void FakeStrideLinkJava::SetInitializeClientResult(std::int32_t result)
{
    std::lock_guard lock(m_shared->Mutex);
    m_shared->InitializeClientResult = result;
}

void FakeStrideLinkJava::ThrowOn(std::string call, std::string javaClass, std::string message)
{
    std::lock_guard lock(m_shared->Mutex);
    // Assignment replaces an earlier script for the same line, so the last one set counts.
    m_shared->Throws[std::move(call)] = {std::move(javaClass), std::move(message)};
}

void FakeStrideLinkJava::ClearThrows()
{
    std::lock_guard lock(m_shared->Mutex);
    m_shared->Throws.clear();
}

std::vector<std::string> FakeStrideLinkJava::Calls() const
{
    std::lock_guard lock(m_shared->Mutex);
    return m_shared->Calls;
}

void FakeStrideLinkJava::ClearCalls()
{
    std::lock_guard lock(m_shared->Mutex);
    // Clears the record lines only; scripts, loaded names and progress texts stay.
    m_shared->Calls.clear();
}

std::vector<std::string> FakeStrideLinkJava::LoadedLibraries() const
{
    std::lock_guard lock(m_shared->Mutex);
    return m_shared->Loaded;
}

DevicePermissionTable& FakeStrideLinkJava::Permissions() const
{
    // Never null, because the constructor makes a table when none is given. The reference is valid
    // only while some owner keeps the table; SharedPermissions gives a share in it.
    return *m_shared->Permissions;
}

std::shared_ptr<DevicePermissionTable> FakeStrideLinkJava::SharedPermissions() const
{
    return m_shared->Permissions;
}

std::vector<std::vector<std::string>> FakeStrideLinkJava::ProgressNotificationMessages() const
{
    std::lock_guard lock(m_shared->Mutex);
    // Returns a copy made under the lock, so the caller can go through it while other threads add
    // more.
    return m_shared->ProgressMessages;
}

} // namespace Ruvadi::Engine
