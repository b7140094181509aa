#pragma once
// One pre-login queue: events wait in memory until 3000 ms after the latest (or until 100 wait, or a flush), then an
// upload run merges them with the queue's stored batches into one new stored file, deletes the files it merged
// (only once the new file is written, so a crash between the two loses nothing) and posts the batch to the gateway;
// the file goes once the gateway answered 2xx. The typed face is PreLoginTelemetryRecorder<T>. Recording on the
// caller's thread; runs and uploads on the executor; timers from the factory. Its parts are shared with the work
// in flight, so the queue may go while an upload still runs (the file then stays for a later run).

#include "platform/mirrin/AsyncTaskQueue.h"
#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "telemetry/SettingsSubscription.h"
#include "telemetry/TimerFactory.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Analytics::Telemetry
{

class IPreLoginRpcManager;
class IPreLoginTelemetryStorage;
class PreLoginTelemetrySettingsDownloader;
class TelemetryRecorderUtilities;
namespace Logging
{
class LogService;
}

// What a pre-login queue works with. The transport, the storage, the settings and the log are shared with the work
// in flight; the utilities are read on the recording thread only and must outlive the queue.
struct PreLoginQueueServices
{
    std::shared_ptr<IPreLoginRpcManager> RpcManager;
    std::shared_ptr<IPreLoginTelemetryStorage> Storage;
    std::shared_ptr<PreLoginTelemetrySettingsDownloader> Settings;
    const TelemetryRecorderUtilities* Utilities = nullptr;
    std::shared_ptr<const Logging::LogService> Log;
    Corvane::Platform::Mirrin::Tasks::Executor Executor;
    TimerFactory Timers;
    // The runtime whose web requests in flight a frame waits for; an upload run counts from its dispatch.
    Ruvadi::Engine::Runtime* CountedOn = nullptr;
};

// How uploads of a queue ended, for the host's line and the tests.
struct PreLoginUploadCounts
{
    std::int64_t Delivered = 0;     // a 2xx answer: the batch is gone from disk, whatever the verdict
    std::int64_t Kept = 0;          // the transport gave up or uploading is off: the file stays
    std::int64_t RecordsPosted = 0; // records in the batches that got a 2xx answer
};

class PreLoginTelemetryQueue final
{
public:
    using ScopeId = V1::TelemetryMetadataProto::Types::TelemetryScopeId;
    static constexpr std::string_view API_VERSION = "1";
    static constexpr std::string_view MESSAGE_VERSION = "1";
    static constexpr std::string_view ENVIRONMENT_VERSION = "1";
    static constexpr std::int64_t BATCHING_TIMEOUT_MS = 3000;
    static constexpr std::size_t MAX_PENDING_EVENT_COUNT = 100;

    // eventName is the type name of the tracking message (without namespace); the prefix of the queue's files is
    // the scope's name, a blank and that name. Starts an upload run at once for the batches of earlier runs.
    PreLoginTelemetryQueue(PreLoginQueueServices services, ScopeId scopeId, std::string eventName);
    // Stops the batching timer; what is pending stays in memory (call StorePending first to keep it).
    ~PreLoginTelemetryQueue();
    PreLoginTelemetryQueue(const PreLoginTelemetryQueue&) = delete;
    PreLoginTelemetryQueue& operator=(const PreLoginTelemetryQueue&) = delete;

    // Queues one encoded tracking message; false (logged "Message cannot be sent.") when it is empty.
    bool RecordEncoded(std::string encodedMessage);
    // An upload run now.
    void Flush();
    // The owner goes: what waits in memory is written to a stored file on this thread, then a run is started.
    void FlushOnDestroy();
    // The application goes to the background (paused true): the same as FlushOnDestroy.
    void OnApplicationPause(bool paused);
    // Writes what waits in memory to a new stored file now, on this thread; false when nothing could be written
    // (the records then stay pending).
    bool StorePending();

    [[nodiscard]] const std::string& FilePrefix() const;
    [[nodiscard]] std::size_t PendingCount() const;
    // Uploads of this queue in flight (a POST, its retry waits).
    [[nodiscard]] std::int32_t RunningRequestCount() const;
    // Runs and uploads that have not ended; the host waits for none to be left at shutdown.
    [[nodiscard]] bool IsBusy() const;
    // Waits (real time, at most bound) until no run or upload of this queue is busy; true when idle.
    bool WaitUntilIdle(std::chrono::milliseconds bound) const;
    [[nodiscard]] PreLoginUploadCounts Counts() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    SettingsSubscription m_settingsSubscription;
};

} // namespace Corvane::Platform::Analytics::Telemetry
