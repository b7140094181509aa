#pragma once
// The uploader of the post-login recorders: one open envelope per scope, flushed when the settings' time or size
// condition holds, each flushed envelope sent as one platform action or written to a spool file. Nothing it was
// given is lost on the way: an envelope that cannot be sent goes to a spool file, and a spool file goes only when
// its upload ended in Success or in a verdict that drops it on purpose (a minor's data, a server error without
// experimental features). Transport failures (cancelled, no retries left) are sent again no sooner than one flush
// interval later, so a failing server is not hit at event rate.
//
// Threads: AddEvent, ConditionalFlush and Flush on the recording thread (any thread is safe); uploads and file
// writes run as work items on the executor; the completion runs where the RPC manager delivers answers. The
// borrowed neighbours must outlive the uploader; the executor's work items must have run before it goes, while an
// answer that arrives after it went is dropped (its spool file stays for the next uploader).

#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcStatus.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/ITelemetryFileManager.h"
#include "telemetry/ITelemetryUploader.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/SettingsSubscription.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{
class IAuthService;
}

namespace Corvane::Platform::Analytics::Telemetry
{

class ClientTelemetrySettingsDownloader;
namespace Utils
{
class TimeUtil;
}

class TelemetryUploader final : public ITelemetryUploader
{
public:
    using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;

    static constexpr std::int32_t PLATFORM_CLIENT_ACTION = 5018;
    static constexpr std::string_view API_VERSION = "1";
    static constexpr std::string_view MESSAGE_VERSION = "1";

    // An envelope on its way; FileName is its spool file (popped, or written before the upload), Source the
    // manager that holds it; both empty when no file holds it.
    struct PendingEnvelope
    {
        ClientTelemetryBatchProto Envelope;
        std::string FileName;
        ITelemetryFileManager* Source = nullptr;
    };

    // Records dropped on purpose, by reason.
    struct DropCounts
    {
        std::int64_t Minor = 0;
        std::int64_t ServerError = 0;
    };

    TelemetryUploader(Corvane::Platform::Mirrin::Rpc::IRpcManager* rpcManager,
                      Corvane::Platform::Auth::IAuthService* authService, ClientTelemetrySettingsDownloader& settings,
                      ITelemetryFileManager& telemetryFileManager,
                      std::vector<ITelemetryFileManager*> popOnlyTelemetryFileManagers, const Utils::TimeUtil& time,
                      const Logging::LogService* logService, Corvane::Platform::Mirrin::Tasks::Executor executor);
    TelemetryUploader(const TelemetryUploader&) = delete;
    TelemetryUploader& operator=(const TelemetryUploader&) = delete;

    [[nodiscard]] std::int32_t GetEnvelopeEventsCount(ScopeId scopeId) const;

    void AddEvent(ClientTelemetryRecordProto eventRecord, ScopeId scopeId) override;
    void Flush() override;
    void ConditionalFlush() override;
    void Pause() override { m_isPaused.store(true); }
    void Resume() override { m_isPaused.store(false); }

    void UploadEnvelopeOnDisk();
    [[nodiscard]] static ClientTelemetryBatchProto CreateEnvelope(ScopeId scopeId);
    void OnTelemetrySettingsUpdated(const ClientTelemetryClientSettingsProto& oldSettings,
                                    const ClientTelemetryClientSettingsProto& telemetrySettings);

    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] bool IsPaused() const { return m_isPaused.load(); }
    [[nodiscard]] bool DiskUploadNeeded() const { return m_diskUploadNeeded.load(); }
    [[nodiscard]] std::int32_t TotalBatchSize() const { return m_totalBatchSize.load(); }
    [[nodiscard]] std::int32_t TotalEnvelopeSize() const { return m_totalEnvelopeSize.load(); }
    [[nodiscard]] std::int32_t TotalEnvelopeEventsCount() const { return m_totalEnvelopeEventsCount.load(); }
    [[nodiscard]] DropCounts Dropped() const { return {m_droppedMinor.load(), m_droppedServerError.load()}; }
    // Records whose upload ended in Success.
    [[nodiscard]] std::int64_t DeliveredRecords() const { return m_delivered.load(); }
    // Uploads handed over and not yet ended: queued, being sent, or waiting for their answer. An owner that waits
    // for this to reach 0 before the uploader goes lets every answer complete its spool file.
    [[nodiscard]] std::int32_t UploadsInFlight() const { return m_uploadsInFlight.load(); }

private:
    // Queues the upload; a fresh envelope is first written to a spool file marked in flight.
    void UploadInNewThread(PendingEnvelope telemetryToFlush);
    void SpoolBeforeUpload(PendingEnvelope& telemetryToFlush);
    void UploadWithRpc(PendingEnvelope telemetryToFlush);
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionCallback
    CreateRpcCompleteCallback(PendingEnvelope telemetryToFlush);
    void OnRpcComplete(PendingEnvelope& telemetryToFlush, Corvane::Platform::Mirrin::Rpc::RpcStatus status);
    void FlushToDiskInNewThread(ClientTelemetryBatchProto telemetryToFlush);
    void FlushToDisk(const ClientTelemetryBatchProto& telemetryToFlush);
    // An envelope that was not delivered and must be sent again later: written to a spool file, or its popped file
    // kept; not before one flush interval when it failed on the way.
    void Respool(PendingEnvelope& telemetryToFlush, bool afterFailure);
    // An envelope that ends here: its spool file, if any, goes.
    void Finish(const PendingEnvelope& telemetryToFlush);
    void Drop(const PendingEnvelope& telemetryToFlush, std::atomic<std::int64_t>& counter);
    void UploadEnded();
    [[nodiscard]] bool IsMinor() const;
    [[nodiscard]] bool IsConnected() const;

    Logging::InternalLogHandler m_logger;
    Corvane::Platform::Mirrin::Rpc::IRpcManager* m_rpcManager;
    Corvane::Platform::Auth::IAuthService* m_authService;
    ClientTelemetrySettingsDownloader& m_settings;
    ITelemetryFileManager& m_telemetryFileManager;
    std::vector<ITelemetryFileManager*> m_popOnlyTelemetryFileManagers;
    const Utils::TimeUtil& m_time;
    Corvane::Platform::Mirrin::Tasks::Executor m_executor;

    mutable std::shared_mutex m_envelopeLock; // guards m_envelopes; the counters change only under it
    std::map<ScopeId, ClientTelemetryBatchProto> m_envelopes;
    std::atomic<std::int32_t> m_totalBatchSize{0};
    std::atomic<std::int32_t> m_totalEnvelopeSize{0};
    std::atomic<std::int32_t> m_totalEnvelopeEventsCount{0};

    std::atomic<bool> m_wasLoggedIn{false};
    std::atomic<bool> m_isPaused{false};
    std::atomic<bool> m_diskUploadNeeded{true};
    // Monotonic milliseconds: the start of the flush interval, and the earliest time spool files that failed on
    // the way are sent again.
    std::atomic<std::int64_t> m_lastTimeUpdate;
    std::atomic<std::int64_t> m_retryNotBefore{0};
    std::atomic<std::int64_t> m_delivered{0};
    std::atomic<std::int64_t> m_droppedMinor{0};
    std::atomic<std::int64_t> m_droppedServerError{0};
    std::atomic<std::int32_t> m_uploadsInFlight{0};

    SettingsSubscription m_settingsSubscription;
    // Completions of uploads still in flight when the uploader goes hold it weakly (main thread, like them).
    std::shared_ptr<TelemetryUploader*> m_alive = std::make_shared<TelemetryUploader*>(this);
};

} // namespace Corvane::Platform::Analytics::Telemetry
