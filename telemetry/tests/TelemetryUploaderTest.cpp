/*
 * Drives a TelemetryUploader with fakes for login, requests and files and a clock that is moved by
 * hand. Work that the uploader hands out lands in m_work and runs in RunWork, and a request waits
 * in m_rpc.Pending until the test answers it. A typical test goes Start, Record, Flush, RunWork,
 * Answer and RunWork again, then checks the requests, the spool files and the drop counters.
 * Whatever a test changes between two of these steps is what the next step meets, so their order
 * is part of each case.
 */
#include "telemetry/TelemetryUploader.h"

#include "engine/ManualClock.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Scope = ClientTelemetryBatchProto::Types::TelemetryScopeId;
using Settings = ClientTelemetryClientSettingsProto;

constexpr std::int64_t kIntervalMs = 500'000; // the default flush interval

class UploaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
        m_auth.Connected = true;
    }

    // The settings first (their Initialize drops subscribers), then the uploader.
    TelemetryUploader& Start(bool uploadEnabled = true, bool experimental = false)
    {
        m_settings.Initialize(nullptr, &m_auth, {}, {}, uploadEnabled);
        if (experimental)
        {
            // The flag goes in before the uploader is built, so the uploader starts with it and
            // receives no change for it.
            auto settings = m_settings.GetSettingsCopy();
            settings.EnableExperimentalFeatures = true;
            m_settings.UpdateTelemetrySetting(settings);
        }
        // emplace destroys an uploader left from an earlier Start before it builds the new one.
        // The lambda only stores the work, so nothing the uploader queues runs inside its own
        // call.
        m_uploader.emplace(
            &m_rpc, &m_auth, m_settings, m_files, std::vector<ITelemetryFileManager*>{}, m_time, &m_logService,
            [this](Corvane::Platform::Mirrin::Tasks::Action work) { m_work.push_back(std::move(work)); });
        return *m_uploader;
    }
    // The pool's queued work items, in order, including those they queue.
    void RunWork()
    {
        while (!m_work.empty())
        {
            // The item is moved out and erased before it runs, because it may push more work; the
            // vector could then reallocate and leave a reference to its front dangling.
            auto work = std::move(m_work.front());
            m_work.erase(m_work.begin());
            work();
        }
    }
    // The clock takes seconds: 500'001 ms becomes 500.001.
    void Advance(std::int64_t ms) { m_clock.Advance(static_cast<double>(ms) / 1000.0); }
    void Record(Scope scope, int count = 1)
    {
        // The counter runs on over all calls in a test, so ids never repeat: ten records on a new
        // fixture are record-1 to record-10. ConditionalFlush follows each event, so login and
        // interval checks happen at event rate.
        for (int i = 0; i < count; ++i)
        {
            ClientTelemetryRecordProto record;
            record.RecordId = "record-" + std::to_string(++m_records);
            record.EventName = "TestEvent";
            m_uploader->AddEvent(std::move(record), scope);
            m_uploader->ConditionalFlush();
        }
    }
    [[nodiscard]] ClientTelemetryBatchProto SentEnvelope(std::size_t index) const
    {
        // The payload is parsed back from its bytes, so the tests see what would be sent. A
        // payload that does not parse fails the test and yields an empty envelope, and at() throws
        // for an index with no request.
        auto parsed = ClientTelemetryBatchProto::ParseFrom(m_rpc.Pending.at(index).Payload);
        EXPECT_TRUE(parsed.HasValue());
        return parsed.HasValue() ? *parsed : ClientTelemetryBatchProto{};
    }
    // One envelope of three records in a spool file, written while paused.
    void SpoolOneEnvelope()
    {
        // The work must run before Resume, so that the file is written while the uploader is still
        // paused. The ASSERT at the end leaves only this helper; the calling test goes on.
        m_uploader->Pause();
        Record(Scope::GAME, 3);
        m_uploader->Flush();
        RunWork();
        m_uploader->Resume();
        ASSERT_EQ(m_files.Files.size(), 1U);
    }

    // Declaration order matters: m_time is built on m_clock, and m_settings on m_time,
    // m_logService and m_timer.
    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    Utils::TimeUtil m_time{m_clock};
    Logging::LogService m_logService;
    std::shared_ptr<Testing::RecordingLogHandler> m_log = std::make_shared<Testing::RecordingLogHandler>();
    ManualPeriodicTimer m_timer;
    Testing::FakeAuthService m_auth;
    Testing::ScriptedRpcManager m_rpc;
    Testing::MemoryFileManager m_files;
    ClientTelemetrySettingsDownloader m_settings{m_time, &m_logService, m_timer, 7};
    std::vector<Corvane::Platform::Mirrin::Tasks::Action> m_work;
    // Declared after the clock, the fakes, the settings and m_work, so it is destroyed before what
    // it points to. The optional lets a test end its life early with reset.
    std::optional<TelemetryUploader> m_uploader;
    int m_records = 0;
};

TEST_F(UploaderTest, TenEventsStayInOneEnvelopeUntilTheIntervalHasPassed)
{
    Start();
    Record(Scope::GAME, 10);
    RunWork();
    EXPECT_TRUE(m_rpc.Pending.empty());
    EXPECT_EQ(m_uploader->GetEnvelopeEventsCount(Scope::GAME), 10);
    // Read before the flush, which leaves an empty envelope behind. Only GAME has been used, so
    // this total can be compared with the one envelope sent.
    const std::int32_t sizeBeforeFlush = m_uploader->TotalEnvelopeSize();

    Advance(kIntervalMs + 1);
    m_uploader->ConditionalFlush();
    RunWork();
    ASSERT_EQ(m_rpc.Pending.size(), 1U);
    EXPECT_EQ(m_rpc.Pending[0].Method, TelemetryUploader::PLATFORM_CLIENT_ACTION);
    EXPECT_EQ(m_rpc.Pending[0].TimeoutMs, m_rpc.DefaultTimeoutMs());
    EXPECT_EQ(m_rpc.Pending[0].RetryDelayMs, m_rpc.DefaultRetryDelayMs());
    const auto sent = SentEnvelope(0);
    EXPECT_EQ(sent.TelemetryScopeId, Scope::GAME);
    EXPECT_EQ(sent.ApiVersion, "1");
    ASSERT_EQ(sent.Events.size(), 10U);
    EXPECT_EQ(sent.Events[9].RecordId, "record-10");
    EXPECT_EQ(sizeBeforeFlush, static_cast<std::int32_t>(sent.CalculateSize())); // the incremental bookkeeping
}

TEST_F(UploaderTest, AFlushSendsOnlyNonEmptyScopesAndTwiceSendsOnce)
{
    Start();
    Record(Scope::COMMON);
    m_uploader->Flush();
    Record(Scope::GAME, 2);
    // COMMON's envelope is empty again by now, so this flush sends GAME alone and the next one
    // sends nothing: two requests from three flushes.
    m_uploader->Flush();
    m_uploader->Flush();
    RunWork();
    ASSERT_EQ(m_rpc.Pending.size(), 2U);
    EXPECT_EQ(SentEnvelope(1).TelemetryScopeId, Scope::GAME);
    EXPECT_EQ(SentEnvelope(1).Events.size(), 2U);
    // Both scopes used keep an empty envelope of 8 bytes, 2 * 8 = 16. The batch total is zero
    // although neither request has been answered.
    EXPECT_EQ(m_uploader->TotalEnvelopeSize(), 16);
    EXPECT_EQ(m_uploader->TotalBatchSize(), 0);
    EXPECT_EQ(TelemetryUploader::CreateEnvelope(Scope::GAME).CalculateSize(), 8U);
}

TEST_F(UploaderTest, PausedOrUploadSwitchedOffFlushesGoToSpoolFiles)
{
    Start(/*uploadEnabled*/ false);
    Record(Scope::GAME, 2);
    Record(Scope::COMMON);
    m_uploader->Flush();
    RunWork();
    EXPECT_TRUE(m_rpc.Pending.empty());
    EXPECT_EQ(m_files.Files.size(), 2U);
    EXPECT_TRUE(m_uploader->DiskUploadNeeded());

    // Switching upload on sends them.
    auto settings = m_settings.GetSettingsCopy();
    settings.IsUploadEnabled = true;
    // No flush is called here: the update itself reaches the uploader, which queues the sending of
    // both files.
    m_settings.UpdateTelemetrySetting(settings);
    RunWork();
    EXPECT_EQ(m_rpc.Pending.size(), 2U);
}

// How each answer ends the life of a freshly flushed envelope.
TEST_F(UploaderTest, CompletionStatusByStatus)
{
    // Files is the number of spool files left after the answer. DroppedServerError counts records,
    // not envelopes, so one lost envelope of two records gives 2.
    struct Case
    {
        RpcStatus Status;
        bool Experimental;
        std::size_t Files;
        std::int64_t DroppedServerError;
    };
    // ServerError stands here twice: by default it drops the records and their file, with
    // experimental features on it keeps the file and counts nothing.
    const Case cases[] = {
        {RpcStatus::Success, false, 0, 0},        {RpcStatus::CancelledRequest, false, 1, 0},
        {RpcStatus::NoRetriesError, false, 1, 0}, {RpcStatus::ServerError, false, 0, 2},
        {RpcStatus::ParsingError, false, 0, 2},   {RpcStatus::ServerError, true, 1, 0},
        {RpcStatus::AccessDenied, true, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Corvane::Platform::Mirrin::Rpc::ToString(c.Status));
        // Each case needs a new uploader, since the expected drop counts are absolute. The old one
        // goes before its files and requests are cleared.
        m_uploader.reset();
        m_files.ClearAllDataFromDisk("");
        m_rpc.Pending.clear();
        Start(true, c.Experimental);
        Record(Scope::GAME, 2);
        m_uploader->Flush();
        RunWork();
        ASSERT_EQ(m_rpc.Pending.size(), 1U);
        m_rpc.Answer(c.Status);
        RunWork();
        EXPECT_EQ(m_files.Files.size(), c.Files);
        EXPECT_EQ(m_uploader->Dropped().ServerError, c.DroppedServerError);
        if (c.Files == 1)
        {
            EXPECT_EQ(m_files.Files.begin()->second.Events.size(), 2U);
        }
    }
}

TEST_F(UploaderTest, AFlushedEnvelopeIsInItsSpoolFileBeforeItsUploadStarts)
{
    Start();
    Record(Scope::GAME, 2);
    m_uploader->Flush();
    RunWork();
    ASSERT_EQ(m_rpc.Pending.size(), 1U);
    ASSERT_EQ(m_files.Files.size(), 1U);
    EXPECT_EQ(m_files.Files.begin()->second.Events.size(), 2U);
    // File, in-flight mark and request exist together here; the mark is what keeps the disk upload
    // below from sending the same records twice.
    EXPECT_EQ(m_files.InFlight.size(), 1U);
    m_uploader->UploadEnvelopeOnDisk(); // the upload in flight holds its file
    RunWork();
    EXPECT_EQ(m_rpc.Pending.size(), 1U);

    m_rpc.Answer(RpcStatus::Success);
    RunWork();
    EXPECT_TRUE(m_files.Files.empty());
    EXPECT_TRUE(m_files.InFlight.empty());
}

TEST_F(UploaderTest, AnEnvelopeWhoseSpoolWriteFailsIsSentAllTheSameAndWrittenAgainWhenItsUploadFails)
{
    Start();
    Record(Scope::GAME, 2);
    m_files.FailWrites = true;
    m_uploader->Flush();
    RunWork();
    ASSERT_EQ(m_rpc.Pending.size(), 1U);
    EXPECT_TRUE(m_files.Files.empty());
    EXPECT_TRUE(m_log->Contains("2 records go out without a spool file"));

    m_files.FailWrites = false;
    // No file holds these records, so the failed answer has to write them now; that is why writes
    // work again before it arrives.
    m_rpc.Answer(RpcStatus::CancelledRequest);
    RunWork();
    ASSERT_EQ(m_files.Files.size(), 1U);
    EXPECT_EQ(m_files.Files.begin()->second.Events.size(), 2U);
    EXPECT_TRUE(m_files.InFlight.empty());
}

TEST_F(UploaderTest, ASpoolFileStaysUntilItsUploadSucceeds)
{
    Start();
    SpoolOneEnvelope();
    m_uploader->UploadEnvelopeOnDisk();
    RunWork();
    ASSERT_EQ(m_rpc.Pending.size(), 1U);
    EXPECT_EQ(m_files.Files.size(), 1U); // still on disk while in flight
    m_uploader->UploadEnvelopeOnDisk();  // a second pop does not take it again
    RunWork();
    EXPECT_EQ(m_rpc.Pending.size(), 1U);

    m_rpc.Answer(RpcStatus::CancelledRequest);
    RunWork();
    EXPECT_EQ(m_files.Files.size(), 1U); // kept, not written a second time
    EXPECT_TRUE(m_files.InFlight.empty());

    m_uploader->UploadEnvelopeOnDisk();
    RunWork();
    // The answered request has left Pending, so this one is the new attempt, possible because the
    // failure released the file.
    ASSERT_EQ(m_rpc.Pending.size(), 1U);
    m_rpc.Answer(RpcStatus::Success);
    // Checked without RunWork: the file is deleted while the answer is being handled.
    EXPECT_TRUE(m_files.Files.empty());
}

TEST_F(UploaderTest, ADroppingVerdictDeletesTheSpoolFileAndCountsItsRecords)
{
    Start();
    SpoolOneEnvelope();
    m_uploader->UploadEnvelopeOnDisk();
    RunWork();
    m_rpc.Answer(RpcStatus::ServerError);
    EXPECT_TRUE(m_files.Files.empty());
    // Three is the record count of SpoolOneEnvelope's single file.
    EXPECT_EQ(m_uploader->Dropped().ServerError, 3);
    EXPECT_TRUE(m_log->Contains("Rpc upload error status: ServerError, 3 records"));
}

TEST_F(UploaderTest, FilesThatFailedOnTheWayWaitOneFlushIntervalBeforeTheyAreSentAgain)
{
    Start();
    Record(Scope::GAME); // first check after login: nothing on disk yet
    m_uploader->Flush();
    RunWork();
    m_rpc.Answer(RpcStatus::NoRetriesError);
    RunWork();
    ASSERT_EQ(m_files.Files.size(), 1U);
    ASSERT_TRUE(m_uploader->DiskUploadNeeded());

    // Events keep coming while the server fails: no re-send at event rate.
    Record(Scope::COMMON, 5);
    // At 499'999 ms after the failure neither the new events nor the waiting file may go out; one
    // more millisecond makes the file due.
    Advance(kIntervalMs - 1);
    Record(Scope::COMMON);
    RunWork();
    EXPECT_TRUE(m_rpc.Pending.empty());
    EXPECT_TRUE(m_uploader->DiskUploadNeeded());

    Advance(1);
    m_uploader->ConditionalFlush();
    RunWork();
    ASSERT_FALSE(m_rpc.Pending.empty());
    // The records made since the failure are all COMMON, so a GAME envelope in front must come
    // from the file.
    EXPECT_EQ(SentEnvelope(0).TelemetryScopeId, Scope::GAME);
}

TEST_F(UploaderTest, TheFlushIntervalIsMeasuredOnTheMonotonicClock)
{
    Start();
    Record(Scope::GAME);
    // A daylight-saving shift moves local time by an hour: no flush yet.
    m_time.SetZoneOffsetMs(3'600'000);
    // The wall clock jumps two hours and the zone one, both far beyond the 500 seconds of the
    // interval, so a flush measured on either would show up here.
    m_clock.SetUnixMillis(1'700'000'000'000 + 7'200'000);
    m_uploader->ConditionalFlush();
    RunWork();
    EXPECT_TRUE(m_rpc.Pending.empty());
    Advance(kIntervalMs + 1);
    m_uploader->ConditionalFlush();
    RunWork();
    EXPECT_EQ(m_rpc.Pending.size(), 1U);
}

// Envelopes that cannot be sent when their work item runs are spooled, not lost; a minor's are dropped.
TEST_F(UploaderTest, EnvelopesThatCannotBeSentAreSpooled)
{
    struct Case
    {
        const char* Name;
        bool Disconnect;
        bool Minor;
        bool FailCreate;
        bool FailSend;
        std::size_t Files;
        std::int64_t DroppedMinor;
    };
    const Case cases[] = {
        {"disconnected", true, false, false, false, 1, 0},
        {"minor", false, true, false, false, 0, 2},
        {"create fails", false, false, true, false, 1, 0},
        {"send fails", false, false, false, true, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_uploader.reset();
        m_files.ClearAllDataFromDisk("");
        // The previous case may have left the login disconnected or a minor's, so both are put
        // back before Start and Record.
        m_auth.Connected = true;
        m_auth.Minor = false;
        Start();
        Record(Scope::GAME, 2);
        m_uploader->Flush();
        // Set after the flush and before RunWork: the envelope was sendable when it was queued,
        // and the work item itself has to notice the change.
        m_auth.Connected = !c.Disconnect;
        m_auth.Minor = c.Minor;
        m_rpc.FailCreate = c.FailCreate;
        m_rpc.FailSend = c.FailSend;
        RunWork();
        m_rpc.FailCreate = false;
        m_rpc.FailSend = false;
        EXPECT_TRUE(m_rpc.Pending.empty());
        EXPECT_EQ(m_files.Files.size(), c.Files);
        EXPECT_EQ(m_uploader->Dropped().Minor, c.DroppedMinor);
    }
}

TEST_F(UploaderTest, AMinorsLoginClearsTheSpoolAndALogoutKeepsIt)
{
    Start();
    SpoolOneEnvelope();
    m_auth.Connected = false;
    m_uploader->ConditionalFlush(); // a logout with files waiting
    EXPECT_EQ(m_files.Files.size(), 1U);

    m_auth.Connected = true;
    m_auth.Minor = true;
    // The check clears the spool directly, with no work item to run. It is the minor's login that
    // does it, as the logout above left the file alone.
    m_uploader->ConditionalFlush();
    EXPECT_TRUE(m_files.Files.empty());
}

TEST_F(UploaderTest, TheFirstCheckAfterLoginSendsEarlierRunsFiles)
{
    ClientTelemetryBatchProto earlier = TelemetryUploader::CreateEnvelope(Scope::GAME);
    earlier.Events.emplace_back().RecordId = "earlier";
    // Written before the uploader exists, as a file from an earlier run would be.
    ASSERT_TRUE(m_files.WriteToDisk(earlier, ""));
    Start();
    // The ConditionalFlush in Record makes the first check. The new event stays in its envelope,
    // as no interval has passed, so the single request is the earlier file.
    Record(Scope::GAME);
    RunWork();
    ASSERT_EQ(m_rpc.Pending.size(), 1U);
    EXPECT_EQ(SentEnvelope(0).Events.at(0).RecordId, "earlier");
}

TEST_F(UploaderTest, ADestroyedUploaderIsNotCalledBySettingsUpdates)
{
    Start(false);
    m_uploader.reset();
    auto settings = m_settings.GetSettingsCopy();
    settings.IsUploadEnabled = true;
    // The real check is that this call returns: a subscription that outlived the uploader would
    // call into a destroyed object. The expectation below only shows that the update took effect.
    m_settings.UpdateTelemetrySetting(settings);
    EXPECT_TRUE(m_settings.IsUploadEnabled());
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
