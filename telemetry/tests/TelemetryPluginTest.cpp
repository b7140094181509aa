// The telemetry end to end through the real stand-in library: records reach the collect action in their scope's
// envelope, the downloaded settings steer sampling, flushing and upload, and every answer of the wire leaves each
// record in exactly one place.

#include "telemetry/tests/PluginTelemetryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{
namespace
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Server = Ruvadi::Plugin::FakeGame::FakeTelemetryServer;
constexpr std::int32_t kCollect = Server::kCollectClientTelemetry;

// A spool folder of this test, empty.
std::string FreshFolder()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string folder = TestFolder(name);
    std::filesystem::remove_all(folder);
    return folder;
}

std::vector<std::int64_t> Sorted(std::vector<std::int64_t> tags)
{
    std::sort(tags.begin(), tags.end());
    return tags;
}

class TelemetryPluginTest : public PluginTelemetryFixture
{
};

TEST_F(TelemetryPluginTest, RecordsReachTheCollectActionInTheirScopesEnvelope)
{
    StartClient(FreshFolder());
    EXPECT_EQ(Server->SettingsRequests(), 1);
    ASSERT_TRUE(Settings.IsUploadEnabled());
    ASSERT_EQ(Settings.UpdateIntervalInSec(), Server::kDefaultFlushIntervalSec);

    for (const std::int64_t tag : {1, 2, 3})
        EXPECT_EQ(RecordTagged(ScopeId::COMMON, tag), RecordOutcome::Sampled);
    for (const std::int64_t tag : {4, 5})
        EXPECT_EQ(RecordTagged(ScopeId::GAME, tag), RecordOutcome::Sampled);
    Pump();
    EXPECT_TRUE(Server->Batches().empty()); // inside the flush interval

    AdvanceMs(Server::kDefaultFlushIntervalSec * 1000 + 1);
    RecordTagged(ScopeId::GAME, 6);
    Pump();

    std::map<ScopeId, std::vector<std::int64_t>> byScope;
    for (const auto& batch : Server->Batches())
    {
        EXPECT_EQ(batch.ApiVersion, "1");
        EXPECT_EQ(batch.MessageVersion, "1");
        for (const auto& record : batch.Events)
            byScope[batch.TelemetryScopeId].push_back(Wrapper::ParseFrom(record.EncodedMessage)->BootTime().DurationMs);
    }
    EXPECT_EQ(Server->Batches().size(), 2U);
    EXPECT_EQ(byScope[ScopeId::COMMON], (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(byScope[ScopeId::GAME], (std::vector<std::int64_t>{4, 5, 6}));
    EXPECT_EQ(Uploader->DeliveredRecords(), 6);
    EXPECT_EQ(SpoolFileCount(), 0U);
    EXPECT_EQ(Server->RefusedCalls(), 0);
}

// Which events the downloaded settings keep.
TEST_F(TelemetryPluginTest, TheDownloadedSettingsDecideSampling)
{
    struct Case
    {
        const char* Name;
        double Probability;
        bool PlayerBased;
        double PlayerHash;
        std::vector<std::pair<std::string, double>> Special;
        RecordOutcome BootTime;
        RecordOutcome LogIn;
    };
    const Case cases[] = {
        {"nothing sampled but the always-sampled login",
         0.0,
         false,
         0.0,
         {},
         RecordOutcome::NotSampled,
         RecordOutcome::Sampled},
        {"the special map before the always-sampled set",
         0.0,
         false,
         0.0,
         {{"CommonTelemetryBootTime", 1.0}, {"CommonTelemetryLogIn", 0.0}},
         RecordOutcome::Sampled,
         RecordOutcome::NotSampled},
        {"player hash above the probability", 0.25, true, 0.3, {}, RecordOutcome::NotSampled, RecordOutcome::Sampled},
        {"player hash at the probability", 0.3, true, 0.3, {}, RecordOutcome::Sampled, RecordOutcome::Sampled},
    };
    StartClient(FreshFolder());
    std::int64_t tag = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Server->Clear();
        auto settings = Server::DefaultSettings();
        settings.SamplingProbability = c.Probability;
        settings.UsePlayerBasedSampling = c.PlayerBased;
        settings.PlayerHash = c.PlayerHash;
        for (const auto& [name, probability] : c.Special)
            settings.SpecialSamplingProbabilityMap.Set(name, probability);
        DownloadSettings(settings);
        ASSERT_EQ(Settings.SamplingProbability(), c.Probability);

        EXPECT_EQ(RecordTagged(ScopeId::GAME, ++tag), c.BootTime);
        EXPECT_EQ(RecordLogIn(ScopeId::GAME, tag), c.LogIn); // a login flushes at once
        Pump();
        EXPECT_EQ(DeliveredTags().size(), c.BootTime == RecordOutcome::Sampled ? 1U : 0U);
        EXPECT_EQ(Server->Records().size(),
                  (c.BootTime == RecordOutcome::Sampled ? 1U : 0U) + (c.LogIn == RecordOutcome::Sampled ? 1U : 0U));
    }
}

TEST_F(TelemetryPluginTest, TheDownloadedSizeLimitFlushesAndSwitchingUploadOnSendsWhatWasSpooled)
{
    auto settings = Server::DefaultSettings();
    settings.IsUploadEnabled = false;
    settings.MaxUploadSizeInBytes = 1; // every record exceeds it
    Server->SetSettings(settings);
    StartClient(FreshFolder());
    ASSERT_FALSE(Settings.IsUploadEnabled());

    RecordTagged(ScopeId::GAME, 1);
    RecordTagged(ScopeId::COMMON, 2);
    Pump();
    EXPECT_TRUE(Server->Batches().empty());
    EXPECT_EQ(SpoolFileCount(), 2U);

    settings.IsUploadEnabled = true;
    DownloadSettings(settings);
    EXPECT_EQ(Sorted(DeliveredTags()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(SpoolFileCount(), 0U);
}

TEST_F(TelemetryPluginTest, TheDownloadedIntervalDecidesWhenToFlush)
{
    auto settings = Server::DefaultSettings();
    settings.UpdateIntervalInSec = 60;
    Server->SetSettings(settings);
    StartClient(FreshFolder());

    RecordTagged(ScopeId::GAME, 1);
    AdvanceMs(50'000);
    RecordTagged(ScopeId::GAME, 2);
    Pump();
    EXPECT_TRUE(Server->Batches().empty());

    AdvanceMs(10'001);
    RecordTagged(ScopeId::GAME, 3);
    Pump();
    EXPECT_EQ(DeliveredTags(), (std::vector<std::int64_t>{1, 2, 3}));
}

// The fake reads requests strictly: a body that is not the action's request is refused, and nothing is kept.
TEST_F(TelemetryPluginTest, TheFakeRefusesBodiesThatAreNotTheActionsRequest)
{
    struct Case
    {
        const char* Name;
        std::int32_t Method;
        std::string Body;
    };
    const Case cases[] = {
        {"a truncated batch", kCollect, std::string{'\x12', '\x05', 'a', 'b'}},
        {"a batch field of the wrong wire type", kCollect, std::string{'\x10', '\x01'}},
        {"a settings request with a field", Server::kGetClientTelemetrySettings, std::string{'\x08', '\x01'}},
    };
    StartClient(FreshFolder());
    std::int32_t refused = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::optional<RpcStatus> status;
        auto request = Rpc->CreateActionRequest(
            c.Method, c.Body,
            [&status](const Corvane::Platform::Mirrin::Tasks::IFuture<Corvane::Platform::Mirrin::Rpc::IActionResponse>&
                          response) { status = response.Value().RpcStatus(); },
            nullptr);
        ASSERT_NE(Rpc->Send(request, Rpc->DefaultTimeoutMs(), Rpc->DefaultRetryDelayMs()), Rpc->InvalidRpcId());
        Pump();
        EXPECT_EQ(status, RpcStatus::ActionError);
        EXPECT_EQ(Server->RefusedCalls(), ++refused);
    }
    EXPECT_TRUE(Server->Batches().empty());
    EXPECT_EQ(Server->SettingsRequests(), 1); // the start's download only
}

// Cancelled uploads and uploads the plug-in gave up on stay in their spool files, which a new uploader on the same
// folder sends at its first check after login.
TEST_F(TelemetryPluginTest, FailedUploadsStayInSpoolFilesThatANewUploaderOnTheSameFolderSends)
{
    struct Case
    {
        const char* Name;
        std::int32_t Status;
        std::int32_t Timeouts;
    };
    const Case cases[] = {
        {"cancelled", static_cast<std::int32_t>(RpcStatus::CancelledRequest), 0},
        {"no retries left", 0, 4},
    };
    const std::string folder = FreshFolder();
    StartClient(folder);
    std::int64_t tag = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Fake.SetRpcFault(kCollect, c.Status, c.Timeouts, 0);
        const std::vector<std::int64_t> spooled{tag + 1, tag + 2};
        RecordTagged(ScopeId::GAME, ++tag);
        RecordTagged(ScopeId::GAME, ++tag);
        Uploader->Flush();
        Pump();
        EXPECT_EQ(Uploader->DeliveredRecords(), 0);
        ASSERT_EQ(SpoolFileCount(), 1U);

        Fake.SetRpcFault(kCollect, 0, 0, 0);
        StopUploader();
        Server->Clear();
        StartUploader(folder);
        RecordTagged(ScopeId::GAME, ++tag); // the first check after login sends the folder
        Pump();
        EXPECT_EQ(DeliveredTags(), spooled);
        EXPECT_EQ(SpoolFileCount(), 0U);
        EXPECT_EQ(Uploader->GetEnvelopeEventsCount(ScopeId::GAME), 1);
        Uploader->Flush();
        Pump();
        StopUploader();
        Server->Clear();
        StartUploader(folder);
    }
}

// How each answer of the collect action ends an envelope and its spool file.
TEST_F(TelemetryPluginTest, TheCompletionStatusByStatus)
{
    struct Case
    {
        const char* Name;
        std::int32_t Status; // forced on the reply, 0 for none
        std::int32_t Timeouts;
        bool Experimental;
        std::int64_t Delivered;
        std::size_t Files;
        std::int64_t DroppedServerError;
    };
    const Case cases[] = {
        {"success", 0, 0, false, 2, 0, 0},
        {"cancelled", static_cast<std::int32_t>(RpcStatus::CancelledRequest), 0, false, 0, 1, 0},
        {"no retries left", 0, 4, false, 0, 1, 0},
        {"timed out once, then answered", 0, 1, false, 2, 0, 0},
        {"server error", static_cast<std::int32_t>(RpcStatus::ServerError), 0, false, 0, 0, 2},
        {"action error", static_cast<std::int32_t>(RpcStatus::ActionError), 0, false, 0, 0, 2},
        {"parsing error", static_cast<std::int32_t>(RpcStatus::ParsingError), 0, false, 0, 0, 2},
        {"server error, experimental", static_cast<std::int32_t>(RpcStatus::ServerError), 0, true, 0, 1, 0},
        {"access denied, experimental", static_cast<std::int32_t>(RpcStatus::AccessDenied), 0, true, 0, 1, 0},
    };
    const std::string folder = FreshFolder();
    StartClient(folder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        StopUploader();
        std::filesystem::remove_all(folder);
        auto settings = Server::DefaultSettings();
        settings.EnableExperimentalFeatures = c.Experimental;
        DownloadSettings(settings);
        StartUploader(folder);
        Fake.SetRpcFault(kCollect, c.Status, c.Timeouts, 0);

        RecordTagged(ScopeId::GAME, 1);
        RecordTagged(ScopeId::GAME, 2);
        Uploader->Flush();
        Pump();
        EXPECT_EQ(Uploader->DeliveredRecords(), c.Delivered);
        EXPECT_EQ(SpoolFileCount(), c.Files);
        EXPECT_EQ(Uploader->Dropped().ServerError, c.DroppedServerError);
        Fake.SetRpcFault(kCollect, 0, 0, 0);
    }
}

// The answer of an upload in flight comes after its uploader went: it finds nothing, and the file is sent by the
// next uploader.
TEST_F(TelemetryPluginTest, AnUploadInFlightWhenItsUploaderGoesIsSentByTheNextOne)
{
    const std::string folder = FreshFolder();
    StartClient(folder);
    Fake.SetRpcFault(kCollect, static_cast<std::int32_t>(RpcStatus::CancelledRequest), 0, 0);
    RecordTagged(ScopeId::COMMON, 1);
    Uploader->Flush();
    RunWork(); // written and sent; the answer waits in the stand-in
    Common.reset();
    Game.reset();
    Uploader.reset();
    Files.reset();
    Pump(); // the answer arrives for an uploader that is gone
    Fake.SetRpcFault(kCollect, 0, 0, 0);
    Server->Clear();

    StartUploader(folder);
    ASSERT_EQ(SpoolFileCount(), 1U);
    RecordTagged(ScopeId::COMMON, 2);
    Pump();
    EXPECT_EQ(DeliveredTags(), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(SpoolFileCount(), 0U);
}

// A process killed after spooling, and another killed during an upload, lose nothing they flushed: the next
// process on the same folder sends every record at least once.
TEST_F(TelemetryPluginTest, AKilledProcessLosesNothingItFlushed)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string folder = FreshFolder();
    auto spoolOnly = Server::DefaultSettings();
    spoolOnly.IsUploadEnabled = false;

    EXPECT_EXIT(
        {
            Server->SetSettings(spoolOnly);
            StartClient(folder);
            for (const std::int64_t tag : {1, 2, 3})
                RecordTagged(ScopeId::GAME, tag);
            Uploader->Flush();
            RunWork(); // the spool file is written
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EXIT(
        {
            Server->SetSettings(spoolOnly);
            StartClient(folder);
            for (const std::int64_t tag : {4, 5, 6})
                RecordTagged(ScopeId::COMMON, tag);
            // Upload switched on: the first child's file is popped and the fresh envelope written, both sent; the
            // process dies before either answer.
            Server->SetSettings(Server::DefaultSettings());
            Settings.DownloadSettings();
            Frame();
            Uploader->Flush();
            RunWork();
            if (Fake.SentRpcCount() < 4) // the two settings downloads, then the two uploads
                std::exit(1);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");

    StartClient(folder);
    RecordTagged(ScopeId::GAME, 7); // the first check after login sends the folder
    Pump();
    const auto delivered = DeliveredTags();
    const std::set<std::int64_t> unique(delivered.begin(), delivered.end());
    for (const std::int64_t tag : {1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(unique.contains(tag)) << tag << " of " << testing::PrintToString(delivered);
    EXPECT_EQ(SpoolFileCount(), 0U);
}

// Four threads record while the settings timer, the uploads on a pool and their answers run, and the server fails
// now and then; once all is quiet every accepted record is in exactly one place, and once the server is well again
// every record has reached it.
TEST_F(TelemetryPluginTest, FourRecordingThreadsLoseNoRecord)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 300;
    auto settings = Server::DefaultSettings();
    settings.MaxUploadSizeInBytes = 3000; // many flushes
    Server->SetSettings(settings);
    const std::string folder = FreshFolder();

    // The uploads and file writes run on a real pool here; the count tells when its work is done.
    Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl pool(
        std::make_shared<Corvane::Platform::Mirrin::Testing::FrozenElapsed>());
    std::atomic<int> outstanding{0};
    auto executor = [&outstanding, inner = pool.BackgroundExecutor()](Corvane::Platform::Mirrin::Tasks::Action work)
    {
        outstanding.fetch_add(1);
        inner(
            [&outstanding, work = std::move(work)]
            {
                work();
                outstanding.fetch_sub(1);
            });
    };
    Rpc = &Start().RpcManager();
    Settings.Initialize(Rpc, &Auth, {}, {}, false);
    Files.emplace(TelemetryFileManager::Options{folder, {}}, m_time, &m_logService);
    Uploader.emplace(Rpc, &Auth, Settings, *Files, std::vector<ITelemetryFileManager*>{}, m_time, &m_logService,
                     executor);
    const RecorderServices services{Rpc, &Auth, &*Uploader, &Settings, &m_utilities};
    Common.emplace(services, ScopeId::COMMON,
                   Logging::InternalLogHandler(Logging::LogOptions::CommonTelemetry, &m_logService), WrapperSetters());
    Game.emplace(services, ScopeId::GAME,
                 Logging::InternalLogHandler(Logging::LogOptions::GameTelemetry, &m_logService), WrapperSetters());
    m_logService.SetEnabledLogOptions(Logging::LogOptions::None);
    // Answers and frames until the pool, the stand-in and the main queue have nothing left, twice in a row.
    auto quiesce = [&]
    {
        for (int clean = 0; clean < 2;)
        {
            Fake.DeliverPending();
            m_runtime->Tick();
            clean = outstanding.load() == 0 && Fake.PendingCount() == 0 ? clean + 1 : 0;
            std::this_thread::yield();
        }
    };

    std::atomic<std::int64_t> accepted{0};
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPerThread; ++i)
                {
                    const std::int64_t tag = t * kPerThread + i + 1;
                    if (RecordTagged(t % 2 == 0 ? ScopeId::GAME : ScopeId::COMMON, tag) == RecordOutcome::Sampled)
                        accepted.fetch_add(1);
                }
                running.fetch_sub(1);
            });
    }
    // The main thread: answers and frames, the settings timer with a record that changes, time that moves on, and
    // a server that fails now and then.
    const struct
    {
        std::int32_t Status;
        std::int32_t Timeouts;
    } faults[] = {{0, 0},
                  {static_cast<std::int32_t>(RpcStatus::CancelledRequest), 0},
                  {0, 4},
                  {static_cast<std::int32_t>(RpcStatus::ServerError), 0}};
    for (int round = 0; running.load() > 0; ++round)
    {
        Fake.DeliverPending();
        m_runtime->Tick();
        AdvanceMs(100);
        if (round % 16 == 0)
        {
            const auto& fault = faults[static_cast<std::size_t>(round / 16) % std::size(faults)];
            Fake.SetRpcFault(kCollect, fault.Status, fault.Timeouts, 0);
            settings.MaxUploadSizeInBytes = settings.MaxUploadSizeInBytes == 3000 ? 4000 : 3000;
            Server->SetSettings(settings);
            m_timer.Advance(ClientTelemetrySettingsDownloader::MIN_UPDATE_INTERVAL_IN_SEC * 1000);
        }
    }
    for (auto& thread : threads)
        thread.join();
    quiesce();
    EXPECT_EQ(accepted.load(), kThreads * kPerThread); // everything is sampled
    EXPECT_GT(Server->SettingsRequests(), 1);

    std::int64_t spooled = 0;
    for (const auto& file : Files->PopTelemetryFromDisk(""))
    {
        spooled += static_cast<std::int64_t>(file.Envelope.Events.size());
        Files->CompleteUpload(file.FileName, SpoolVerdict::Retry);
    }
    const auto dropped = Uploader->Dropped();
    EXPECT_EQ(accepted.load(), Uploader->DeliveredRecords() + spooled + Uploader->TotalEnvelopeEventsCount() +
                                   dropped.ServerError + dropped.Minor);

    // A well server then receives every record (those dropped on a server error had reached it already).
    Fake.SetRpcFault(kCollect, 0, 0, 0);
    Uploader->Flush();
    quiesce();
    for (int attempt = 0; attempt < 3 && SpoolFileCount() > 0; ++attempt)
    {
        Uploader->UploadEnvelopeOnDisk();
        quiesce();
    }
    EXPECT_EQ(SpoolFileCount(), 0U);
    const auto delivered = DeliveredTags();
    const std::set<std::int64_t> unique(delivered.begin(), delivered.end());
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kPerThread));

    Game.reset();
    Common.reset();
    Uploader.reset();
    Files.reset();
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Testing
