// The client telemetry service on fakes: construction without options, the external ids and their events, pause
// and resume, a second build, the login event's sampling and flush, recording while the shared values change, and
// an end after which connection events, settings and log lines reach nothing of the service.

#include "telemetry/ClientTelemetryService.h"

#include "telemetry/BootPhaseImpl.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/ShopImpl.h"
#include "telemetry/TelemetryFileManager.h"
#include "telemetry/TelemetryUploader.h"
#include "telemetry/tests/CommonRecorderFixture.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <thread>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Service = ClientTelemetryService<ApprovedCommonTelemetryProto>;
using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;

// Each test builds its service as a local, so the service ends with the test body, before the
// members here that the host and the builder hand it by plain pointer. Work given to the executor
// waits in m_work, which lets a test look at the state between an operation and its file or
// network work.
class ClientTelemetryServiceTest : public Testing::CommonRecorderFixture
{
protected:
    void SetUp() override
    {
        CommonRecorderFixture::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests apart that run at the same time in several
        // processes: process 412 running MinorsLoginIsNotRecorded uses
        // ruvadi-service-412-MinorsLoginIsNotRecorded. Process ids come round again, so the folder
        // is removed before the test too; files left there would be counted as records of this
        // test.
        m_folder = std::filesystem::temp_directory_path() /
                   ("ruvadi-service-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_folder);
        m_timer.SetCallback([this] { m_settings.DownloadSettings(); });
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    [[nodiscard]] ClientTelemetryHost Host()
    {
        ClientTelemetryHost host;
        // The aliasing constructor with an empty owner gives a shared_ptr that points at the
        // fixture's log service but owns nothing. No copy of it deletes the object, so the fixture
        // has to outlive whatever holds the host.
        host.Log = std::shared_ptr<Logging::LogService>(std::shared_ptr<void>(), &LogServiceOf);
        host.Time = &Time;
        host.Utilities = &Utilities;
        host.Settings = &m_settings;
        // Takes the place of the pool: it queues the work and returns at once, so nothing handed
        // to it has happened yet when the caller goes on. The lambda holds the fixture's address
        // and must not be called after the fixture has gone.
        host.Executor = [this](Corvane::Platform::Mirrin::Tasks::Action work)
        {
            m_work.push_back(std::move(work));
        };
        return host;
    }
    [[nodiscard]] Service::Builder Builder(const std::string& sub = "spool")
    {
        return std::move(Service::Builder(&m_rpc, &Auth, ScopeId::GAME, (m_folder / sub).string())
                             .SetHost(Host())
                             .SetEventSetters(Testing::CommonSetters()));
    }
    void RunWork()
    {
        while (!m_work.empty())
        {
            // Taken off the queue before it runs, so that work which adds to the queue or calls
            // RunWork again does not meet itself at the front and run twice.
            auto work = std::move(m_work.front());
            m_work.pop_front();
            work();
        }
    }
    // The records of the spool files of the folder, every file parsed.
    [[nodiscard]] std::vector<ClientTelemetryRecordProto> SpooledRecords(const std::string& sub = "spool")
    {
        std::vector<ClientTelemetryRecordProto> records;
        // A second file manager reads the folder beside the one of the service. Tests call this
        // twice and expect the same records again, so they rely on the reading leaving the files
        // in place.
        TelemetryFileManager files(TelemetryFileManager::Options{(m_folder / sub).string(), {}}, Time, nullptr);
        for (const auto& spooled : files.PopTelemetryFromDisk(""))
            records.insert(records.end(), spooled.Envelope.Events.begin(), spooled.Envelope.Events.end());
        return records;
    }
    [[nodiscard]] int Pending(std::int32_t method)
    {
        int count = 0;
        for (const auto& sent : m_rpc.Pending)
            count += sent.Method == method ? 1 : 0;
        return count;
    }
    // The user-acquisition id and the upload flag vary; the survey and spatik ids are fixed
    // strings the tests compare with. The id OPT_OUT is the one the tests use for a player who
    // opted out. Upload is off unless asked for.
    [[nodiscard]] static ClientTelemetryClientSettingsProto SettingsWith(std::string uaId, bool upload = false)
    {
        auto settings = ClientTelemetrySettingsDownloader::CreateDefaultSettingsProto();
        settings.PlayerExternalUaId = std::move(uaId);
        settings.PlayerExternalInAppSurveyId = "survey-7";
        settings.PlayerExternalSpatikId = "spatik-9";
        settings.IsUploadEnabled = upload;
        return settings;
    }

    std::filesystem::path m_folder;
    ManualPeriodicTimer m_timer;
    // Declared after the timer because it works with it, and members are destroyed in reverse
    // order: the downloader goes while the timer still exists. The last argument seeds the
    // session's sampling value, which makes sampling repeatable.
    ClientTelemetrySettingsDownloader m_settings{Time, &LogServiceOf, m_timer, 5};
    Testing::ScriptedRpcManager m_rpc;
    std::deque<Corvane::Platform::Mirrin::Tasks::Action> m_work;
};

TEST_F(ClientTelemetryServiceTest, WithoutOptionsItWarnsThriceUploadsNothingAndSpoolsOnFlush)
{
    auto service = Builder().Build();
    EXPECT_EQ(LinesWith("[Basic]: Platform Information not set.").size(), 1u);
    EXPECT_EQ(LinesWith("[Basic]: Network Connectivity Type not set.").size(), 1u);
    EXPECT_EQ(LinesWith("[Basic]: Game Context not set.").size(), 1u);
    EXPECT_FALSE(service->IsUploadEnabled());
    EXPECT_TRUE(Log->Contains("Completed Initialization"));

    CommonTelemetryBootTime boot;
    boot.BootPhase = "b";
    EXPECT_EQ(service->RecordEvent(boot), RecordOutcome::Sampled);
    service->Flush();
    RunWork();
    EXPECT_EQ(Pending(TelemetryUploader::PLATFORM_CLIENT_ACTION), 0);
    const auto records = SpooledRecords();
    // The login of the connected player and the boot-time event, with empty filter strings.
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records)
    {
        EXPECT_TRUE(record.CommonFilters->ApplicationIdentifier.empty());
        EXPECT_TRUE(record.CommonFilters->NetworkConnectivityType.empty());
        EXPECT_TRUE(record.CommonFilters->GameContext.empty());
    }
}

TEST_F(ClientTelemetryServiceTest, LoginAtConstructionIsAlwaysSampledAndFlushedAtOnce)
{
    auto settings = ClientTelemetrySettingsDownloader::CreateDefaultSettingsProto();
    // With a general probability of 0.0 an event gets through only by an exemption, so the login
    // that arrives below shows the exemption and the boot event at the end shows the rule.
    settings.SamplingProbability = 0.0;
    settings.IsUploadEnabled = true;
    auto service = Builder().Build();
    m_settings.UpdateTelemetrySetting(settings);
    RunWork();
    // Drops the requests that construction and the settings update led to, so that the one upload
    // counted below can come only from the reconnection.
    m_rpc.Pending.clear();
    // The player is already connected, so a disconnection comes first to make the next call a new
    // connection with a login of its own. RunWork is enough to send it; the test calls no Flush.
    Auth.Connect(false);
    Auth.Connect(true);
    RunWork();
    // Sent at once: no other record waits in the envelope.
    ASSERT_EQ(Pending(TelemetryUploader::PLATFORM_CLIENT_ACTION), 1);
    const auto& sent =
        *std::find_if(m_rpc.Pending.begin(), m_rpc.Pending.end(),
                      [](const auto& p) { return p.Method == TelemetryUploader::PLATFORM_CLIENT_ACTION; });
    const auto batch = ClientTelemetryBatchProto::ParseFrom(sent.Payload);
    ASSERT_TRUE(batch.HasValue());
    EXPECT_EQ(batch->TelemetryScopeId, ScopeId::COMMON);
    ASSERT_EQ(batch->Events.size(), 1u);
    EXPECT_EQ(batch->Events[0].CommonFilters->SamplingProbability, 1.0);
    EXPECT_EQ(ApprovedCommonTelemetryProto::ParseFrom(batch->Events[0].EncodedMessage)->TelemetryDataCase(),
              ApprovedCommonTelemetryProto::TelemetryDataOneofCase::LogIn);
    // Other events are not sampled at probability 0.
    EXPECT_EQ(service->RecordEvent(CommonTelemetryBootTime{}), RecordOutcome::NotSampled);
}

TEST_F(ClientTelemetryServiceTest, MinorsLoginIsNotRecorded)
{
    Auth.Minor = true;
    auto service = Builder().Build();
    service->Flush();
    RunWork();
    EXPECT_TRUE(SpooledRecords().empty());
}

TEST_F(ClientTelemetryServiceTest, OptOutIsSeenEvenForAMinorAndTheEventCarriesNoId)
{
    Auth.Minor = true;
    auto service = Builder().Build();
    std::vector<std::pair<bool, std::optional<std::string>>> raised;
    // Has to come before the update: an opt-out is taken over only while someone listens to this
    // event, as the next test shows. The listener gets true and no id, not the OPT_OUT string the
    // settings carried.
    service->OnPlayerExternalUaIdChanged().Add([&raised](bool optedOut, const std::optional<std::string>& id)
                                               { raised.emplace_back(optedOut, id); });
    m_settings.UpdateTelemetrySetting(SettingsWith("OPT_OUT"));
    EXPECT_TRUE(service->PlayerOptedOut());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].first);
    EXPECT_FALSE(raised[0].second.has_value());
    EXPECT_TRUE(Log->Contains("Player opted out: True"));
    EXPECT_TRUE(Log->Contains("Settings changed in client telemetry"));
}

TEST_F(ClientTelemetryServiceTest, OptOutStaysWithoutSubscribersAndEventsComeOnEveryUpdate)
{
    auto service = Builder().Build();
    m_settings.UpdateTelemetrySetting(SettingsWith("OPT_OUT"));
    // Nobody listens to the id event here, so the opt-out in the settings is not taken over and
    // the flag keeps its initial false.
    EXPECT_FALSE(service->PlayerOptedOut());

    int survey = 0;
    int spatik = 0;
    std::optional<std::string> lastSurvey;
    const auto surveyId = service->OnPlayerExternalInAppSurveyIdChanged().Add(
        [&](const std::optional<std::string>& id)
        {
            ++survey;
            lastSurvey = id;
        });
    service->OnPlayerExternalSpatikIdChanged().Add([&](const std::optional<std::string>&) { ++spatik; });
    // Raised on every update, whether or not the ids changed.
    auto update = SettingsWith("ua-1");
    m_settings.UpdateTelemetrySetting(update);
    // The ids stay the same but the record must differ, since the downloader ignores an update
    // equal to its last one. The probability serves as that difference: the first update and this
    // one make two events of each kind.
    update.SamplingProbability = 0.5;
    m_settings.UpdateTelemetrySetting(update);
    EXPECT_EQ(survey, 2);
    EXPECT_EQ(spatik, 2);
    EXPECT_EQ(lastSurvey, "survey-7");
    service->OnPlayerExternalInAppSurveyIdChanged().Remove(surveyId);
    service->OnPlayerExternalInAppSurveyIdChanged().Remove(surveyId); // not subscribed: nothing happens
    update.SamplingProbability = 0.25;
    m_settings.UpdateTelemetrySetting(update);
    EXPECT_EQ(survey, 2);
    EXPECT_EQ(spatik, 3);
}

struct GateCase
{
    const char* Name;
    bool Connected;
    bool Minor;
    bool Answers;
};

TEST_F(ClientTelemetryServiceTest, ExternalIdsAnswerOnlyForAConnectedAdultAndLinesCarryNoId)
{
    auto service = Builder().Build();
    m_settings.UpdateTelemetrySetting(SettingsWith("ua-secret-1"));
    for (const auto& c : {GateCase{"ConnectedAdult", true, false, true}, GateCase{"Disconnected", false, false, false},
                          GateCase{"Minor", true, true, false}})
    {
        SCOPED_TRACE(c.Name);
        // Set as plain fields, without Connect, so no connection event is raised. The service
        // therefore has to look at the state in each call instead of remembering what it was when
        // the settings came.
        Auth.Connected = c.Connected;
        Auth.Minor = c.Minor;
        const auto ua = service->PlayerExternalUaId();
        const auto survey = service->PlayerExternalInAppSurveyId();
        const auto spatik = service->PlayerExternalSpatikId();
        EXPECT_EQ(ua.has_value(), c.Answers);
        EXPECT_EQ(survey.has_value(), c.Answers);
        EXPECT_EQ(spatik.has_value(), c.Answers);
        if (c.Answers)
        {
            EXPECT_EQ(*ua, "ua-secret-1");
            EXPECT_EQ(*survey, "survey-7");
            EXPECT_EQ(*spatik, "spatik-9");
        }
    }
    EXPECT_EQ(LinesWith("PlayerExternalUaId is null since the account is not connected / is a minor").size(), 2u);
    EXPECT_EQ(LinesWith("PlayerExternalInAppSurveyId is null since the account is not connected / is a minor").size(),
              2u);
    for (const auto& line : Log->Lines)
    {
        for (const char* id : {"ua-secret-1", "survey-7", "spatik-9"})
            EXPECT_EQ(line.find(id), std::string::npos) << line;
    }
}

TEST_F(ClientTelemetryServiceTest, PauseSpoolsTheOpenEnvelopesAndResumeSendsNothing)
{
    InitialDebugOptions options;
    // Uploading is on from the start, so a Pause that sent its envelopes instead of spooling them
    // would leave an upload request pending.
    options.UploadOnInitialize = true;
    options.LogOptions = Logging::LogOptions::All;
    auto service = Builder().SetDebugOptions(options).Build();
    RunWork();
    m_rpc.Pending.clear();
    // The login went out at once; its spool file stays until its upload is answered.
    const auto before = SpooledRecords().size();
    service->RecordEvent(CommonTelemetryBootTime{});
    service->Shop().ShopPageEnter("Main", CommonEvents::IShop::AccessType::ACTIVE);

    service->Pause();
    RunWork();
    EXPECT_TRUE(service->IsPaused());
    EXPECT_TRUE(m_settings.IsPaused());
    EXPECT_EQ(Pending(TelemetryUploader::PLATFORM_CLIENT_ACTION), 0);
    EXPECT_EQ(SpooledRecords().size(), before + 2);
    EXPECT_TRUE(Log->Contains("Pausing ClientTelemetryService."));

    service->Resume();
    RunWork();
    EXPECT_FALSE(service->IsPaused());
    EXPECT_FALSE(m_settings.IsPaused());
    EXPECT_EQ(Pending(TelemetryUploader::PLATFORM_CLIENT_ACTION), 0);
    EXPECT_EQ(SpooledRecords().size(), before + 2);
    EXPECT_TRUE(Log->Contains("Resuming ClientTelemetryService."));
}

TEST_F(ClientTelemetryServiceTest, FlushWithNothingRecordedSendsNothing)
{
    Auth.Connected = false;
    auto service = Builder().Build();
    service->Flush();
    RunWork();
    EXPECT_TRUE(m_work.empty());
    EXPECT_TRUE(SpooledRecords().empty());
}

TEST_F(ClientTelemetryServiceTest, SecondBuildTakesTheSettingsAwayFromTheFirst)
{
    auto first = Builder("first").Build();
    auto second = Builder("second").Build();
    // Both need a listener. Without one an opt-out is not taken over, and the false of the first
    // service would say nothing about which service the settings reach.
    first->OnPlayerExternalUaIdChanged().Add([](bool, const std::optional<std::string>&) {});
    second->OnPlayerExternalUaIdChanged().Add([](bool, const std::optional<std::string>&) {});
    ASSERT_TRUE(first->Uploader().DiskUploadNeeded());
    ASSERT_TRUE(second->Uploader().DiskUploadNeeded());

    m_settings.UpdateTelemetrySetting(SettingsWith("OPT_OUT"));

    EXPECT_FALSE(first->PlayerOptedOut());
    EXPECT_TRUE(second->PlayerOptedOut());
    EXPECT_TRUE(first->Uploader().DiskUploadNeeded()); // not told
    EXPECT_FALSE(second->Uploader().DiskUploadNeeded());
}

TEST_F(ClientTelemetryServiceTest, NothingReachesTheServiceAfterItWent)
{
    auto handler = std::make_shared<Testing::RecordingLogHandler>();
    InitialDebugOptions options;
    options.LogOptions = Logging::LogOptions::All;
    options.LogHandler = handler;
    auto service = Builder().SetDebugOptions(options).Build();
    EXPECT_TRUE(handler->Contains("Registered Logging Handler: "));
    service->OnPlayerExternalUaIdChanged().Add([](bool, const std::optional<std::string>&) {});
    service->RecordEvent(CommonTelemetryBootTime{});
    service->Flush();
    ASSERT_FALSE(m_work.empty()); // the spool write waits for the pool

    service.reset();
    // The queued work ran before the uploader went, so the records are on disk; the pool's later run is empty.
    EXPECT_EQ(SpooledRecords().size(), 2u);
    RunWork();
    m_rpc.Pending.clear();
    const auto handlerLines = handler->Lines.size();
    const auto listeners = Auth.ConnectedListeners();

    Auth.Connect(false);
    Auth.Connect(true);
    m_settings.UpdateTelemetrySetting(SettingsWith("OPT_OUT", true));
    // Far enough for a running timer to fire: even a downloaded period at its lower bound of 300
    // seconds would fall due twice in these 600 seconds.
    m_timer.Advance(600'000);
    Logging::InternalLogHandler(Logging::LogOptions::Basic, &LogServiceOf).Info("after the end");

    EXPECT_EQ(listeners, 0u);
    EXPECT_EQ(handler->Lines.size(), handlerLines);
    EXPECT_TRUE(m_rpc.Pending.empty()); // no settings download without a service
    EXPECT_EQ(SpooledRecords().size(), 2u);
    EXPECT_TRUE(Log->Contains("after the end"));
}

TEST_F(ClientTelemetryServiceTest, RecordsCarryOneWholeGameContextWhileItChanges)
{
    auto service = Builder().Build();
    // Longer than the small buffer inside the string objects of the usual standard libraries, and
    // of different lengths and letters, so a record that mixed two contexts would match neither
    // string.
    const std::string first(200, 'a');
    const std::string second(300, 'b');
    std::atomic<bool> done{false};
    std::vector<std::thread> recorders;
    for (int t = 0; t < 2; ++t)
    {
        recorders.emplace_back(
            [&]
            {
                for (int i = 0; i < 300; ++i)
                    service->RecordEvent(CommonTelemetryBootTime{});
            });
    }
    std::thread changer(
        [&]
        {
            for (int i = 0; !done.load(); ++i)
            {
                service->UpdateGameContext(i % 2 == 0 ? first : second);
                service->UpdateNetworkConnectivityType(i % 2 == 0 ? "WIFI" : "CELLULAR");
            }
        });
    // Recorders first, then the flag, then the changer: joining the changer before the flag is set
    // would wait for ever.
    for (auto& thread : recorders)
        thread.join();
    done.store(true);
    changer.join();
    service->Flush();
    RunWork();

    const auto records = SpooledRecords();
    // Two threads with 300 events each and the login at construction make 601; a smaller count
    // would mean that an event was lost between the threads.
    EXPECT_EQ(records.size(), 601u);
    for (const auto& record : records)
    {
        const auto& context = record.CommonFilters->GameContext;
        // Empty is allowed for the login and for events recorded before the first change. Context
        // and network type are set by two calls, so they are checked one by one: a record may hold
        // the second context together with WIFI.
        EXPECT_TRUE(context.empty() || context == first || context == second);
        const auto& network = record.CommonFilters->NetworkConnectivityType;
        EXPECT_TRUE(network.empty() || network == "WIFI" || network == "CELLULAR");
    }
}

TEST_F(ClientTelemetryServiceTest, BootPhaseAndShopRecordThroughTheCommonScope)
{
    auto service = Builder().Build();
    service->BootPhase().RecordBootPhase("load", 12);
    service->Shop().ShopPageEnter("Main", CommonEvents::IShop::AccessType::ACTIVE);
    // The login of the connected player was flushed at once; these two wait in the open envelope.
    EXPECT_EQ(service->Uploader().GetEnvelopeEventsCount(ScopeId::COMMON), 2);
    // The service itself was built for the GAME scope, but its boot phase and shop parts record
    // common events, so that scope's envelope stays empty.
    EXPECT_EQ(service->Uploader().GetEnvelopeEventsCount(ScopeId::GAME), 0);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
