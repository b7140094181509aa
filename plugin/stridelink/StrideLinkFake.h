#pragma once
// The fake tracker behind the stand-in's entry points: one process-wide object that keeps the configuration (in
// memory, or in a file of the data folder the app names), the permission statuses, breadcrumb sessions and the
// background token's length and digest, answers requests and dialogs as scripted, and logs every call. Any thread:
// the state is locked, and no callback runs while the lock is held.

#include "plugin/stridelink/StrideLinkFakeControl.h"
#include "plugin/stridelink/StrideLinkNative.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::StrideLink::Fake
{

class Tracker
{
public:
    using Answer = Native::StrideLinkFakeAnswer;

    static Tracker& Instance();

    Tracker();
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;
    ~Tracker();

    // Entry points (the exports forward to these).
    std::int32_t CoreConfigure(const Native::CoreConfiguration& configuration);
    std::int32_t Configure(std::uint64_t services);
    std::uint64_t ConfiguredServices();
    std::int32_t ServicesAvailable();
    std::uint64_t PermissionsRequired(std::uint64_t services);
    std::uint64_t PermissionStatus(std::uint64_t permission);
    std::int32_t RequestPermission(std::uint64_t permission, Native::NativePermissionsDelegateType callback);
    std::int32_t LocationDataAvailableInBackground();
    std::int32_t PreciseLocationAccess();
    std::int32_t CreateBreadcrumbSession(const Native::BreadcrumbSessionInfoInternal& info);
    std::int32_t EnableBreadcrumbSession(const char* sessionId, std::int32_t enabled,
                                         Native::NativeSessionDelegateType callback);
    std::int32_t QueryBreadcrumbSession(const char* sessionId, Native::BreadcrumbSessionState* state);
    std::uint64_t LastFitnessDataReceivedTime();
    std::int32_t UpdateBackgroundToken(const std::uint8_t* token, std::int32_t length);
    std::int32_t ShutdownClient();
    // Entry points that only log the call and honour a forced result.
    std::int32_t Plain(const char* entryPoint);
    std::int32_t ShowDialog(std::int32_t kind, std::string call, Native::NativeDialogDelegateType callback);
    // BGAndroidDeepLinkToSettings: logged, and the device's settings page opened when a device is set.
    std::int32_t DeepLinkToSettings();

    // Control.
    void Reset();
    void SetAnswer(std::int32_t kind, const Answer& answer);
    void PushAnswer(std::int32_t kind, const Answer& answer);
    static Answer DefaultAnswer();
    std::int32_t SetDataFolder(const char* folder);
    std::int32_t DataFolderNote(char* buffer, std::int32_t capacity);
    void SetServicesAvailable(std::int32_t services);
    void SetPermissionsRequired(std::uint64_t service, std::uint64_t permissions);
    void SetPermissionStatus(std::uint64_t permission, std::uint64_t status);
    void SetLocationAccess(std::int32_t backgroundAvailable, std::int32_t precise);
    void SetLastFitnessDataReceivedTime(std::uint64_t seconds);
    void SetSessionStateFill(bool override, std::int64_t remainingDurationS, std::int32_t sessionActive);
    void ForceResult(const char* entryPoint, std::int32_t code);
    void SetDevicePermissions(const Native::StrideLinkDevicePermissions* permissions);
    std::int32_t DeliverPending();
    std::int32_t PendingCount();
    bool WaitIdle(std::chrono::milliseconds timeout);
    std::int32_t TokenLength();
    std::uint64_t TokenDigest();
    std::int32_t CallCount(const char* entryPoint);
    std::int32_t CallLogSize();
    std::int32_t CallLogLine(std::int32_t index, char* buffer, std::int32_t capacity);

    // FNV-1a, 64 bits.
    static std::uint64_t Digest(const std::uint8_t* bytes, std::size_t size);

private:
    struct Session
    {
        std::int64_t DurationS = 0;
        std::int32_t MinUpdateIntervalS = 0;
        bool Active = false;
        std::chrono::steady_clock::time_point StartedAt{};
    };

    // One callback to send: apply runs under the lock (the state the answer changes, its log line), then send runs
    // without it.
    struct Callback
    {
        std::function<void()> Apply;
        std::function<void()> Send;
    };

    // Counts the call, and returns the forced result of the entry point (0 when none).
    std::int32_t EnterLocked(const std::string& entryPoint);
    void LogLocked(std::string line);
    // Copies line into buffer (NUL-terminated, cut to capacity) and returns its full length.
    static std::int32_t CopyOut(const std::string& line, char* buffer, std::int32_t capacity);
    Answer NextAnswerLocked(std::int32_t kind);
    // Counts and logs a request of the kind ("<call> -> <result>") and takes its answer: the forced result, 5 for
    // invalid arguments, the answer's refusal code, or 0 when the request is accepted.
    std::int32_t AcceptLocked(const std::string& entryPoint, std::int32_t kind, bool valid, const std::string& call,
                              Answer& answer);
    void ResetLocked();
    // Answers an accepted request as scripted: makeCallback(value) builds each callback.
    void Schedule(const Answer& answer, std::uint64_t ownValue,
                  const std::function<Callback(std::uint64_t value)>& makeCallback);
    void Run(const Callback& callback);
    std::uint64_t DerivedStatusLocked(std::uint64_t permission) const;
    // The status of a permission bit as the device's Android permissions give it, and the device's system dialog
    // for it (the status it leaves). Only with a device set.
    std::uint64_t DeviceStatusLocked(std::uint64_t permission) const;
    std::uint64_t DeviceRequestLocked(std::uint64_t permission);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_generation = 0;
    std::int32_t m_outstandingWorkers = 0;
    std::vector<std::thread> m_workers;
    std::vector<std::thread::id> m_finished; // workers of m_workers that have sent their answers
    std::deque<Callback> m_held;

    std::int32_t m_available = static_cast<std::int32_t>(Native::kAllServices);
    std::uint64_t m_configured = 0;
    std::string m_dataFolder;
    std::string m_dataFolderNote; // what SetDataFolder found wrong with the file there, and did about it
    std::map<std::uint64_t, std::uint64_t> m_required;
    std::map<std::uint64_t, std::uint64_t> m_statuses;
    std::optional<Native::StrideLinkDevicePermissions> m_device;
    std::int32_t m_backgroundAccess = -1;
    std::int32_t m_preciseAccess = -1;
    std::uint64_t m_lastFitnessSeconds = 0;
    bool m_sessionFillOverride = false;
    Native::BreadcrumbSessionState m_sessionFill{};
    std::map<std::string, Session, std::less<>> m_sessions;
    std::optional<std::pair<std::int32_t, std::uint64_t>> m_token; // length and digest
    std::map<std::string, std::int32_t, std::less<>> m_forced;
    std::map<std::string, std::int32_t, std::less<>> m_callCounts;
    std::vector<std::string> m_callLog;
    Answer m_answers[Native::kStrideLinkAnswerKinds]{};
    std::deque<Answer> m_pushed[Native::kStrideLinkAnswerKinds];
};

} // namespace Corvane::Platform::StrideLink::Fake
