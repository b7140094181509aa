// The game's telemetry manager through the real plug-in stand-in: queued start-up events, the records built from
// the features' calls and the scene channels, the login event's road from a spool file to the collect action once
// the settings switch uploads on, pause and quit spooling what is open, a restart, failing uploads, and an end
// after which nothing reaches the manager's service. No line carries a personal id.

#include "boot/EvtBundleDownloadTelemetry.h"
#include "boot/EvtLoadingSceneTelemetryData.h"
#include "boot/EvtSceneTelemetryData.h"
#include "core/EvtSystemStartupTelemetryData.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/FileStore.h"
#include "platform/mirrin/RpcStatus.h"
#include "protocol/runtime/EnumNames.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TelemetryUploader.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/manager/RuvadiClientTelemetrySetters.h"
#include "telemetry/manager/tests/TelemetryManagerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Telemetry::Testing
{
namespace
{

using namespace Protos::Telemetry;
using Case = GameWrapper::TelemetryDataOneofCase;
using Server = Ruvadi::Plugin::FakeGame::FakeTelemetryServer;

// The manager's group writes its info lines in these tests.
const Core::LogGroup& s_group = Core::LogGroup::Create(TelemetryManager::kLogGroupName, Core::LogLevel::Info);

// The finish time is begin plus 5, so a system begun at 100 reports 105, the value the first
// record is checked against below. The event travels over a static channel, so a manager must
// already exist to hear it.
void SystemUp(const std::string& name, std::int64_t begin)
{
    Core::StaticCh<Core::EvtSystemStartupTelemetryData>::Send({name, begin, begin + 5});
}

class TelemetryManagerTest : public TelemetryManagerFixture
{
};

// Needs neither a manager nor the fake server: the setters and the wrapper are plain values, so a
// failure here lies in the mapping and not in the start-up or the upload.
TEST(TelemetryManagerUnitsTest, GameWrapperCarriesEachKindInItsMemberUnderItsShortName)
{
    const auto& setters = RuvadiClientTelemetrySetters();
    GameWrapper wrapper;
    UIScreenTelemetry screen;
    screen.ScreenId = "map";
    // Set tells whether the kind has a member in the wrapper. The assertion ends the test on a
    // refusal, because the member read below would then not be the one filled.
    ASSERT_TRUE(setters.Set(wrapper, screen));
    EXPECT_EQ(wrapper.TelemetryDataCase(), Case::UiScreenTelemetry);
    EXPECT_EQ(wrapper.UiScreenTelemetry().ScreenId, "map");
    EXPECT_EQ(Corvane::Platform::Analytics::Telemetry::EventKindName<UIScreenTelemetry>(), "UIScreenTelemetry");
    EXPECT_TRUE(setters.Has<SampleTelemetry>() && setters.Has<LoadTimeTelemetry>() &&
                setters.Has<GameStartupLoadTelemetry>() && setters.Has<SceneTimeTelemetry>() &&
                setters.Has<PlayerExperienceQueueTelemetry>() && setters.Has<BootSystemTelemetry>() &&
                setters.Has<PlayerExperienceQueueStepTelemetry>() && setters.Has<BundleDownloadTelemetry>());
    // The step is a message nested inside the step record and has no place of its own in the
    // wrapper, so the setters must not offer it as a kind that can be recorded.
    EXPECT_FALSE(setters.Has<PlayerExperienceQueueStepTelemetry::Types::PlayerExperienceQueueStep>());
}

TEST(TelemetryManagerUnitsTest, SecondsBecomeWholeMillisecondsThroughAFloatAndBytesWholeKilobytes)
{
    struct MsCase
    {
        float Seconds;
        std::int64_t Ms;
    };
    // Fractions are cut, not rounded: 0.0015 s is 1.5 ms and gives 1. Infinity and NaN give 0,
    // while finite values out of range stop at the 32-bit limits: 2147484 s would be 2147484000
    // ms, above 2147483647. The value 2147483.5 s still fits, but floats of that size lie 128
    // apart, so the product lands on 2147483520.
    for (const auto& c : {MsCase{0.0f, 0}, MsCase{1.5f, 1500}, MsCase{0.0015f, 1}, MsCase{-0.25f, -250},
                          MsCase{std::numeric_limits<float>::infinity(), 0}, MsCase{std::nanf(""), 0},
                          MsCase{1e30f, std::numeric_limits<std::int32_t>::max()},
                          MsCase{2'147'484.0f, std::numeric_limits<std::int32_t>::max()},
                          MsCase{2'147'483.5f, 2'147'483'520}, // the float nearest 2147483500
                          MsCase{-1e30f, std::numeric_limits<std::int32_t>::min()}})
        EXPECT_EQ(TelemetryManager::MillisecondsOf(c.Seconds), c.Ms) << c.Seconds;
    // After some four and a half hours a 32-bit float no longer holds whole milliseconds.
    EXPECT_NE(TelemetryManager::MillisecondsOf(16'800.001f), 16'800'001);
    struct KbCase
    {
        std::int64_t Bytes;
        std::int32_t Kb;
    };
    // Division by 1024 cuts towards zero on both sides: 5000 bytes are 4.88 KB and give 4, and
    // -5000 gives -4 and not -5. The 64-bit extremes are still far outside 32 bits after the
    // division, so they must stop at the limits instead of wrapping.
    for (const auto& c :
         {KbCase{0, 0}, KbCase{1023, 0}, KbCase{1024, 1}, KbCase{5000, 4}, KbCase{-4096, -4}, KbCase{-5000, -4},
          KbCase{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int32_t>::max()},
          KbCase{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int32_t>::min()}})
        EXPECT_EQ(TelemetryManager::KilobytesOf(c.Bytes), c.Kb) << c.Bytes;
}

TEST_F(TelemetryManagerTest, SystemsUpBeforeTheStartUpAreRecordedInArrivalOrder)
{
    // The capture begins before the manager is made, so the lines about events that arrive too
    // early are in it.
    Core::Testing::LogCapture log;
    NewManager();
    SystemUp("auth_manager", 100);
    SystemUp("player_manager", 200);
    SystemUp("gmt_manager", 300);
    Core::StaticCh<Boot::EvtSceneTelemetryData>::Send({"Map", 2.0f}); // before the start-up: nothing
    // Four events were sent but three lines are expected: a system's event is queued with this
    // line, while the scene event is dropped without being queued.
    EXPECT_EQ(log.Containing("Attempting to record telemetry before telemetry manager is ready").size(), 3u);
    EXPECT_EQ(Manager->QueuedClientTelemetries().size(), 3u);
    EXPECT_EQ(Manager->GetClientTelemetry(), nullptr);

    // The start-up empties the queue and turns each waiting event into a record. Three "Logged"
    // lines and an empty queue together show that no event was lost or left behind.
    StartManager();
    EXPECT_TRUE(Manager->QueuedClientTelemetries().empty());
    EXPECT_EQ(log.Containing("Logged boot telemetry: ").size(), 3u);
    FlushByInterval();

    const auto records = GameRecords();
    std::vector<std::string> systems;
    for (const auto& record : records)
    {
        // The scene event sent before the start-up must not turn up later either, which would mean
        // it had been kept somewhere other than in the queue.
        EXPECT_NE(record.TelemetryDataCase(), Case::SceneTimeTelemetry);
        if (record.TelemetryDataCase() == Case::BootSystemTelemetry)
            systems.push_back(record.BootSystemTelemetry().IdSystemName);
    }
    EXPECT_EQ(systems, (std::vector<std::string>{"auth_manager", "player_manager", "gmt_manager"}));
    // Reading front() of an empty vector is undefined, so this must stop the test first.
    ASSERT_FALSE(records.empty());
    // The first record of all has to be the first queued system, auth_manager: begun at 100,
    // finished at 105. A record made by the start-up itself must therefore not get ahead of the
    // queue.
    EXPECT_EQ(records.front().BootSystemTelemetry().SystemFinishStartupUnixMs, 105);
}

TEST_F(TelemetryManagerTest, LoginWaitsInASpoolFileUntilTheSettingsSwitchUploadsOn)
{
    auto off = Server::DefaultSettings();
    off.IsUploadEnabled = false;
    // The fake must hold these settings before the manager starts, since the start-up already asks
    // for them; set later, the login event could leave under the default settings.
    Server->SetSettings(off);
    StartManager();
    EXPECT_TRUE(Server->Batches().empty());
    EXPECT_EQ(SpoolFileCount(), 1u); // the login event, flushed at once to disk
    EXPECT_GE(Server->SettingsRequests(), 1);

    Server->SetSettings(Server::DefaultSettings());
    // Asks for the new settings at once instead of waiting for a later download. The pump then
    // carries the answer back, and the switch to enabled is what sends the waiting file, with no
    // new record needed.
    Manager->Settings()->DownloadSettings();
    Pump();
    const auto batches = Server->Batches();
    // One batch holding one record shows that the login event travels under the common scope,
    // apart from the game's records.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].TelemetryScopeId, ScopeId::COMMON);
    EXPECT_EQ(RecordTypes(batches[0]), (std::vector<std::string>{"CommonTelemetryLogIn"}));
    // An accepted upload removes its file, so the event cannot be sent again from disk.
    EXPECT_EQ(SpoolFileCount(), 0u);
}

TEST_F(TelemetryManagerTest, FeatureCallsBecomeTheirRecords)
{
    StartManager();
    PlayFor(2.0);
    // Read directly before the call, with no clock movement between, so it is the time the manager
    // itself sees for the first point of interaction.
    const float firstPoint = GameTime();
    Manager->AttemptToSetStartupLoadTelemetry("AgeGateState");
    PlayFor(1.0);
    // A second after the first call, and without effect on the result: the record below still
    // names AgeGateState and the earlier time. The first point stays fixed once it is set.
    Manager->AttemptToSetStartupLoadTelemetry("map");
    // Called twice on purpose: each call writes a record of its own, hence the two start-up
    // records expected below.
    Manager->RecordStartupTelemetry();
    Manager->RecordStartupTelemetry();
    Manager->RecordUIScreenTelemetry("inventory", false, "", {}, false);
    const std::vector<std::string> scenes = {"Map", "Battle"};
    Manager->RecordUIScreenTelemetry("battle", true, "exp-1", scenes, true);
    Manager->RecordPlayerExperienceQueueTelemetry("exp-1");
    Manager->RecordPlayerExperienceQueueStepTelemetry("exp-1", 0, "start", "CampaignData", "camp", "mission");
    // A step with empty texts is still recorded with its step part. Index 4 is written as 5,
    // because the record counts steps from one.
    Manager->RecordPlayerExperienceQueueStepTelemetry("", 4, "finish", "", "", "");
    Core::StaticCh<Boot::EvtSceneTelemetryData>::Send({"Map", 2.5f});
    Core::StaticCh<Boot::EvtLoadingSceneTelemetryData>::Send({"Battle", 1.25f, 0});
    const float downloaded = GameTime();
    Core::StaticCh<Boot::EvtBundleDownloadTelemetry>::Send({"heroes", 4096, 10, 20});
    FlushByInterval();

    // Kinds arrive interleaved, so they are sorted into lists that keep the arrival order within a
    // kind; this is what makes [0] and [1] below mean the first and second call. Asking for a kind
    // that never came creates an empty list, so the size assertion fails cleanly before an element
    // is read.
    std::map<Case, std::vector<GameWrapper>> byCase;
    for (auto& record : GameRecords())
        byCase[record.TelemetryDataCase()].push_back(std::move(record));

    ASSERT_EQ(byCase[Case::GameStartupLoadTelemetry].size(), 2u);
    const auto& startup = byCase[Case::GameStartupLoadTelemetry][0].GameStartupLoadTelemetry();
    EXPECT_EQ(startup.IdFirstPointOfInteraction, "AgeGateState");
    EXPECT_EQ(startup.TimeFromLaunchToFirstPointMs, TelemetryManager::MillisecondsOf(firstPoint));
    // Two seconds were played before the first point. This keeps the comparison above from passing
    // with both sides at zero.
    EXPECT_GT(startup.TimeFromLaunchToFirstPointMs, 1000);
    EXPECT_EQ(startup.SizeAssetsDownloadedKb, 0); // no download tracker

    ASSERT_EQ(byCase[Case::UiScreenTelemetry].size(), 2u);
    const auto& bare = byCase[Case::UiScreenTelemetry][0].UiScreenTelemetry();
    EXPECT_EQ(bare.ScreenId, "inventory");
    EXPECT_TRUE(bare.SceneName.empty());
    EXPECT_FALSE(bare.ShowLoadingScreen);
    const auto& full = byCase[Case::UiScreenTelemetry][1].UiScreenTelemetry();
    EXPECT_EQ(full.SceneName, scenes);
    EXPECT_TRUE(full.IsPlayerExperienceQueue);
    EXPECT_TRUE(full.ShowLoadingScreen);
    EXPECT_EQ(full.ExperienceId, "exp-1");

    ASSERT_EQ(byCase[Case::PlayerExperienceQueueStepTelemetry].size(), 2u);
    const auto& start = byCase[Case::PlayerExperienceQueueStepTelemetry][0].PlayerExperienceQueueStepTelemetry();
    EXPECT_EQ(start.Event, "start");
    EXPECT_EQ(start.Step->Index, 1); // step index 0 is the first step
    EXPECT_EQ(start.Step->Type, "CampaignData");
    EXPECT_EQ(start.Step->StepId, "camp");
    EXPECT_EQ(start.Step->ExtendedStepId, "mission");
    EXPECT_EQ(byCase[Case::PlayerExperienceQueueStepTelemetry][1].PlayerExperienceQueueStepTelemetry().Step->Index, 5);

    ASSERT_EQ(byCase[Case::SceneTimeTelemetry].size(), 1u);
    // 2.5 s as sent on the channel becomes 2500 ms, by the same conversion the unit tests above
    // cover; 1.25 s of loading becomes 1250.
    EXPECT_EQ(byCase[Case::SceneTimeTelemetry][0].SceneTimeTelemetry().TimeSpentWithSceneActiveMs, 2500);
    ASSERT_EQ(byCase[Case::LoadTimeTelemetry].size(), 1u);
    const auto& load = byCase[Case::LoadTimeTelemetry][0].LoadTimeTelemetry();
    EXPECT_EQ(load.IdSceneToLoad, "Battle");
    EXPECT_EQ(load.LoadtimeMs, 1250);
    // The kind of network depends on the machine that runs the test, so each of the three names is
    // accepted.
    EXPECT_TRUE(load.NetworkType == "WIFI" || load.NetworkType == "CELLULAR" || load.NetworkType == "UNKNOWN");
    ASSERT_EQ(byCase[Case::BundleDownloadTelemetry].size(), 1u);
    const auto& bundle = byCase[Case::BundleDownloadTelemetry][0].BundleDownloadTelemetry();
    // 4096 bytes divided by 1024 give 4. The start time 10 is passed on unchanged, while the time
    // from the session start comes from the game clock at the moment of the event.
    EXPECT_EQ(bundle.SizeBundleDownloadedKb, 4);
    EXPECT_EQ(bundle.TimestampDownloadStartUnixMs, 10);
    EXPECT_EQ(bundle.TimeFromSessionStartMs, TelemetryManager::MillisecondsOf(downloaded));
}

TEST_F(TelemetryManagerTest, RecordsBeforeTheStartUpAreDropped)
{
    // The manager exists but has not been started. Unlike the events of systems coming up, calls
    // made by features in this state are not queued, so the later start-up has nothing of them to
    // send.
    NewManager();
    Manager->RecordUIScreenTelemetry("early", false, "", {}, false);
    Manager->RecordPlayerExperienceQueueTelemetry("early");
    StartManager();
    FlushByInterval();
    for (const auto& record : GameRecords())
        EXPECT_NE(record.TelemetryDataCase(), Case::UiScreenTelemetry);
}

TEST_F(TelemetryManagerTest, RestartMeasuresFromTheShutdownAndRecordsTheRestartedSystems)
{
    StartManager();
    PlayFor(3.0);
    // Taken before the shutdown begins, because the manager stores this very moment as the offset
    // that the next start-up measures from.
    const float shutdownAt = GameTime();
    Manager->BeforeShutdown();
    (void)Manager->Shutdown(0.0f);
    EXPECT_EQ(Manager->GetClientTelemetry(), nullptr);
    EXPECT_FALSE(Manager->IsReady());
    EXPECT_EQ(Manager->GameStartupLogoutOffset(), shutdownAt);
    Pump();
    Manager->RecordUIScreenTelemetry("between", false, "", {}, false); // dropped

    // The client telemetry is gone but the manager still listens, so this event goes into the
    // queue again and becomes the first record after the restart.
    SystemUp("auth_manager", 900);
    PlayFor(1.0);
    // Forgets what the first run delivered, so the counts below cover the restarted run alone.
    Server->Clear();
    StartManager();
    const float firstPoint = GameTime();
    Manager->AttemptToSetStartupLoadTelemetry("map");
    Manager->RecordStartupTelemetry();
    Core::StaticCh<Boot::EvtSceneTelemetryData>::Send({"Map", 0.5f});
    FlushByInterval();

    std::vector<Case> cases;
    for (const auto& record : GameRecords())
        cases.push_back(record.TelemetryDataCase());
    ASSERT_GE(cases.size(), 3u);
    EXPECT_EQ(cases[0], Case::BootSystemTelemetry);
    // Exactly one record for one event: were the scene channel still connected from the first
    // start as well, the restart would make it two.
    EXPECT_EQ(std::count(cases.begin(), cases.end(), Case::SceneTimeTelemetry), 1);
    EXPECT_EQ(std::count(cases.begin(), cases.end(), Case::UiScreenTelemetry), 0);
    ASSERT_TRUE(Manager->StartupLoadTelemetry().has_value());
    // The shutdown came after at least 3 s of play and the restart at least 1 s later, so the time
    // is counted from the shutdown and leaves the first run out. The comparison after it would
    // fail if the offset were ignored.
    EXPECT_EQ(Manager->StartupLoadTelemetry()->TimeFromLaunchToFirstPointMs,
              TelemetryManager::MillisecondsOf(firstPoint - shutdownAt));
    EXPECT_LT(Manager->StartupLoadTelemetry()->TimeFromLaunchToFirstPointMs,
              TelemetryManager::MillisecondsOf(firstPoint));
}

TEST_F(TelemetryManagerTest, PauseAndQuitSpoolTheOpenEnvelopesAndTheNextRunSendsThem)
{
    StartManager();
    // The start-up sends the login event; without this it would count as a batch sent during the
    // pause.
    Server->Clear();
    Manager->RecordUIScreenTelemetry("paused", false, "", {}, false);
    // A pause closes the open envelope into a file and sends nothing, so the record survives even
    // if the process is never resumed.
    Manager->OnApplicationPause(true);
    Pump();
    EXPECT_TRUE(Server->Batches().empty());
    EXPECT_EQ(SpoolFileCount(), 1u);
    // Back in front: the spooled file goes by the uploader's own rules; at the quit the open envelope is spooled.
    Manager->OnApplicationPause(false);
    Manager->RecordUIScreenTelemetry("quit", false, "", {}, false);
    Manager->OnApplicationQuit();
    Pump();
    // At least one and not exactly one: the file from the pause may or may not have gone out by
    // now, but the record made before the quit must be on disk.
    EXPECT_GE(SpoolFileCount(), 1u);
    for (const auto& record : GameRecords())
        EXPECT_NE(record.UiScreenTelemetry().ScreenId, "quit");
    StopManager();

    // The next run on the same folder.
    NewAppRuntime();
    StartManager();
    FlushByInterval();
    std::vector<std::string> screens;
    for (const auto& record : GameRecords())
    {
        if (record.TelemetryDataCase() == Case::UiScreenTelemetry)
            screens.push_back(record.UiScreenTelemetry().ScreenId);
    }
    // The order in which spooled files are sent is not part of what is checked, so the names are
    // sorted. The server is not cleared between the runs, so "paused" counts whichever run sent
    // it, and a second delivery of either would show as an extra name.
    std::sort(screens.begin(), screens.end());
    EXPECT_EQ(screens, (std::vector<std::string>{"paused", "quit"}));
    EXPECT_EQ(SpoolFileCount(), 0u);
}

TEST_F(TelemetryManagerTest, FailingUploadsLoseNothing)
{
    StartManager();
    // The reference is good only while the manager is running, as a shutdown destroys the client
    // telemetry behind it.
    auto& uploader = Manager->GetClientTelemetry()->Uploader();
    // Records from the start-up may already be counted, so the checks compare with this number and
    // not with zero.
    const auto delivered = uploader.DeliveredRecords();
    Fake.SetRpcFault(Server::kCollectClientTelemetry,
                     static_cast<std::int32_t>(Corvane::Platform::Mirrin::Rpc::RpcStatus::CancelledRequest), 0, 0);
    Manager->RecordUIScreenTelemetry("kept", false, "", {}, false);
    FlushByInterval();
    // A refused upload must not count as delivered; its records have to be on disk instead, where
    // the later flush finds them.
    EXPECT_EQ(uploader.DeliveredRecords(), delivered);
    EXPECT_GE(SpoolFileCount(), 1u);

    // What the fake saw of the failed attempts is forgotten: only the redelivery counts.
    Server->Clear();
    Fake.SetRpcFault(Server::kCollectClientTelemetry, 0, 0, 0);
    // Moves more than one flush interval ahead, so that neither the interval nor the failure just
    // before holds back the next attempt.
    m_clock->Advance(static_cast<double>(Server::kDefaultFlushIntervalSec) + 1.0);
    FlushByInterval();
    std::vector<std::string> screens;
    for (const auto& record : GameRecords())
    {
        if (record.TelemetryDataCase() == Case::UiScreenTelemetry)
            screens.push_back(record.UiScreenTelemetry().ScreenId);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"kept"}));
    EXPECT_GT(uploader.DeliveredRecords(), delivered);
    EXPECT_EQ(SpoolFileCount(), 0u);
}

TEST_F(TelemetryManagerTest, LoginEventCarriesThePreLoginSystemsIdWhenItsFileCannotBeRead)
{
    // The pre-login id file's place holds something that cannot be read (a link to itself): the pre-login
    // telemetry of the run stands for the player with an id of its own, and the login event must carry that id.
    namespace Analytics = Corvane::Platform::Analytics::Telemetry;
    const auto place = Folder / TelemetryManager::kPreLoginFolderName;
    // Following a link to itself fails in the file system, so the id can neither be read from this
    // place nor written to it. The equality below therefore cannot come about through the file.
    std::filesystem::create_symlink(place, place);
    const Analytics::Utils::TimeUtil time(*WaitClock);
    Analytics::TelemetryRecorderUtilities preLogin(time, nullptr);
    preLogin.SetRelativeDirectoryPath(place.string());
    const std::string preLoginId = preLogin.CreatePreLoginUserId();
    // Checks the form of the id first, so that the comparison at the end cannot succeed with an
    // empty or broken text on both sides.
    ASSERT_TRUE(Analytics::TelemetryRecorderUtilities::IsPreLoginIdText(preLoginId));

    NewManager();
    StartManager();
    // The connection drops and comes back, so the ids are also checked after a reconnection and
    // not just for the first login.
    Auth.Connect(false);
    Auth.Connect(true);
    FlushByInterval();
    StopManager();

    std::vector<std::string> loginIds;
    for (const auto& record : Server->Records())
    {
        const auto wrapper = CommonWrapper::ParseFrom(record.EncodedMessage);
        if (wrapper && wrapper->TelemetryDataCase() == CommonWrapper::TelemetryDataOneofCase::LogIn)
            loginIds.push_back(wrapper->LogIn().PreLoginUserId);
    }
    // The loop below would pass without checking anything if no login event had arrived.
    ASSERT_FALSE(loginIds.empty());
    for (const auto& id : loginIds)
        EXPECT_EQ(id, preLoginId);
}

TEST_F(TelemetryManagerTest, NoLineCarriesThePreLoginIdAnExternalIdOrAToken)
{
    const std::string preLoginId = "0123456789ab4def8123456789abcdef"; // the form the writer makes
    // The output stream creates a file but not its folder. The stream is a temporary, closed at
    // the end of the statement, so the id is completely on disk before the manager starts.
    std::filesystem::create_directories(Folder / TelemetryManager::kPreLoginFolderName);
    std::ofstream(Folder / TelemetryManager::kPreLoginFolderName /
                  std::string(Corvane::Platform::Analytics::Telemetry::TelemetryRecorderUtilities::GUID_FILE_NAME))
        << preLoginId;
    auto settings = Server::DefaultSettings();
    settings.PlayerExternalUaId = "ua-personal-42";
    settings.PlayerExternalInAppSurveyId = "survey-personal-43";
    settings.PlayerExternalSpatikId = "spatik-personal-44";
    Server->SetSettings(settings);
    Core::Testing::LogCapture log;
    // Shared with the log service and held here too, so its lines can still be read after the
    // manager has been stopped.
    auto library = std::make_shared<Corvane::Platform::Analytics::Telemetry::Testing::RecordingLogHandler>();
    NewManager();
    std::vector<std::optional<std::string>> forwarded;
    // Added before the start-up, so a change reported by the first settings download is not
    // missed. The callback writes to a local of this test, which is why that list must outlive the
    // manager's run.
    Manager->OnPlayerExternalUaIdChanged().Add([&](bool, const std::optional<std::string>& id)
                                               { forwarded.push_back(id); });
    StartManager();
    // Turns on every kind of line the library can write; a kind left off could carry an id without
    // the test noticing.
    Manager->LogService()->SetEnabledLogOptions(Corvane::Platform::Analytics::Telemetry::Logging::LogOptions::All);
    Manager->LogService()->RegisterLogHandler(library);
    Manager->GetClientTelemetry()->OnPlayerExternalUaIdChanged().Add([](bool, const std::optional<std::string>&) {});
    Manager->Settings()->DownloadSettings();
    Pump();
    EXPECT_EQ(Manager->PlayerExternalUaId(), std::optional<std::string>("ua-personal-42"));
    ASSERT_FALSE(forwarded.empty()) << "the service's id changes reach the attribution through the manager";
    EXPECT_EQ(forwarded.back(), std::optional<std::string>("ua-personal-42"));
    (void)Manager->GetClientTelemetry()->PlayerExternalInAppSurveyId();
    Manager->RecordUIScreenTelemetry("map", false, "", {}, false);
    Auth.Connect(false);
    Auth.Connect(true);
    FlushByInterval();
    // The manager is stopped before the lines are gathered, so what is written during the shutdown
    // is searched as well.
    StopManager();

    // The login event carried the id; no line did.
    bool loginCarriesId = false;
    for (const auto& record : Server->Records())
    {
        const auto wrapper = CommonWrapper::ParseFrom(record.EncodedMessage);
        loginCarriesId |= wrapper && wrapper->TelemetryDataCase() == CommonWrapper::TelemetryDataOneofCase::LogIn &&
                          wrapper->LogIn().PreLoginUserId == preLoginId;
    }
    // Proves that the id from the file was really in use. Without this, its absence from the log
    // would say nothing.
    EXPECT_TRUE(loginCarriesId);
    std::vector<std::string> lines = log.Texts();
    lines.insert(lines.end(), library->Lines.begin(), library->Lines.end());
    for (const auto& line : Lines())
        lines.push_back(line.Text);
    // An empty list would mean that the handler was never reached, and the search below would then
    // find nothing for the wrong reason.
    ASSERT_FALSE(library->Lines.empty());
    for (const auto& line : lines)
    {
        for (const std::string& secret : {preLoginId, std::string("ua-personal-42"), std::string("survey-personal-43"),
                                          std::string("spatik-personal-44")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// How often the fake received each record, by record id.
std::map<std::string, int>
DeliveriesById(const std::vector<Corvane::Platform::Analytics::Telemetry::ClientTelemetryRecordProto>& records)
{
    std::map<std::string, int> counts;
    for (const auto& record : records)
        ++counts[record.RecordId];
    return counts;
}

// The fake's count over runs starts afresh from a damaged file of ids, which is set aside and never read as ids.
TEST_F(TelemetryManagerTest, ADamagedFileOfKeptRecordIdsIsSetAsideAndCountedAfresh)
{
    // The first two contents begin with a well-formed id, and yet the count must be 0: one bad
    // line rejects the whole file, not just itself. A file with no content is treated as damaged
    // too.
    for (const auto& [name, content] : std::vector<std::pair<std::string, std::string>>{
             {"cut", "01HF7YAVCBHFT39PV6DQPY40PB\n01HF7"},
             {"not-ids", "01HF7YAVCBHFT39PV6DQPY40PB\n\xff\xfe not an id\n"},
             {"empty", ""}})
    {
        SCOPED_TRACE(name);
        const auto file = Folder / (name + ".ids");
        ASSERT_TRUE(Engine::FileStore::Write(file, content).Ok());
        Server->Clear();
        Server->KeepRecordIds(file);
        EXPECT_EQ(Server->DeliveryLine(), "telemetry fake: 0 records received, 0 more than once");
        EXPECT_FALSE(std::filesystem::exists(file));
        bool setAside = false;
        // Only the beginning of the new name is compared, since the rest of it is not fixed here.
        // For "cut" the name must start with cut.ids.damaged-.
        for (const auto& entry : std::filesystem::directory_iterator(Folder))
            setAside |= entry.path().filename().string().starts_with(name + ".ids.damaged-");
        EXPECT_TRUE(setAside);
    }
}

TEST_F(TelemetryManagerTest, TwoCleanRunsOnOneFolderDeliverEachRecordOnce)
{
    // Set before the first start, so the records of the login are counted as well, and kept over
    // both runs.
    Server->KeepRecordIds(Folder / Server::kRecordIdsFileName);
    for (const char* run : {"first", "second"})
    {
        SCOPED_TRACE(run);
        if (Manager == nullptr)
            NewAppRuntime();
        StartManager();
        Manager->RecordUIScreenTelemetry(std::string(run) + " flushed", false, "", {}, false);
        FlushByInterval();
        // Open at the exit: the shutdown sends it, and waits for its answer.
        Manager->RecordUIScreenTelemetry(std::string(run) + " at exit", false, "", {}, false);
        StopManager();
        // Checked in each run, so a record left on disk by the first is not hidden by the second
        // run sending it.
        EXPECT_EQ(SpoolFileCount(), 0u);
    }
    const auto counts = DeliveriesById(Server->Records());
    ASSERT_FALSE(counts.empty());
    for (const auto& [id, count] : counts)
        EXPECT_EQ(count, 1) << id;
    std::vector<std::string> screens;
    for (const auto& record : GameRecords())
    {
        if (record.TelemetryDataCase() == Case::UiScreenTelemetry)
            screens.push_back(record.UiScreenTelemetry().ScreenId);
    }
    std::sort(screens.begin(), screens.end());
    EXPECT_EQ(screens,
              (std::vector<std::string>{"first at exit", "first flushed", "second at exit", "second flushed"}));
    // The fake's own count, as a run prints it.
    EXPECT_EQ(Server->DeliveryLine(),
              "telemetry fake: " + std::to_string(counts.size()) + " records received, 0 more than once");
}

TEST_F(TelemetryManagerTest, AfterAKillTheNextRunDeliversEveryRecordThatLeft)
{
    StartManager();
    Server->Clear(); // what was answered before is delivered for good
    Manager->RecordUIScreenTelemetry("in flight at the kill", false, "", {}, false);
    // The interval has to be over before the next record is made, so that the work run below has
    // something due to send.
    m_clock->Advance(static_cast<double>(Server::kDefaultFlushIntervalSec) + 1.0);
    Manager->RecordPlayerExperienceQueueTelemetry("tick");
    RunWork(); // sent; the answer never reaches the process
    const auto sent = DeliveriesById(Server->Records());
    ASSERT_FALSE(sent.empty());
    // Killed: no shutdown; what the dead process saw of the server is forgotten.
    Manager.reset();
    // Any answer still on its way arrives now, with no manager left to act on it, so the records
    // stay unconfirmed on disk.
    Pump();
    Server->Clear();

    NewAppRuntime();
    StartManager();
    FlushByInterval();
    StopManager();
    const auto delivered = DeliveriesById(Server->Records());
    for (const auto& [id, count] : sent)
    {
        const auto found = delivered.find(id);
        // At least once, not exactly once: a lost answer looks the same to the sender as a lost
        // upload, so the record may come twice. Finding it by id also shows that a record keeps
        // its id across the restart.
        EXPECT_TRUE(found != delivered.end() && found->second >= 1) << id;
    }
    EXPECT_EQ(SpoolFileCount(), 0u);
}

TEST_F(TelemetryManagerTest, AShutdownWaitsForLateAnswersInRealTimeAndLeavesWhatStaysUnansweredForTheNextStart)
{
    // The engine's clock moves a whole second a frame, as a loaded machine's scripted run may see it; the wait is
    // bounded on the real-time clock alone.
    struct Wait
    {
        const char* Name;
        int AnswerAtFrame; // -1: never answered
        // How far the real-time clock moves in each frame; the engine's clock moves 1 s whatever
        // this is.
        double WaitSecondsPerFrame;
        bool LeftForNextStart;
    };
    // These numbers limit the wait bound. The first case is answered after about 4 s of real time
    // (400 x 0.01), so the bound must be longer than that. The third reaches 60 s within the 600
    // frames allowed, so the bound must be shorter. A changed bound outside this range needs new
    // numbers here.
    const Wait cases[] = {
        {"answered after many frames within the bound", 400, 0.01, false},
        {"answered on a clock that stands still", 400, 0.0, false},
        {"never answered", -1, 0.1, true},
    };
    int caseIndex = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::string screen = "screen" + std::to_string(caseIndex++);
        if (Manager == nullptr)
            NewAppRuntime();
        StartManager();
        Server->Clear();
        Server->KeepRecordIds(Folder / (screen + ".ids"));
        Manager->RecordUIScreenTelemetry(screen, false, "", {}, false);
        Manager->BeforeShutdown();
        const double waitStart = WaitClock->MonotonicSeconds();
        int frames = 1;
        // Shutdown is called once a frame until it stops asking to be called again, and frames
        // counts the calls. With the answer pumped in frame 400, the call numbered 401 ends the
        // wait, hence AnswerAtFrame + 1 below.
        for (; Manager->Shutdown(0.0f) == Core::RepeatCall::Again; ++frames)
        {
            // Turns a shutdown that never ends into a failure instead of a hanging test.
            ASSERT_LE(frames, 600);
            if (frames == c.AnswerAtFrame)
                Pump(); // the answer arrives
            else
                RunWork(); // sent, but no answer is delivered
            // By frame 400 the engine's clock has moved some 400 s. A wait measured on it would
            // give up long before the answer.
            m_clock->Advance(1.0);
            WaitClock->Advance(c.WaitSecondsPerFrame);
        }
        if (c.LeftForNextStart)
        {
            EXPECT_GE((WaitClock->MonotonicSeconds() - waitStart) * 1000.0, TelemetryManager::kMaxShutdownWaitMs);
            EXPECT_EQ(SpoolFileCount(), 1u);
        }
        else
        {
            EXPECT_EQ(frames, c.AnswerAtFrame + 1);
            EXPECT_EQ(SpoolFileCount(), 0u);
        }
        EXPECT_EQ(Manager->GetClientTelemetry(), nullptr);
        Manager.reset();
        Pump(); // a late answer finds no uploader

        // Clears the received records but not the count kept by id, which is what lets the
        // delivery line below notice a record sent in both runs.
        Server->Clear();
        NewAppRuntime();
        StartManager();
        FlushByInterval();
        StopManager();
        std::vector<std::string> screens;
        for (const auto& record : GameRecords())
        {
            if (record.TelemetryDataCase() == Case::UiScreenTelemetry)
                screens.push_back(record.UiScreenTelemetry().ScreenId);
        }
        // What stayed unanswered comes again at the next start, and only that: an answered record never does.
        EXPECT_EQ(screens, c.LeftForNextStart ? std::vector<std::string>{screen} : std::vector<std::string>{});
        EXPECT_EQ(SpoolFileCount(), 0u);
        // The comma and the space belong to the search: without them, "10 more than once" would
        // also match and hide repeated records.
        const bool sentTwice = Server->DeliveryLine().find(", 0 more than once") == std::string::npos;
        EXPECT_EQ(sentTwice, c.LeftForNextStart) << Server->DeliveryLine();
    }
}

TEST_F(TelemetryManagerTest, NothingReachesTheServiceAfterTheShutdown)
{
    StartManager();
    // Taken before the shutdown and used after it: the settings belong to the manager, which stays
    // alive here, and not to the service that the shutdown destroys.
    auto* settings = Manager->Settings();
    Manager->BeforeShutdown();
    (void)Manager->Shutdown(0.0f);
    // Lets work still under way finish first, so that the cleared server and the request count
    // taken next are a quiet starting point.
    Pump();
    Server->Clear();
    const auto requests = Server->SettingsRequests();
    // A connection event, new settings and a log line after the shutdown: nothing of the service is reached (the
    // address sanitizer would stop a use of the destroyed service here).
    Auth.Connect(false);
    Auth.Connect(true);
    settings->UpdateTelemetrySetting(Server::DefaultSettings());
    Corvane::Platform::Analytics::Telemetry::Logging::InternalLogHandler(
        Corvane::Platform::Analytics::Telemetry::Logging::LogOptions::All, Manager->LogService())
        .Info("after the shutdown");
    // Ten minutes on the engine's clock give a timer that survived the shutdown the chance to fire
    // and show itself as a batch or a settings request.
    m_clock->Advance(600.0);
    Pump();
    EXPECT_TRUE(Server->Batches().empty());
    EXPECT_EQ(Server->SettingsRequests(), requests);
    // The manager must have removed its own listener, or the connection changes above would still
    // have called into it.
    EXPECT_EQ(Auth.ConnectedListeners(), 0u);
}

} // namespace
} // namespace Ruvadi::Telemetry::Testing
