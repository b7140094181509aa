/*
 * Simulates the tracker library with one mutex-guarded Tracker that answers calls from scripted or
 * default values, or from an installed device permission table. A library call is counted, checked
 * for a forced result and logged. Calls with a callback first draw a scripted answer in
 * AcceptLocked and then pass it to Schedule, which delivers it inline, from a worker thread or
 * from a queue that DeliverPending empties. A callback comes in two halves: Apply changes state
 * under the mutex, then Send calls the client without it, so the client may call back in. Reset
 * raises a generation number, which tells waiting workers to drop their answers.
 */
#include "plugin/stridelink/StrideLinkFake.h"

#include "engine/FileStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace Corvane::Platform::StrideLink::Fake
{

namespace
{

using namespace Native;

// Limit for reading the configuration file. The longest valid text is 30 bytes: 9 for "services=",
// 20 for the largest 64-bit number and 1 for the newline.
constexpr std::size_t kMaxConfigurationBytes = 64;
// Once the log holds this many lines, new ones are dropped and the old ones stay, so line indexes
// remain valid. Call counts go on rising.
constexpr std::size_t kMaxCallLogLines = 100000;
constexpr std::uint64_t kPermissionBits[] = {kPermissionLocation, kPermissionBackgroundLocation, kPermissionActivity,
                                             kPermissionPreciseLocation, kPermissionFitness};

// Compares the whole value and does not test bits, so a mask that combines two permissions is
// rejected. A request is for exactly one.
bool IsOnePermission(std::uint64_t permission)
{
    return std::find(std::begin(kPermissionBits), std::end(kPermissionBits), permission) != std::end(kPermissionBits);
}

std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string Hex64(std::uint64_t value)
{
    // Sixteen hex digits and the terminator that snprintf writes. The value 255 gives
    // "00000000000000ff".
    std::array<char, 17> digits{};
    std::snprintf(digits.data(), digits.size(), "%016llx", static_cast<unsigned long long>(value));
    return digits.data();
}

std::filesystem::path Path(const std::string& folder)
{
    return std::filesystem::path(folder) / kStrideLinkConfigurationFile;
}

constexpr std::string_view kConfigurationKey = "services=";

// The services a sound file holds ("services=<decimal>\n"), or nothing.
std::optional<std::uint64_t> ParseConfiguration(std::string_view text)
{
    // The final newline shows that the text was not cut short: "services=12" could be the start of
    // "services=123". With both checks passed the text is at least one byte longer than the key,
    // so the length computed below cannot wrap.
    if (!text.starts_with(kConfigurationKey) || !text.ends_with('\n'))
        return std::nullopt;
    // For "services=12\n" the text has 12 bytes, so 12 - 9 - 1 leaves the 2 bytes "12".
    const std::string_view number = text.substr(kConfigurationKey.size(), text.size() - kConfigurationKey.size() - 1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Parsing must use up all the characters, so "12x" and "12 " are refused. A sign is refused
    // too, as from_chars takes none for a leading plus or an unsigned value, and a number above 64
    // bits comes back as an error.
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

// The wall clock dates a copy set aside: the run's own clocks may repeat an instant from one run to the next.
std::int64_t WallClockMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

Tracker& Tracker::Instance()
{
    // Built on first use; the language guarantees that threads arriving together still construct
    // it once.
    static Tracker tracker;
    return tracker;
}

Tracker::Tracker()
{
    std::lock_guard lock(m_mutex);
    ResetLocked();
}

// Workers use this object's members, and destroying a std::thread that is still joinable ends the
// process, so they are stopped and joined first.
Tracker::~Tracker()
{
    Reset();
}

// Accepts the call and delivers one callback from a worker thread without delay, carrying the
// value that the entry point itself proposes.
Tracker::Answer Tracker::DefaultAnswer()
{
    return Answer{.refuseCode = 0,
                  .value = kStrideLinkOwnValue,
                  .delivery = kStrideLinkDeliverWorker,
                  .delayMs = 0,
                  .secondAnswer = 0,
                  .secondDelayMs = 0,
                  .secondValue = kStrideLinkOwnValue};
}

// Puts the state back to its defaults; the caller holds the mutex. Worker threads are left to
// Reset, since they cannot be joined under the mutex. The configuration file stays on disk, so a
// later SetDataFolder with the same folder reads it again, as a new run would.
void Tracker::ResetLocked()
{
    // Workers compare this number with the one they started with. Without the change they would go
    // on to apply old answers to the fresh state.
    ++m_generation;
    m_held.clear();
    m_available = static_cast<std::int32_t>(kAllServices);
    m_configured = 0;
    m_dataFolder.clear();
    m_dataFolderNote.clear();
    m_required = {
        {kServiceFitness, kPermissionActivity},
        {kServiceAwareness, kPermissionLocation | kPermissionBackgroundLocation},
        {kServiceBreadcrumb, kPermissionLocation},
        {kServiceSensor, kPermissionActivity},
        {kServicePersistentLocation, kPermissionLocation | kPermissionBackgroundLocation | kPermissionPreciseLocation}};
    m_statuses.clear();
    m_device.reset();
    // In this field and the next, -1 means that the answer is worked out from the permission
    // statuses; 0 or 1 is a fixed answer.
    m_backgroundAccess = -1;
    m_preciseAccess = -1;
    m_lastFitnessSeconds = 0;
    m_sessionFillOverride = false;
    m_sessionFill = {};
    m_sessions.clear();
    m_token.reset();
    m_forced.clear();
    m_callCounts.clear();
    m_callLog.clear();
    for (std::int32_t kind = 0; kind < kStrideLinkAnswerKinds; ++kind)
    {
        m_answers[kind] = DefaultAnswer();
        m_pushed[kind].clear();
    }
}

// Drops scheduled answers and returns after the workers have ended, so no old callback runs later
// on them. The exception is a call from within a worker's own callback, where that one thread is
// detached.
void Tracker::Reset()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        ResetLocked();
        // The threads are moved out so that they can be joined after the mutex is released. A
        // worker needs the mutex to leave its wait, so joining under it would deadlock.
        workers.swap(m_workers);
        m_finished.clear();
        // Set to zero here because workers of an older generation do not count themselves down; if
        // they did as well, the number would go negative.
        m_outstandingWorkers = 0;
    }
    m_changed.notify_all();
    for (std::thread& worker : workers)
    {
        // A callback that resets the fake cannot wait for its own thread.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else if (worker.joinable())
            worker.join();
    }
}

// Counts the call and returns the forced code, or kApiSuccess if there is none. Calls that return
// a value instead of an error code ignore the result, so forcing a code does not alter what they
// return.
std::int32_t Tracker::EnterLocked(const std::string& entryPoint)
{
    ++m_callCounts[entryPoint];
    const auto forced = m_forced.find(entryPoint);
    return forced != m_forced.end() ? forced->second : kApiSuccess;
}

void Tracker::LogLocked(std::string line)
{
    if (m_callLog.size() < kMaxCallLogLines)
        m_callLog.push_back(std::move(line));
}

// Pushed answers go first, oldest first, and are used up. The standing answer is used when none is
// left and stays in place. The caller has already made sure that kind is in range.
Tracker::Answer Tracker::NextAnswerLocked(std::int32_t kind)
{
    if (!m_pushed[kind].empty())
    {
        Answer answer = m_pushed[kind].front();
        m_pushed[kind].pop_front();
        return answer;
    }
    return m_answers[kind];
}

// Common entry for calls with a callback: counts, draws an answer, settles the result and logs it.
// A forced code comes before an invalid argument, and that before the answer's refusal; a forced
// call with a null callback therefore returns the forced code. On any result but kApiSuccess the
// caller must not schedule a callback.
std::int32_t Tracker::AcceptLocked(const std::string& entryPoint, std::int32_t kind, bool valid,
                                   const std::string& call, Answer& answer)
{
    std::int32_t result = EnterLocked(entryPoint);
    // Drawn before the checks, so a call that fails also uses up one pushed answer. A script needs
    // an entry for each call, including those expected to fail.
    answer = NextAnswerLocked(kind);
    if (result == kApiSuccess && !valid)
        result = kApiInvalidParameters;
    if (result == kApiSuccess)
        result = answer.refuseCode;
    LogLocked(call + " -> " + std::to_string(result));
    return result;
}

// Send runs after the mutex is released, because client code may call straight back into the
// tracker, which would then wait for a lock its own thread holds.
void Tracker::Run(const Callback& callback)
{
    {
        std::lock_guard lock(m_mutex);
        callback.Apply();
    }
    callback.Send();
}

// Delivers one or two callbacks in the way the answer asks for. It takes the mutex itself, so the
// caller must have released it. Delays count for worker delivery only; inline and manual delivery
// ignore them.
void Tracker::Schedule(const Answer& answer, std::uint64_t ownValue,
                       const std::function<Callback(std::uint64_t value)>& makeCallback)
{
    const std::uint64_t first =
        answer.value == kStrideLinkOwnValue ? ownValue : static_cast<std::uint64_t>(answer.value);
    // Without a value of its own the second callback repeats the first one's final value. If a
    // dialog answer leaves both values open, kDialogOk is sent twice.
    const std::uint64_t second =
        answer.secondValue == kStrideLinkOwnValue ? first : static_cast<std::uint64_t>(answer.secondValue);
    std::vector<Callback> callbacks{makeCallback(first)};
    if (answer.secondAnswer != 0)
        callbacks.push_back(makeCallback(second));

    // Runs on the caller's thread before the entry point returns. The first callback is applied
    // and sent in full before the second is applied.
    if (answer.delivery == kStrideLinkDeliverInline)
    {
        for (const Callback& callback : callbacks)
            Run(callback);
        return;
    }
    if (answer.delivery == kStrideLinkDeliverManual)
    {
        std::lock_guard lock(m_mutex);
        for (Callback& callback : callbacks)
            m_held.push_back(std::move(callback));
        return;
    }
    // Workers that have sent their answers are joined here, so a long run keeps no thread beyond its answer.
    std::vector<std::thread> finished;
    {
        // A worker lists its id only after its last callback has returned. A callback that makes a
        // new request therefore never finds its own thread here and cannot try to join itself.
        std::lock_guard lock(m_mutex);
        for (auto worker = m_workers.begin(); worker != m_workers.end();)
        {
            if (std::find(m_finished.begin(), m_finished.end(), worker->get_id()) != m_finished.end())
            {
                finished.push_back(std::move(*worker));
                worker = m_workers.erase(worker);
            }
            else
            {
                ++worker;
            }
        }
        m_finished.clear();
    }
    // Joined without the mutex, so other threads can go on using the tracker meanwhile.
    for (std::thread& worker : finished)
        worker.join();

    // Held while the thread is created. The new worker needs this mutex for its first step, so it
    // cannot report itself finished before its thread object is in m_workers.
    std::lock_guard lock(m_mutex);
    const std::uint64_t generation = m_generation;
    // A negative delay counts as none.
    const auto delay = std::chrono::milliseconds(std::max(answer.delayMs, 0));
    const auto secondDelay = std::chrono::milliseconds(std::max(answer.secondDelayMs, 0));
    ++m_outstandingWorkers;
    m_workers.emplace_back(
        [this, generation, delay, secondDelay, callbacks = std::move(callbacks)]
        {
            // The second delay starts when the first callback has returned, not when the call was
            // made. With delays of 100 and 50 ms and a callback that takes 30 ms, the second is
            // due after about 180 ms.
            for (std::size_t i = 0; i < callbacks.size(); ++i)
            {
                {
                    // The wait gives up the mutex and takes it back before returning. Apply then
                    // runs under the same lock as the generation check, so a Reset cannot come
                    // between the two.
                    std::unique_lock wait(m_mutex);
                    // Reset wakes the worker early; its answers are dropped.
                    if (m_changed.wait_for(wait, i == 0 ? delay : secondDelay,
                                           [&] { return m_generation != generation; }))
                        return;
                    callbacks[i].Apply();
                }
                // The lock has ended with the block above, so the client is called without it. A
                // Reset from another thread at this point waits in its join until the callback has
                // returned.
                callbacks[i].Send();
            }
            std::lock_guard lock(m_mutex);
            // After a Reset the worker is Reset's to join.
            if (m_generation == generation)
            {
                --m_outstandingWorkers;
                m_finished.push_back(std::this_thread::get_id());
            }
            // Wakes WaitIdle, which waits for the number of outstanding workers to reach zero.
            m_changed.notify_all();
        });
}

std::int32_t Tracker::CoreConfigure(const CoreConfiguration& configuration)
{
    std::lock_guard lock(m_mutex);
    const std::int32_t result = EnterLocked("BGCoreConfigure");
    LogLocked("BGCoreConfigure host=" + Text(configuration.hostPort) + " appVersion=" +
              std::to_string(configuration.appVersion) + " product=" + Text(configuration.productName) +
              " version=" + Text(configuration.productVersion) + " -> " + std::to_string(result));
    return result;
}

// The file is written before the new mask is taken, so memory never holds a mask that the folder
// failed to keep. Without a data folder the mask lives in memory only.
std::int32_t Tracker::Configure(std::uint64_t services)
{
    std::lock_guard lock(m_mutex);
    std::int32_t result = EnterLocked("BGConfigure");
    if (result == kApiSuccess && !m_dataFolder.empty())
    {
        // Written whole through the store (a private temporary file renamed over the old one), so a crash leaves
        // the old configuration or the new one; one that could not be kept is not taken either.
        const auto written = Ruvadi::Engine::FileStore::Write(Path(m_dataFolder), std::string(kConfigurationKey) +
                                                                                      std::to_string(services) + "\n");
        if (!written.Ok())
        {
            // The earlier mask stays in force after a failed write, and the log gets two lines:
            // the store's message and the call with its result.
            result = kApiInternalError;
            LogLocked("configuration not kept: " + written.Message);
        }
    }
    if (result == kApiSuccess)
        m_configured = services;
    LogLocked("BGConfigure " + std::to_string(services) + " -> " + std::to_string(result));
    return result;
}

std::uint64_t Tracker::ConfiguredServices()
{
    std::lock_guard lock(m_mutex);
    EnterLocked("BGConfiguredServices");
    LogLocked("BGConfiguredServices -> " + std::to_string(m_configured));
    return m_configured;
}

std::int32_t Tracker::ServicesAvailable()
{
    std::lock_guard lock(m_mutex);
    EnterLocked("BGServicesAvailable");
    LogLocked("BGServicesAvailable -> " + std::to_string(m_available));
    return m_available;
}

std::uint64_t Tracker::PermissionsRequired(std::uint64_t services)
{
    std::lock_guard lock(m_mutex);
    EnterLocked("BGPermissionsRequired");
    std::uint64_t permissions = 0;
    // Requirements are combined with OR, so one shared by several services appears once. With the
    // default table, asking for fitness and breadcrumb gives activity and location.
    for (const auto& [service, required] : m_required)
        if ((services & service) != 0)
            permissions |= required;
    LogLocked("BGPermissionsRequired " + std::to_string(services) + " -> " + std::to_string(permissions));
    return permissions;
}

// An entry in m_statuses wins over the device: a status set by a test, or kStatusRequested while
// an answer is awaited. Only without an entry is the device asked, and without a device the status
// is unknown.
std::uint64_t Tracker::DerivedStatusLocked(std::uint64_t permission) const
{
    const auto found = m_statuses.find(permission);
    if (found != m_statuses.end())
        return found->second;
    return m_device ? DeviceStatusLocked(permission) : kStatusUnknown;
}

namespace
{

// The Android names behind the permission bits, and the device table's states.
constexpr const char* kAndroidFineLocation = "android.permission.ACCESS_FINE_LOCATION";
constexpr const char* kAndroidCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
constexpr const char* kAndroidBackgroundLocation = "android.permission.ACCESS_BACKGROUND_LOCATION";
constexpr const char* kAndroidActivityRecognition = "android.permission.ACTIVITY_RECOGNITION";
constexpr const char* kAndroidFitnessData = "android.permission.health.READ_STEPS";
constexpr std::int32_t kDeviceGranted = 1;
constexpr std::int32_t kDeviceRefused = 2;
constexpr std::int32_t kDeviceRefusedForGood = 3;
// First API level with a background location permission of its own. Below it, foreground access
// covers the background too.
constexpr std::int32_t kApiBackgroundLocation = 29;
constexpr std::int32_t kApiSeparateBackgroundRequest = 30;

} // namespace

// Translates the device table's states into the library's status values. m_device must be set, as
// it is read unchecked. The table's functions run while the mutex is held, so they must not call
// back into the tracker.
std::uint64_t Tracker::DeviceStatusLocked(std::uint64_t permission) const
{
    const auto& device = *m_device;
    const auto state = [&](const char* name)
    {
        return device.State(device.context, name);
    };
    const auto granted = [&](const char* name)
    {
        return state(name) == kDeviceGranted;
    };
    const auto refused = [&](const char* name)
    {
        const std::int32_t s = state(name);
        return s == kDeviceRefused || s == kDeviceRefusedForGood;
    };
    const std::int32_t api = device.ApiLevel(device.context);
    // Either permission is enough for foreground location; a user who allows only the coarse one
    // still has location access.
    const bool foreground = granted(kAndroidFineLocation) || granted(kAndroidCoarseLocation);
    const auto location = [&]
    {
        // The conditional binds more loosely than the OR, so both tests form its condition. With
        // fine location alone, API 28 gives kStatusGrantedAlways and API 33 gives
        // kStatusGrantedInUse until background location is granted as well.
        if (foreground)
            return api < kApiBackgroundLocation || granted(kAndroidBackgroundLocation) ? kStatusGrantedAlways
                                                                                       : kStatusGrantedInUse;
        // Only a refusal of fine location counts as denied, since that is the permission
        // DeviceRequestLocked asks for. Before any answer the status is unknown.
        return refused(kAndroidFineLocation) ? kStatusDenied : kStatusUnknown;
    };
    switch (permission)
    {
    case kPermissionLocation:
        return location();
    case kPermissionBackgroundLocation:
        if (api < kApiBackgroundLocation || !foreground)
            return location();
        return granted(kAndroidBackgroundLocation) ? kStatusGrantedAlways : kStatusGrantedInUse;
    case kPermissionPreciseLocation:
        if (granted(kAndroidFineLocation))
            return kStatusGrantedAlways;
        // Coarse access without fine means that precise location was not given, so this is denied
        // even if fine location itself is not marked as refused.
        return foreground || refused(kAndroidFineLocation) ? kStatusDenied : kStatusUnknown;
    case kPermissionActivity:
        // Below API 29 there is no runtime permission for activity recognition, so it counts as
        // granted without asking the device.
        if (api < kApiBackgroundLocation || granted(kAndroidActivityRecognition))
            return kStatusGrantedAlways;
        return refused(kAndroidActivityRecognition) ? kStatusDenied : kStatusUnknown;
    case kPermissionFitness:
        if (granted(kAndroidFitnessData))
            return kStatusGrantedAlways;
        return refused(kAndroidFitnessData) ? kStatusDenied : kStatusUnknown;
    default:
        return kStatusUnknown;
    }
}

// Sends the requests to the device table and then reads the resulting status back, so the answer
// follows the table's state and not the return value of Request. Needs m_device and the mutex,
// like DeviceStatusLocked.
std::uint64_t Tracker::DeviceRequestLocked(std::uint64_t permission)
{
    const auto& device = *m_device;
    const auto request = [&](const char* name)
    {
        device.Request(device.context, name);
    };
    const std::int32_t api = device.ApiLevel(device.context);
    switch (permission)
    {
    case kPermissionLocation:
    case kPermissionPreciseLocation:
        request(kAndroidFineLocation);
        break;
    case kPermissionBackgroundLocation:
        // Up to API 29 the system asks for both at once; from 30 on background location is a request of its own,
        // which the system ignores while no foreground location is granted.
        if (api < kApiSeparateBackgroundRequest)
            request(kAndroidFineLocation);
        // With the test above, API 28 asks for fine location only, API 29 for fine and background,
        // and API 30 or later for background only.
        if (api >= kApiBackgroundLocation)
            request(kAndroidBackgroundLocation);
        break;
    case kPermissionActivity:
        if (api >= kApiBackgroundLocation)
            request(kAndroidActivityRecognition);
        break;
    case kPermissionFitness:
        request(kAndroidFitnessData);
        break;
    default:
        break;
    }
    return DeviceStatusLocked(permission);
}

std::uint64_t Tracker::PermissionStatus(std::uint64_t permission)
{
    std::lock_guard lock(m_mutex);
    EnterLocked("BGPermissionStatus");
    const std::uint64_t status = DerivedStatusLocked(permission);
    LogLocked("BGPermissionStatus " + std::to_string(permission) + " -> " + std::to_string(status));
    return status;
}

// Marks the permission as requested and schedules the answer. The final status is stored when the
// answer is delivered, so a query in between returns kStatusRequested, even with a device
// installed.
std::int32_t Tracker::RequestPermission(std::uint64_t permission, NativePermissionsDelegateType callback)
{
    Answer answer;
    {
        std::lock_guard lock(m_mutex);
        const std::int32_t result = AcceptLocked("BGRequestPermission", kStrideLinkAnswerPermission,
                                                 callback != nullptr && IsOnePermission(permission),
                                                 "BGRequestPermission " + std::to_string(permission), answer);
        if (result != kApiSuccess)
            return result;
        m_statuses[permission] = kStatusRequested;
    }
    // With a device and no scripted value, the player answers the device's system dialog when the answer is
    // delivered, and the callback carries the status it leaves.
    bool fromDevice = false;
    {
        std::lock_guard lock(m_mutex);
        fromDevice = m_device.has_value() && answer.value == kStrideLinkOwnValue;
    }
    // Without a scripted value and without a device the request ends as granted always.
    Schedule(answer, kStatusGrantedAlways,
             [this, permission, callback, fromDevice](std::uint64_t value)
             {
                 // Shared by both halves: Apply may replace the value with the device's status,
                 // and Send then passes on what Apply left there. The proposed value alone would
                 // be wrong for a device answer.
                 auto delivered = std::make_shared<std::uint64_t>(value);
                 return Callback{.Apply =
                                     [this, permission, delivered, fromDevice]
                                 {
                                     // The device is checked again because it may have been
                                     // removed since the request was made. The value passed in,
                                     // kStatusGrantedAlways, is stored in that case.
                                     if (fromDevice && m_device)
                                     {
                                         // Removes the kStatusRequested entry. If it stayed, it
                                         // would hide the device's status in later queries.
                                         m_statuses.erase(permission);
                                         *delivered = DeviceRequestLocked(permission);
                                     }
                                     else
                                         m_statuses[permission] = *delivered;
                                     LogLocked("callback permission " + std::to_string(*delivered));
                                 },
                                 .Send =
                                     [callback, delivered]
                                 {
                                     callback(*delivered);
                                 }};
             });
    return kApiSuccess;
}

std::int32_t Tracker::LocationDataAvailableInBackground()
{
    std::lock_guard lock(m_mutex);
    EnterLocked("BGIsLocationDataAvailableInBackground");
    std::int32_t available = m_backgroundAccess;
    // With no fixed answer, granted always for either location permission is enough. Access in use
    // does not count here, unlike in PreciseLocationAccess.
    if (available < 0)
        available = DerivedStatusLocked(kPermissionBackgroundLocation) == kStatusGrantedAlways ||
                    DerivedStatusLocked(kPermissionLocation) == kStatusGrantedAlways;
    LogLocked("BGIsLocationDataAvailableInBackground -> " + std::to_string(available));
    return available;
}

std::int32_t Tracker::PreciseLocationAccess()
{
    std::lock_guard lock(m_mutex);
    EnterLocked("BGHasPreciseLocationAccess");
    std::int32_t precise = m_preciseAccess;
    if (precise < 0)
    {
        const std::uint64_t status = DerivedStatusLocked(kPermissionPreciseLocation);
        precise = status == kStatusGrantedInUse || status == kStatusGrantedAlways;
    }
    LogLocked("BGHasPreciseLocationAccess -> " + std::to_string(precise));
    return precise;
}

std::int32_t Tracker::CreateBreadcrumbSession(const BreadcrumbSessionInfoInternal& info)
{
    std::lock_guard lock(m_mutex);
    std::int32_t result = EnterLocked("BGCreateBreadcrumbSession");
    const std::string context = Text(info.context);
    if (result == kApiSuccess && (context.empty() || info.durationS < 0 || info.minUpdateIntervalS < 0))
        result = kApiInvalidParameters;
    // A session with the same context is replaced, and the new one is inactive even if the old one
    // was running. A duration of 0 is accepted, but such a session never reports itself active.
    if (result == kApiSuccess)
        m_sessions[context] = Session{.DurationS = info.durationS,
                                      .MinUpdateIntervalS = info.minUpdateIntervalS,
                                      .Active = false,
                                      .StartedAt = {}};
    LogLocked("BGCreateBreadcrumbSession " + context + " duration=" + std::to_string(info.durationS) +
              " interval=" + std::to_string(info.minUpdateIntervalS) + " -> " + std::to_string(result));
    return result;
}

std::int32_t Tracker::EnableBreadcrumbSession(const char* sessionId, std::int32_t enabled,
                                              NativeSessionDelegateType callback)
{
    // Copied because the answer may be delivered long after the caller's string is gone.
    const std::string id = Text(sessionId);
    Answer answer;
    {
        std::lock_guard lock(m_mutex);
        const std::int32_t result =
            AcceptLocked("BGEnableBreadcrumbSession", kStrideLinkAnswerSession,
                         callback != nullptr && m_sessions.find(id) != m_sessions.end(),
                         "BGEnableBreadcrumbSession " + id + " " + std::to_string(enabled != 0), answer);
        if (result != kApiSuccess)
            return result;
    }
    Schedule(answer, 1,
             [this, id, enabled, callback](std::uint64_t value)
             {
                 return Callback{.Apply =
                                     [this, id, enabled, value]
                                 {
                                     // Looked up again and not remembered from the call: a Reset
                                     // in between may have cleared the map, and then there is
                                     // nothing to update.
                                     const auto session = m_sessions.find(id);
                                     if (session != m_sessions.end() && value != 0)
                                     {
                                         // A value of 0 leaves the session as it was, so a
                                         // scripted failure neither starts nor stops it. Enabling
                                         // a running session starts its time afresh.
                                         session->second.Active = enabled != 0;
                                         session->second.StartedAt = std::chrono::steady_clock::now();
                                     }
                                     LogLocked("callback session " + std::to_string(value));
                                 },
                                 .Send =
                                     [callback, value]
                                 {
                                     callback(static_cast<std::int32_t>(value));
                                 }};
             });
    return kApiSuccess;
}

std::int32_t Tracker::QueryBreadcrumbSession(const char* sessionId, BreadcrumbSessionState* state)
{
    const std::string id = Text(sessionId);
    std::lock_guard lock(m_mutex);
    std::int32_t result = EnterLocked("BGQueryBreadcrumbSession");
    const auto session = m_sessions.find(id);
    // The session must exist even when a fixed state is set through SetSessionStateFill; the
    // override replaces the contents of the reply, not the checks.
    if (result == kApiSuccess && (state == nullptr || session == m_sessions.end()))
        result = kApiInvalidParameters;
    if (result == kApiSuccess)
    {
        if (m_sessionFillOverride)
        {
            *state = m_sessionFill;
        }
        else
        {
            // An inactive session reports no time left, whatever its duration.
            std::int64_t remaining = 0;
            if (session->second.Active)
            {
                const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                                      session->second.StartedAt)
                                         .count();
                // The result is held at zero. Of 60 seconds, 45 elapsed leave 15 and the session
                // is active; 75 elapsed would give -15, which becomes 0, and the session is
                // reported inactive although its own flag is still set.
                remaining = std::max<std::int64_t>(session->second.DurationS - elapsed, 0);
            }
            state->remainingDurationS = remaining;
            state->sessionActive = session->second.Active && remaining > 0 ? 1 : 0;
        }
    }
    LogLocked("BGQueryBreadcrumbSession " + id + " -> " + std::to_string(result));
    return result;
}

std::uint64_t Tracker::LastFitnessDataReceivedTime()
{
    std::lock_guard lock(m_mutex);
    EnterLocked("BGLastFitnessDataReceivedTime");
    LogLocked("BGLastFitnessDataReceivedTime -> " + std::to_string(m_lastFitnessSeconds));
    return m_lastFitnessSeconds;
}

std::int32_t Tracker::UpdateBackgroundToken(const std::uint8_t* token, std::int32_t length)
{
    std::lock_guard lock(m_mutex);
    std::int32_t result = EnterLocked("BGUpdateBackgroundToken");
    // A null token is valid with length 0, which means that the token is withdrawn. A negative
    // length, or null with any other length, is refused and leaves the stored token alone.
    if (result == kApiSuccess && (length < 0 || (token == nullptr && length != 0)))
        result = kApiInvalidParameters;
    if (result == kApiSuccess)
    {
        if (length == 0)
            m_token.reset();
        else
            m_token.emplace(length, Digest(token, static_cast<std::size_t>(length)));
    }
    // The token is a credential: its length and digest only.
    if (m_token && result == kApiSuccess)
        LogLocked("BGUpdateBackgroundToken bytes=" + std::to_string(length) + " digest=" + Hex64(m_token->second) +
                  " -> " + std::to_string(result));
    else
        LogLocked("BGUpdateBackgroundToken bytes=" + std::to_string(length) + " -> " + std::to_string(result));
    return result;
}

std::int32_t Tracker::ShutdownClient()
{
    return Plain("BackgroundShutdownClient");
}

// For entry points with nothing to do beyond being counted, logged and open to a forced result.
std::int32_t Tracker::Plain(const char* entryPoint)
{
    std::lock_guard lock(m_mutex);
    const std::int32_t result = EnterLocked(entryPoint);
    LogLocked(std::string(entryPoint) + " -> " + std::to_string(result));
    return result;
}

std::int32_t Tracker::DeepLinkToSettings()
{
    std::lock_guard lock(m_mutex);
    const std::int32_t result = EnterLocked("BGAndroidDeepLinkToSettings");
    if (result == kApiSuccess && m_device)
        m_device->OpenSettings(m_device->context);
    LogLocked("BGAndroidDeepLinkToSettings -> " + std::to_string(result));
    return result;
}

std::int32_t Tracker::ShowDialog(std::int32_t kind, std::string call, NativeDialogDelegateType callback)
{
    // The name ends at the first space: "BGShowFinalDialog 1" gives "BGShowFinalDialog". A text
    // without a space is taken whole. This name is what CallCount and ForceResult match.
    const std::string entryPoint = call.substr(0, call.find(' '));
    Answer answer;
    {
        std::lock_guard lock(m_mutex);
        const std::int32_t result = AcceptLocked(entryPoint, kind, callback != nullptr, call, answer);
        if (result != kApiSuccess)
            return result;
    }
    // Dialog answers change no tracker state; Apply only writes the log line, so the line is there
    // before the client hears of the answer.
    Schedule(answer, kDialogOk,
             [this, callback](std::uint64_t value)
             {
                 return Callback{.Apply = [this, value] { LogLocked("callback dialog " + std::to_string(value)); },
                                 .Send =
                                     [callback, value]
                                 {
                                     callback(value);
                                 }};
             });
    return kApiSuccess;
}

void Tracker::SetAnswer(std::int32_t kind, const Answer& answer)
{
    if (kind < 0 || kind >= kStrideLinkAnswerKinds)
        return;
    std::lock_guard lock(m_mutex);
    m_answers[kind] = answer;
}

void Tracker::PushAnswer(std::int32_t kind, const Answer& answer)
{
    if (kind < 0 || kind >= kStrideLinkAnswerKinds)
        return;
    std::lock_guard lock(m_mutex);
    m_pushed[kind].push_back(answer);
}

// Selects the folder that keeps the configuration and loads what an earlier run left there. An
// empty path or a folder that cannot be created returns an error and changes nothing. A damaged
// file is still a success, with nothing configured and the reason in DataFolderNote.
std::int32_t Tracker::SetDataFolder(const char* folder)
{
    const std::string path = Text(folder);
    if (path.empty())
        return kApiInvalidParameters;
    if (!Ruvadi::Engine::FileStore::CreatePrivateFolder(path).Ok())
        return kApiInternalError;
    std::lock_guard lock(m_mutex);
    m_dataFolder = path;
    // Cleared before reading, so a mask from a previous folder or from memory does not survive a
    // missing or damaged file.
    m_configured = 0;
    m_dataFolderNote.clear();
    const auto file = Path(path);
    const auto read = Ruvadi::Engine::FileStore::Read(file, kMaxConfigurationBytes);
    if (read.Result.Status == Ruvadi::Engine::FileStatus::Missing)
        return kApiSuccess;
    if (const auto services = read.Result.Ok() ? ParseConfiguration(read.Bytes) : std::nullopt)
    {
        m_configured = *services;
        LogLocked("configuration read: services=" + std::to_string(*services));
        return kApiSuccess;
    }
    // A damaged file (cut, not a plain file, too long, unreadable) goes aside before a write could replace it, and
    // nothing is configured; one that cannot be moved is left as it is and the configuration lives in memory.
    const std::string damage =
        read.Result.Ok() ? file.filename().string() + " does not hold services=<n>" : read.Result.Message;
    const auto moved = Ruvadi::Engine::FileStore::MoveAside(file, WallClockMillis());
    if (moved.Result.Ok())
    {
        m_dataFolderNote = "the configuration is damaged (" + damage + "); set aside as " +
                           moved.To.filename().string() + ", nothing configured";
    }
    else
    {
        // An empty folder makes Configure skip its write, so the damaged file that could not be
        // moved is not overwritten.
        m_dataFolder.clear();
        m_dataFolderNote = "the configuration is damaged (" + damage + ") and cannot be set aside (" +
                           moved.Result.Message + "); nothing configured, and nothing kept this run";
    }
    LogLocked("configuration unreadable: nothing configured");
    return kApiSuccess;
}

std::int32_t Tracker::DataFolderNote(char* buffer, std::int32_t capacity)
{
    std::lock_guard lock(m_mutex);
    return CopyOut(m_dataFolderNote, buffer, capacity);
}

void Tracker::SetServicesAvailable(std::int32_t services)
{
    std::lock_guard lock(m_mutex);
    m_available = services;
}

void Tracker::SetPermissionsRequired(std::uint64_t service, std::uint64_t permissions)
{
    std::lock_guard lock(m_mutex);
    m_required[service] = permissions;
}

void Tracker::SetPermissionStatus(std::uint64_t permission, std::uint64_t status)
{
    std::lock_guard lock(m_mutex);
    // Takes precedence over an installed device until a request answered by the device removes the
    // entry or a device is installed anew.
    m_statuses[permission] = status;
}

void Tracker::SetLocationAccess(std::int32_t backgroundAvailable, std::int32_t precise)
{
    std::lock_guard lock(m_mutex);
    // Reduced to the three values the readers expect: -5 becomes -1, which means work it out, and
    // 7 becomes 1.
    m_backgroundAccess = backgroundAvailable < 0 ? -1 : (backgroundAvailable != 0 ? 1 : 0);
    m_preciseAccess = precise < 0 ? -1 : (precise != 0 ? 1 : 0);
}

void Tracker::SetLastFitnessDataReceivedTime(std::uint64_t seconds)
{
    std::lock_guard lock(m_mutex);
    m_lastFitnessSeconds = seconds;
}

void Tracker::SetSessionStateFill(bool override, std::int64_t remainingDurationS, std::int32_t sessionActive)
{
    std::lock_guard lock(m_mutex);
    m_sessionFillOverride = override;
    m_sessionFill = {.remainingDurationS = remainingDurationS, .sessionActive = sessionActive};
}

void Tracker::SetDevicePermissions(const StrideLinkDevicePermissions* permissions)
{
    std::lock_guard lock(m_mutex);
    // All four functions are required, because the code that uses them calls them without
    // checking. An incomplete table therefore counts as none and removes the device.
    if (permissions == nullptr || permissions->State == nullptr || permissions->Request == nullptr ||
        permissions->ApiLevel == nullptr || permissions->OpenSettings == nullptr)
    {
        m_device.reset();
        return;
    }
    // The struct is copied, so the caller's may be a local variable. What its context points to is
    // not copied and must stay alive while the device is installed.
    m_device = *permissions;
    // The statuses now come from the device.
    m_statuses.clear();
}

void Tracker::ForceResult(const char* entryPoint, std::int32_t code)
{
    const std::string name = Text(entryPoint);
    std::lock_guard lock(m_mutex);
    // Success is never stored as a forced code; passing it lifts the force and the entry point
    // answers normally again.
    if (code == kApiSuccess)
        m_forced.erase(name);
    else
        m_forced[name] = code;
}

// Delivers held answers on the caller's thread, oldest first, and returns how many it ran. The
// queue is checked anew each time, so answers that a callback adds by hand delivery are run and
// counted in the same call, and a callback that resets the tracker ends the loop.
std::int32_t Tracker::DeliverPending()
{
    std::int32_t ran = 0;
    for (;;)
    {
        Callback callback;
        {
            std::lock_guard lock(m_mutex);
            if (m_held.empty())
                return ran;
            callback = std::move(m_held.front());
            // Taken off the queue before the client is called, so a callback that itself calls
            // DeliverPending does not get the same answer twice.
            m_held.pop_front();
            callback.Apply();
        }
        callback.Send();
        ++ran;
    }
}

std::int32_t Tracker::PendingCount()
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::int32_t>(m_held.size());
}

// Returns whether the workers finished in time. Answers held for manual delivery do not count, so
// it can return true while PendingCount is above zero. It must not be called from a worker's
// callback expecting success, as that worker is itself still outstanding.
bool Tracker::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_outstandingWorkers == 0; });
}

std::int32_t Tracker::TokenLength()
{
    std::lock_guard lock(m_mutex);
    // Never 0, since an update with length 0 removes the token; -1 means that none is held.
    return m_token ? m_token->first : -1;
}

std::uint64_t Tracker::TokenDigest()
{
    std::lock_guard lock(m_mutex);
    return m_token ? m_token->second : 0;
}

std::int32_t Tracker::CallCount(const char* entryPoint)
{
    const std::string name = Text(entryPoint);
    std::lock_guard lock(m_mutex);
    const auto found = m_callCounts.find(name);
    return found != m_callCounts.end() ? found->second : 0;
}

std::int32_t Tracker::CallLogSize()
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::int32_t>(m_callLog.size());
}

std::int32_t Tracker::CallLogLine(std::int32_t index, char* buffer, std::int32_t capacity)
{
    std::lock_guard lock(m_mutex);
    // Returns -1 for a bad index, which sets it apart from 0, the length of an empty line.
    if (index < 0 || static_cast<std::size_t>(index) >= m_callLog.size())
        return -1;
    return CopyOut(m_callLog[static_cast<std::size_t>(index)], buffer, capacity);
}

// Returns the full length, not the number of bytes copied, so a caller can ask with a null buffer
// and then provide length + 1 bytes.
std::int32_t Tracker::CopyOut(const std::string& line, char* buffer, std::int32_t capacity)
{
    if (buffer != nullptr && capacity > 0)
    {
        // One byte is kept for the terminator. A line of 10 characters with capacity 4 gives 3
        // characters and a terminator, and the return value is 10.
        const std::size_t copied = std::min(line.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(buffer, line.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<std::int32_t>(line.size());
}

// The 64-bit FNV-1a hash: each byte is mixed in with XOR before the multiplication, so the order
// of the bytes matters. The unsigned product wraps modulo 2 to the 64th by design, and the same
// bytes give the same digest in every run, so tests can compare it with a known value.
std::uint64_t Tracker::Digest(const std::uint8_t* bytes, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace Corvane::Platform::StrideLink::Fake
