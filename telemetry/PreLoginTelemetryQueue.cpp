/*
 * Collects encoded event records in memory and turns them into stored batches that are posted to
 * the gateway. RecordEncoded appends to the pending list and asks ScheduleBatchRequest for a run;
 * the run, on the executor, passes through UploadAllTelemetries and UploadTelemetryAsync, and the
 * answer ends in OnReply. All of this works on one shared State, which closures in flight own
 * together with the queue, while the timer and settings callbacks hold it weakly. RunLock covers
 * the merge with stored files and is taken before PendingLock; BusyLock covers the counters that
 * WaitUntilIdle watches.
 */
#include "telemetry/PreLoginTelemetryQueue.h"

#include "core/Format.h"
#include "engine/WebRequest.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/telemetry/AnalyticsTelemetryBaseEnvelope.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/GuardedStep.h"
#include "telemetry/IPreLoginRpcManager.h"
#include "telemetry/IPreLoginTelemetryStorage.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/TelemetryRecorderUtilities.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

using V1::TelemetryBatchProto;
using V1::TelemetryEventRecordProto;

// Has to be owned by a shared_ptr, because Dispatch and UploadTelemetryAsync call
// shared_from_this. That is why the first run is scheduled by the queue's constructor and not by
// the one below.
struct PreLoginTelemetryQueue::State : std::enable_shared_from_this<State>
{
    // Members are initialised in the order they are declared, so FilePrefix and Logger can read
    // EventName and Services, which are filled by then; the parameters they came from have already
    // been moved out.
    State(PreLoginQueueServices services, ScopeId scopeId, std::string eventName)
        : Services(std::move(services)), Scope(scopeId), EventName(std::move(eventName)),
          FilePrefix(Ruvadi::Protocol::EnumNameOrNumber(scopeId) + " " + EventName),
          Logger(Logging::LogOptions::Basic, Services.Log.get())
    {
    }

    // Work on the executor, counted as busy from the moment it is handed over.
    void Dispatch()
    {
        Busy(+1);
        // The closure owns State, so a run still waiting in the executor finds its locks and
        // storage after the queue is gone. The mark lives as long as the closure does.
        Services.Executor(
            [self = shared_from_this(),
             mark = std::make_shared<Ruvadi::Engine::WebRequest::InFlightMark>(Services.CountedOn)]
            {
                GuardedStep(self->Logger, "UploadAllTelemetries", [&] { self->UploadAllTelemetries(); });
                self->Busy(-1);
            });
    }

    void ScheduleBatchRequest(std::int64_t delayMs)
    {
        // Zero and negative delays both mean a run now.
        if (delayMs < 1)
        {
            // The run takes everything pending, so a wait that was already ticking for the same
            // records is called off.
            if (BatchTimer)
                BatchTimer->Stop();
            Dispatch();
            return;
        }
        // A new delay replaces the one before: records at 0 ms and 2000 ms lead to one run at
        // about 5000 ms. Without a timer a delayed request does nothing, and the records wait for
        // the next immediate run.
        if (BatchTimer)
            BatchTimer->Change(delayMs, 0);
    }

    // Stored events go in ahead of the pending ones, and the result is a single batch. While
    // another upload is in flight the run takes only the pending records and leaves the files
    // alone.
    void UploadAllTelemetries()
    {
        std::vector<TelemetryEventRecordProto> events;
        std::vector<std::string> merged;
        std::optional<std::string> fileName;
        TelemetryBatchProto batch;
        {
            // Held until the new batch is written and the request count is raised, but released
            // before sending, so a slow transport does not block StorePending or another run.
            std::lock_guard run(RunLock);
            // Files of an upload in flight are not taken again: it may still deliver them.
            if (RunningRequestCount.load() == 0 && Services.Storage)
                for (auto& [name, stored] : Services.Storage->LoadTelemetryFromDisk<TelemetryBatchProto>(FilePrefix))
                {
                    for (auto& event : stored.Events)
                        events.push_back(std::move(event));
                    merged.push_back(std::move(name));
                }
            {
                std::lock_guard pending(PendingLock);
                for (auto& event : Pending)
                    events.push_back(std::move(event));
                // From here the records exist only in this run's local list, until WriteToDisk
                // below has stored them.
                Pending.clear();
            }
            if (events.empty())
            {
                // Empty stored batches (a zero-length file among them) are done with.
                for (const auto& name : merged)
                    Services.Storage->Delete(name);
                return;
            }
            batch.EnvironmentId = std::string(ENVIRONMENT_VERSION);
            for (auto& event : events)
                batch.Events.push_back(std::move(event));
            // Raised while RunLock is still held, so the next run already sees 1 and does not load
            // the file that is about to be written for this upload.
            RunningRequestCount.fetch_add(1);
            // A second busy count besides the one from Dispatch: 1 at dispatch, 2 here, then down
            // to 0 as the run and the upload end, in either order. The queue is therefore not seen
            // as idle between the run and the reply.
            Busy(+1);
            // The merged batch is on disk before the files it replaces go.
            if (Services.Storage)
                fileName = Services.Storage->WriteToDisk(batch.ToByteArray(), FilePrefix);
            // If the write gave no file name, the merged files stay where they are, and the batch
            // is still sent from memory.
            if (fileName)
                for (const auto& name : merged)
                    Services.Storage->Delete(name);
        }
        UploadTelemetryAsync(std::move(batch), std::move(fileName));
    }

    // The request count and the busy count were raised for this upload; both come down when it ends.
    void UploadTelemetryAsync(TelemetryBatchProto batch, std::optional<std::string> fileName)
    {
        // For the two early exits only; once the request is handed over, the reply closure lowers
        // the same counts.
        const auto end = [this]
        {
            RunningRequestCount.fetch_sub(1);
            Busy(-1);
        };
        if (!Services.RpcManager)
        {
            Logger.Warn("RPCManager is empty");
            Count([](PreLoginUploadCounts& c) { ++c.Kept; });
            return end();
        }
        // Asked anew for each upload. A batch stopped here stays on disk, and the settings
        // callback starts a run when uploading is switched on.
        if (!Services.Settings || !Services.Settings->IsUploadEnabled())
        {
            Logger.Warn("IsUploadEnabled is false, skip upload");
            Count([](PreLoginUploadCounts& c) { ++c.Kept; });
            return end();
        }
        TelemetryRequestProto request;
        request.ApiVersion = std::string(API_VERSION);
        request.MessageVersion = std::string(MESSAGE_VERSION);
        request.TelemetryBatch = batch.ToByteArray();
        const auto records = static_cast<std::int64_t>(batch.Events.size());
        // The closure shares ownership of State, so a late reply can still delete its file and
        // lower the counts after the queue is destroyed.
        Services.RpcManager->SendAsync<ClientTelemetryResponseProto>(
            request,
            [self = shared_from_this(), fileName = std::move(fileName),
             records](Ruvadi::Core::Result<ClientTelemetryResponseProto> reply)
            {
                GuardedStep(self->Logger, "UploadTelemetryAsync", [&] { self->OnReply(reply, fileName, records); });
                // Lowered after OnReply and before the busy count, so whoever sees the queue idle
                // also finds the file handled, the upload counts updated and this request no
                // longer listed as running.
                self->RunningRequestCount.fetch_sub(1);
                self->Busy(-1);
            });
    }

    void OnReply(const Ruvadi::Core::Result<ClientTelemetryResponseProto>& reply,
                 const std::optional<std::string>& fileName, std::int64_t records)
    {
        if (!reply)
        {
            // The transport gave up: the file stays for a later run.
            Count([](PreLoginUploadCounts& c) { ++c.Kept; });
            Logger.Warn("Failed to upload pre-login telemetry. {0}", reply.Error().Message);
            Logger.Warn("Failed to upload pre-login telemetry. Faulty task.");
            return;
        }
        // A 2xx answer is delivery: the batch is not sent again, whatever its verdict.
        if (fileName)
            Services.Storage->Delete(*fileName);
        Count(
            [records](PreLoginUploadCounts& c)
            {
                ++c.Delivered;
                c.RecordsPosted += records;
            });
        // The verdict only selects the log level; by now the file is deleted and the records are
        // counted as posted.
        const auto status = reply->Status;
        if (status == ClientTelemetryResponseProto::Types::Status::SUCCESS)
            Logger.Info("response status is: {0}", Ruvadi::Protocol::EnumNameOrNumber(status));
        else
            Logger.Warn("Failed to upload pre-login telemetry. status: {0}",
                        Ruvadi::Protocol::EnumNameOrNumber(status));
    }

    // True means that nothing found pending is left unsaved, which includes an empty list. The
    // records are copied, not moved, so a failed write leaves the list as it was.
    bool StorePending()
    {
        // Keeps an upload run from emptying Pending between the copy and the erase below, which
        // relies on the copied records still being at the front.
        std::lock_guard run(RunLock);
        TelemetryBatchProto batch;
        {
            std::lock_guard pending(PendingLock);
            if (Pending.empty())
                return true;
            batch.EnvironmentId = std::string(ENVIRONMENT_VERSION);
            for (const auto& event : Pending)
                batch.Events.push_back(event);
        }
        if (!Services.Storage || !Services.Storage->WriteToDisk(batch.ToByteArray(), FilePrefix))
            return false;
        // PendingLock was free during the disk write, so recording was not held up. With 5 records
        // copied and 2 added meanwhile, the first 5 are erased and 2 remain.
        std::lock_guard pending(PendingLock);
        // Only those written: a record added meanwhile on another thread stays pending.
        Pending.erase(Pending.begin(), Pending.begin() + static_cast<std::ptrdiff_t>(batch.Events.size()));
        return true;
    }

    void Busy(int delta)
    {
        {
            std::lock_guard lock(BusyLock);
            BusyCount += delta;
        }
        // Waiters check the count themselves, so waking them before it reaches 0 does no harm.
        if (delta < 0)
            Idle.notify_all();
    }

    template <typename F> void Count(F change)
    {
        std::lock_guard lock(BusyLock);
        change(Counts);
    }

    const PreLoginQueueServices Services;
    const ScopeId Scope;
    const std::string EventName;
    const std::string FilePrefix;
    Logging::InternalLogHandler Logger;
    std::unique_ptr<IPeriodicTimer> BatchTimer;

    mutable std::mutex PendingLock; // guards Pending
    std::vector<TelemetryEventRecordProto> Pending;
    // Serialises the merge of stored files with the pending records, and the shutdown's store, so two runs never
    // take the same files.
    std::mutex RunLock;
    // Atomic because replies lower it without holding RunLock.
    std::atomic<std::int32_t> RunningRequestCount{0};

    mutable std::mutex BusyLock; // guards BusyCount and Counts
    mutable std::condition_variable Idle;
    int BusyCount = 0;
    PreLoginUploadCounts Counts;
};

PreLoginTelemetryQueue::PreLoginTelemetryQueue(PreLoginQueueServices services, ScopeId scopeId, std::string eventName)
    : m_state(std::make_shared<State>(std::move(services), scopeId, std::move(eventName)))
{
    // State owns the timer, so a callback that owned State would form a cycle and neither would be
    // freed. With a weak pointer, a callback that comes after State is gone does nothing.
    std::weak_ptr<State> weak = m_state;
    if (m_state->Services.Timers)
        m_state->BatchTimer = m_state->Services.Timers(
            [weak]
            {
                if (const auto state = weak.lock())
                    state->Dispatch();
            });
    if (m_state->Services.Settings)
        m_settingsSubscription = m_state->Services.Settings->SubscribeSettingsUpdated(
            [weak](const ClientTelemetryClientSettingsProto& oldSettings,
                   const ClientTelemetryClientSettingsProto& newSettings)
            {
                const auto state = weak.lock();
                if (!state)
                    return;
                // Only the change from off to on starts a run; an update that leaves uploading on
                // is just logged.
                if (!oldSettings.IsUploadEnabled && newSettings.IsUploadEnabled)
                    state->ScheduleBatchRequest(0);
                state->Logger.Info("Settings changed in client telemetry");
            });
    // Comes after the subscription, so a switch to enabled is not missed: an earlier one is seen
    // by this run, a later one by the callback.
    m_state->ScheduleBatchRequest(0);
}

PreLoginTelemetryQueue::~PreLoginTelemetryQueue()
{
    m_settingsSubscription.Dispose();
    if (m_state->BatchTimer)
        m_state->BatchTimer->Stop();
}

// Also returns false when there are no utilities to build the record with. True means queued, not
// delivered.
bool PreLoginTelemetryQueue::RecordEncoded(std::string encodedMessage)
{
    if (encodedMessage.empty() || m_state->Services.Utilities == nullptr)
    {
        m_state->Logger.Info("Message cannot be sent.");
        return false;
    }
    TelemetryEventRecordProto record =
        m_state->Services.Utilities->CreateTelemetryEventRecordProto(std::move(encodedMessage));
    record.EventName = m_state->EventName;
    record.Common.Mutable().TelemetryScopeId = m_state->Scope;
    m_state->Logger.Info("type that comes in: {0}", m_state->EventName);
    m_state->Logger.Info("record event name: {0}", m_state->EventName);
    // Read under the same lock as the insertion. With 99 waiting the 3000 ms delay starts again;
    // the 100th record makes the delay 0.
    std::size_t waiting = 0;
    {
        std::lock_guard lock(m_state->PendingLock);
        m_state->Pending.push_back(std::move(record));
        waiting = m_state->Pending.size();
    }
    m_state->Logger.Info("RecordEvent - {0} Sampled", m_state->EventName);
    // A full list is moved into a stored batch at once instead of dropping its oldest record.
    m_state->ScheduleBatchRequest(waiting >= MAX_PENDING_EVENT_COUNT ? 0 : BATCHING_TIMEOUT_MS);
    return true;
}

void PreLoginTelemetryQueue::Flush()
{
    m_state->ScheduleBatchRequest(0);
}

void PreLoginTelemetryQueue::FlushOnDestroy()
{
    // Storing first means the records are on disk even if the run below never gets to execute.
    // After a failed store they are still pending, and that run picks them up.
    if (!m_state->StorePending())
        m_state->Logger.Warn("Failed to store the pending pre-login telemetry");
    m_state->ScheduleBatchRequest(0);
}

void PreLoginTelemetryQueue::OnApplicationPause(bool paused)
{
    if (paused)
        FlushOnDestroy();
}

bool PreLoginTelemetryQueue::StorePending()
{
    return m_state->StorePending();
}

const std::string& PreLoginTelemetryQueue::FilePrefix() const
{
    return m_state->FilePrefix;
}

std::size_t PreLoginTelemetryQueue::PendingCount() const
{
    std::lock_guard lock(m_state->PendingLock);
    return m_state->Pending.size();
}

std::int32_t PreLoginTelemetryQueue::RunningRequestCount() const
{
    return m_state->RunningRequestCount.load();
}

bool PreLoginTelemetryQueue::IsBusy() const
{
    std::lock_guard lock(m_state->BusyLock);
    return m_state->BusyCount > 0;
}

// The lock is released while waiting, so runs and replies can lower the count. When the bound
// passes, the result is whether the count is 0 at that moment.
bool PreLoginTelemetryQueue::WaitUntilIdle(std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_state->BusyLock);
    return m_state->Idle.wait_for(lock, bound, [this] { return m_state->BusyCount == 0; });
}

PreLoginUploadCounts PreLoginTelemetryQueue::Counts() const
{
    // Copied under the lock, so Delivered and RecordsPosted, which change together, always match.
    std::lock_guard lock(m_state->BusyLock);
    return m_state->Counts;
}

} // namespace Corvane::Platform::Analytics::Telemetry
