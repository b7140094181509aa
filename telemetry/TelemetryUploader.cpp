#include "telemetry/TelemetryUploader.h"

#include "login/api/IAuthService.h"
#include "platform/mirrin/RpcFuture.h"
#include "protocol/runtime/WireFormat.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/TimeUtil.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;

namespace
{
// The encoded growth of an envelope by one more element of its repeated record field: tag, length, record.
std::int32_t AppendedRecordSize(const ClientTelemetryRecordProto& record)
{
    const std::size_t length = record.CalculateSize();
    return static_cast<std::int32_t>(1 + Ruvadi::Protocol::Wire::VarintSize(length) + length);
}
} // namespace

TelemetryUploader::TelemetryUploader(Corvane::Platform::Mirrin::Rpc::IRpcManager* rpcManager,
                                     Corvane::Platform::Auth::IAuthService* authService,
                                     ClientTelemetrySettingsDownloader& settings,
                                     ITelemetryFileManager& telemetryFileManager,
                                     std::vector<ITelemetryFileManager*> popOnlyTelemetryFileManagers,
                                     const Utils::TimeUtil& time, const Logging::LogService* logService,
                                     Corvane::Platform::Mirrin::Tasks::Executor executor)
    : m_logger(Logging::LogOptions::Flush, logService), m_rpcManager(rpcManager), m_authService(authService),
      m_settings(settings), m_telemetryFileManager(telemetryFileManager),
      m_popOnlyTelemetryFileManagers(std::move(popOnlyTelemetryFileManagers)), m_time(time),
      m_executor(std::move(executor)), m_lastTimeUpdate(time.MonotonicMs())
{
    if (!m_executor)
        m_executor = Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl::RunInline;
    m_settingsSubscription =
        m_settings.SubscribeSettingsUpdated([this](const ClientTelemetryClientSettingsProto& oldSettings,
                                                   const ClientTelemetryClientSettingsProto& newSettings)
                                            { OnTelemetrySettingsUpdated(oldSettings, newSettings); });
}

bool TelemetryUploader::IsConnected() const
{
    return m_authService != nullptr && m_authService->IsConnected();
}
bool TelemetryUploader::IsMinor() const
{
    return m_authService != nullptr && m_authService->IsMinor();
}
bool TelemetryUploader::IsEnabled() const
{
    return m_rpcManager != nullptr && IsConnected() && !IsMinor();
}

std::int32_t TelemetryUploader::GetEnvelopeEventsCount(ScopeId scopeId) const
{
    std::shared_lock lock(m_envelopeLock);
    const auto found = m_envelopes.find(scopeId);
    return found == m_envelopes.end() ? 0 : static_cast<std::int32_t>(found->second.Events.size());
}

ClientTelemetryBatchProto TelemetryUploader::CreateEnvelope(ScopeId scopeId)
{
    ClientTelemetryBatchProto envelope;
    envelope.TelemetryScopeId = scopeId;
    // Made whole and moved in: g++ 12 at -O3 reads an assignment of the constants here as an overlapping copy.
    envelope.ApiVersion = std::string(API_VERSION);
    envelope.MessageVersion = std::string(MESSAGE_VERSION);
    return envelope;
}

void TelemetryUploader::AddEvent(ClientTelemetryRecordProto eventRecord, ScopeId scopeId)
{
    const std::int32_t growth = AppendedRecordSize(eventRecord);
    std::unique_lock lock(m_envelopeLock);
    auto found = m_envelopes.find(scopeId);
    std::int32_t added = growth;
    if (found == m_envelopes.end())
    {
        found = m_envelopes.emplace(scopeId, CreateEnvelope(scopeId)).first;
        added += static_cast<std::int32_t>(found->second.CalculateSize());
    }
    found->second.Events.push_back(std::move(eventRecord));
    m_totalEnvelopeSize.fetch_add(added);
    m_totalEnvelopeEventsCount.fetch_add(1);
    m_totalBatchSize.fetch_add(1);
}

void TelemetryUploader::ConditionalFlush()
{
    const bool connected = IsConnected();
    const bool wasLoggedIn = m_wasLoggedIn.load();
    const bool firstSinceLogin = !wasLoggedIn && connected;
    const bool filesWaiting = wasLoggedIn && m_diskUploadNeeded.load();
    if ((firstSinceLogin || filesWaiting) && !m_isPaused.load() && m_settings.IsUploadEnabled())
    {
        // Files that failed on the way wait one flush interval; the first check after a login does not wait.
        if (firstSinceLogin || m_time.MonotonicMs() >= m_retryNotBefore.load())
        {
            m_diskUploadNeeded.store(false);
            if (IsEnabled())
            {
                UploadEnvelopeOnDisk();
            }
            else if (IsMinor())
            {
                // A minor's data is not kept; a player merely logged out keeps the files for the next login.
                try
                {
                    m_telemetryFileManager.ClearAllDataFromDisk("");
                }
                catch (const std::exception& error)
                {
                    m_logger.Error("ConditionalFlush-ClearingDataFromDisk", "{0}", error.what());
                }
            }
        }
    }
    m_wasLoggedIn.store(connected);

    const std::int64_t elapsed = m_time.MonotonicMs() - m_lastTimeUpdate.load();
    const std::int32_t size = m_totalEnvelopeSize.load();
    if (m_settings.IsFlushConditionsMet(size, elapsed))
    {
        m_logger.Info("Flush conditions met. Size: {0} elapsed time: {1} ms", size, elapsed);
        Flush();
    }
}

void TelemetryUploader::Flush()
{
    if (!IsEnabled() || m_totalBatchSize.load() <= 0)
        return;
    std::vector<ClientTelemetryBatchProto> toFlush;
    {
        std::unique_lock lock(m_envelopeLock);
        std::int32_t freshSize = 0;
        for (auto& [scope, envelope] : m_envelopes)
        {
            auto fresh = CreateEnvelope(scope);
            freshSize += static_cast<std::int32_t>(fresh.CalculateSize());
            if (!envelope.Events.empty())
                toFlush.push_back(std::exchange(envelope, std::move(fresh)));
            else
                envelope = std::move(fresh);
        }
        m_totalEnvelopeSize.store(freshSize);
        m_totalBatchSize.store(0);
        m_totalEnvelopeEventsCount.store(0);
    }
    const bool upload = m_settings.IsUploadEnabled() && !m_isPaused.load();
    for (auto& envelope : toFlush)
    {
        if (upload)
            UploadInNewThread({std::move(envelope), {}, nullptr});
        else
            FlushToDiskInNewThread(std::move(envelope));
    }
}

void TelemetryUploader::UploadEnvelopeOnDisk()
{
    if (!m_settings.IsUploadEnabled() || !IsEnabled())
        return;
    if (m_isPaused.load())
    {
        m_logger.Info("Paused, cannot upload from disk.");
        return;
    }
    std::vector<PendingEnvelope> popped;
    auto pop = [&popped](ITelemetryFileManager& manager)
    {
        for (auto& spooled : manager.PopTelemetryFromDisk(""))
            popped.push_back({std::move(spooled.Envelope), std::move(spooled.FileName), &manager});
    };
    try
    {
        pop(m_telemetryFileManager);
        for (auto* manager : m_popOnlyTelemetryFileManagers)
        {
            if (manager != nullptr)
                pop(*manager);
        }
    }
    catch (const std::exception& error)
    {
        // What was popped is still on disk, marked in flight; it is sent below.
        m_logger.Error("UploadEnvelopeOnDisk", "{0}", error.what());
    }
    m_logger.Info("Uploading {0} Envelopes on disk.", popped.size());
    for (auto& envelope : popped)
        UploadInNewThread(std::move(envelope));
}

void TelemetryUploader::UploadInNewThread(PendingEnvelope telemetryToFlush)
{
    m_uploadsInFlight.fetch_add(1);
    m_executor(
        [this, envelope = std::move(telemetryToFlush)]() mutable
        {
            if (envelope.Source == nullptr)
                SpoolBeforeUpload(envelope);
            UploadWithRpc(std::move(envelope));
        });
}

void TelemetryUploader::SpoolBeforeUpload(PendingEnvelope& telemetryToFlush)
{
    // A fresh envelope is durable before it leaves: should the process die during the upload, the next one finds
    // the file and sends it again.
    auto fileName = m_telemetryFileManager.WriteInFlight(telemetryToFlush.Envelope, "");
    if (!fileName)
    {
        // Sent all the same: the upload may still deliver it, and a failed one writes it again.
        m_logger.Error("UploadInNewThread", "{0} records go out without a spool file",
                       telemetryToFlush.Envelope.Events.size());
        return;
    }
    telemetryToFlush.FileName = std::move(*fileName);
    telemetryToFlush.Source = &m_telemetryFileManager;
}

void TelemetryUploader::UploadWithRpc(PendingEnvelope telemetryToFlush)
{
    if (!IsEnabled())
    {
        if (IsMinor())
            Drop(telemetryToFlush, m_droppedMinor);
        else
            Respool(telemetryToFlush, false);
        UploadEnded();
        return;
    }
    m_logger.Info("Uploading telemetry with Rpc.");
    try
    {
        auto payload = telemetryToFlush.Envelope.ToByteArray();
        auto request = m_rpcManager->CreateActionRequest(PLATFORM_CLIENT_ACTION, std::move(payload),
                                                         CreateRpcCompleteCallback(telemetryToFlush), nullptr);
        if (m_rpcManager->Send(request, m_rpcManager->DefaultTimeoutMs(), m_rpcManager->DefaultRetryDelayMs()) ==
            m_rpcManager->InvalidRpcId())
            throw std::runtime_error("the request was not sent");
    }
    catch (const std::exception& error)
    {
        m_logger.Error("UploadWithRpc", "{0}", error.what());
        Respool(telemetryToFlush, true);
        UploadEnded();
    }
    m_lastTimeUpdate.store(m_time.MonotonicMs());
}

Corvane::Platform::Mirrin::Rpc::ActionCallback
TelemetryUploader::CreateRpcCompleteCallback(PendingEnvelope telemetryToFlush)
{
    // An answer that comes after the uploader went finds nothing; its spool file stays for the next uploader.
    return [alive = std::weak_ptr<TelemetryUploader*>(m_alive), envelope = std::move(telemetryToFlush)](
               const Corvane::Platform::Mirrin::Tasks::IFuture<Corvane::Platform::Mirrin::Rpc::IActionResponse>&
                   response) mutable
    {
        if (const auto self = alive.lock())
            (*self)->OnRpcComplete(envelope, response.Value().RpcStatus());
    };
}

void TelemetryUploader::OnRpcComplete(PendingEnvelope& telemetryToFlush, RpcStatus status)
{
    struct Ended
    {
        TelemetryUploader& Uploader;
        ~Ended() { Uploader.UploadEnded(); }
    } ended{*this};
    switch (status)
    {
    case RpcStatus::Success:
        m_logger.Info("Rpc upload succeeded.");
        m_delivered.fetch_add(static_cast<std::int64_t>(telemetryToFlush.Envelope.Events.size()));
        Finish(telemetryToFlush);
        return;
    case RpcStatus::CancelledRequest:
    case RpcStatus::NoRetriesError:
        m_logger.Warn("Rpc upload {0}. Flushing telemetry to disk instead.",
                      status == RpcStatus::CancelledRequest ? "cancelled" : "gave up");
        Respool(telemetryToFlush, true);
        return;
    default:
        m_logger.Error("OnRpcComplete", "Rpc upload error status: {0}, {1} records",
                       Corvane::Platform::Mirrin::Rpc::ToString(status), telemetryToFlush.Envelope.Events.size());
        if (m_settings.EnableExperimentalFeatures())
            Respool(telemetryToFlush, true);
        else
            Drop(telemetryToFlush, m_droppedServerError);
        return;
    }
}

void TelemetryUploader::Respool(PendingEnvelope& telemetryToFlush, bool afterFailure)
{
    if (afterFailure)
    {
        const std::int64_t intervalMs = m_settings.UpdateIntervalInSec() * 1000;
        m_retryNotBefore.store(m_time.MonotonicMs() + intervalMs);
    }
    if (telemetryToFlush.Source != nullptr)
    {
        // Its file is still on disk: released for a later pop.
        telemetryToFlush.Source->CompleteUpload(telemetryToFlush.FileName, SpoolVerdict::Retry);
        m_diskUploadNeeded.store(true);
        return;
    }
    FlushToDiskInNewThread(std::move(telemetryToFlush.Envelope));
}

void TelemetryUploader::Finish(const PendingEnvelope& telemetryToFlush)
{
    if (telemetryToFlush.Source != nullptr)
        telemetryToFlush.Source->CompleteUpload(telemetryToFlush.FileName, SpoolVerdict::Delivered);
}

void TelemetryUploader::Drop(const PendingEnvelope& telemetryToFlush, std::atomic<std::int64_t>& counter)
{
    counter.fetch_add(static_cast<std::int64_t>(telemetryToFlush.Envelope.Events.size()));
    Finish(telemetryToFlush);
}

void TelemetryUploader::UploadEnded()
{
    // Never below zero, even should a transport both refuse a request and answer it.
    std::int32_t count = m_uploadsInFlight.load();
    while (count > 0 && !m_uploadsInFlight.compare_exchange_weak(count, count - 1))
    {
    }
}

void TelemetryUploader::FlushToDiskInNewThread(ClientTelemetryBatchProto telemetryToFlush)
{
    m_diskUploadNeeded.store(true);
    m_executor([this, envelope = std::move(telemetryToFlush)] { FlushToDisk(envelope); });
}

void TelemetryUploader::FlushToDisk(const ClientTelemetryBatchProto& telemetryToFlush)
{
    m_logger.Info("Flush to disk");
    if (!m_telemetryFileManager.WriteToDisk(telemetryToFlush, ""))
        m_logger.Error("FlushToDisk", "{0} records could not be written", telemetryToFlush.Events.size());
    m_lastTimeUpdate.store(m_time.MonotonicMs());
}

void TelemetryUploader::OnTelemetrySettingsUpdated(const ClientTelemetryClientSettingsProto& oldSettings,
                                                   const ClientTelemetryClientSettingsProto& telemetrySettings)
{
    const bool switchedOn = !oldSettings.IsUploadEnabled && telemetrySettings.IsUploadEnabled;
    m_diskUploadNeeded.store(switchedOn);
    if (switchedOn)
        ConditionalFlush();
}

} // namespace Corvane::Platform::Analytics::Telemetry
