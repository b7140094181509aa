// The step tracker's platform side in the fake: a token per account on registration, the settings record per
// account kept across runs in the data folder's file, scripted failures, and refused bodies.

#include "plugin/fakegame/FakeStrideLinkServer.h"

#include "engine/tests/ScratchFolder.h"
#include "platform/mirrin/RpcStatus.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/BreadcrumbActions.msg.h"
#include "protocol/device/FitnessActions.msg.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace Protos = Corvane::Platform::Internal::Protos;
namespace Auth = Com::Corvaneproject::Platform::Auth;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Engine::Testing::ScratchFolder;
using Engine::Testing::WriteFile;
using RegistrationStatus = Auth::RegisterBackgroundDeviceResponseProto::Types::Status;
using GetStatus = Protos::GetStrideLinkSettingsResponseProto::Types::Status;
using UpdateStatus = Protos::UpdateStrideLinkSettingsResponseProto::Types::Status;

constexpr std::int32_t kSuccess = static_cast<std::int32_t>(RpcStatus::Success);

class FakeStrideLinkServerTest : public testing::Test
{
protected:
    [[nodiscard]] Auth::RegisterBackgroundDeviceResponseProto Register(std::string deviceType = "stride_link")
    {
        Auth::RegisterBackgroundDeviceActionProto request;
        request.DeviceType = std::move(deviceType);
        std::string reply;
        EXPECT_EQ(Server.Answer(FakeStrideLinkServer::kRegisterBackgroundService, request.ToByteArray(), reply),
                  kSuccess);
        auto parsed = Auth::RegisterBackgroundDeviceResponseProto::ParseFrom(reply);
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : Auth::RegisterBackgroundDeviceResponseProto{};
    }
    [[nodiscard]] Protos::GetStrideLinkSettingsResponseProto Download(FakeStrideLinkServer& server)
    {
        std::string reply;
        EXPECT_EQ(server.Answer(FakeStrideLinkServer::kGetSettings, "", reply), kSuccess);
        auto parsed = Protos::GetStrideLinkSettingsResponseProto::ParseFrom(reply);
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : Protos::GetStrideLinkSettingsResponseProto{};
    }
    [[nodiscard]] UpdateStatus Upload(FakeStrideLinkServer& server, bool fitness, bool awareness, bool sensor)
    {
        Protos::UpdateStrideLinkSettingsRequestProto request;
        request.StrideLinkSettings.Mutable().FitnessServiceEnabled = fitness;
        request.StrideLinkSettings.Mutable().AwarenessServiceEnabled = awareness;
        request.StrideLinkSettings.Mutable().SensorServiceEnabled = sensor;
        std::string reply;
        EXPECT_EQ(server.Answer(FakeStrideLinkServer::kUpdateSettings, request.ToByteArray(), reply), kSuccess);
        const auto parsed = Protos::UpdateStrideLinkSettingsResponseProto::ParseFrom(reply);
        EXPECT_TRUE(parsed);
        return parsed ? parsed->Status : UpdateStatus::UNSET;
    }

    FakeStrideLinkServer Server{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, nullptr};
};

TEST_F(FakeStrideLinkServerTest, ARegistrationIsAnsweredWithTheAccountsToken)
{
    const auto first = Register();
    EXPECT_EQ(first.Status, RegistrationStatus::SUCCESS);
    ASSERT_TRUE(first.Token);
    EXPECT_EQ(first.Token->Token, FakeStrideLinkServer::TokenOf(""));
    EXPECT_GT(first.Token->ExpirationTime, 0);
    EXPECT_FALSE(first.Token->Iv.empty());
    EXPECT_EQ(Register().Token->Token, first.Token->Token);
    EXPECT_NE(FakeStrideLinkServer::TokenOf("a"), FakeStrideLinkServer::TokenOf("b"));
}

TEST_F(FakeStrideLinkServerTest, ARegistrationWithoutADeviceTypeIsAnError)
{
    const auto answer = Register("");
    EXPECT_EQ(answer.Status, RegistrationStatus::ERROR);
    EXPECT_FALSE(answer.Token);
}

TEST_F(FakeStrideLinkServerTest, ANewAccountDownloadsEveryServiceOff)
{
    const auto answer = Download(Server);
    EXPECT_EQ(answer.Status, GetStatus::SUCCESS);
    ASSERT_TRUE(answer.StrideLinkSettings);
    EXPECT_EQ(*answer.StrideLinkSettings, FakeStrideLinkServer::Settings{});
}

TEST_F(FakeStrideLinkServerTest, AnUploadIsWhatTheNextDownloadGives)
{
    EXPECT_EQ(Upload(Server, true, true, false), UpdateStatus::SUCCESS);
    const auto answer = Download(Server);
    EXPECT_TRUE(answer.StrideLinkSettings->FitnessServiceEnabled);
    EXPECT_TRUE(answer.StrideLinkSettings->AwarenessServiceEnabled);
    EXPECT_FALSE(answer.StrideLinkSettings->SensorServiceEnabled);
    EXPECT_EQ(Server.Calls(FakeStrideLinkServer::kUpdateSettings), 1);
    EXPECT_EQ(Server.Calls(FakeStrideLinkServer::kGetSettings), 1);
}

TEST_F(FakeStrideLinkServerTest, TheSettingsSurviveARestartOnTheSameFile)
{
    const ScratchFolder folder("fake-stridelink-");
    const auto file = folder.Path() / FakeStrideLinkServer::kSettingsFileName;
    {
        FakeStrideLinkServer first({}, nullptr);
        first.KeepSettings(file);
        EXPECT_EQ(Upload(first, true, false, true), UpdateStatus::SUCCESS);
    }
    FakeStrideLinkServer second({}, nullptr);
    second.KeepSettings(file);
    const auto stored = second.StoredSettings("");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->FitnessServiceEnabled);
    EXPECT_FALSE(stored->AwarenessServiceEnabled);
    EXPECT_TRUE(stored->SensorServiceEnabled);
    EXPECT_EQ(Download(second).StrideLinkSettings.Get(), *stored);
}

TEST_F(FakeStrideLinkServerTest, ADamagedSettingsFileIsSetAsideAndTheSettingsStartAfresh)
{
    const ScratchFolder folder("fake-stridelink-");
    const auto file = folder.Path() / FakeStrideLinkServer::kSettingsFileName;
    WriteFile(file, "player\t10x1\n");
    FakeStrideLinkServer server({}, nullptr);
    server.KeepSettings(file);
    EXPECT_FALSE(server.StoredSettings("player"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(folder.Names().size(), 1U); // the damaged file, set aside under another name
    EXPECT_EQ(Upload(server, true, false, false), UpdateStatus::SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Damage that still reads as lines of the form: an account whose bytes were flipped, and a file emptied (the
// server never writes one without an account).
TEST_F(FakeStrideLinkServerTest, AFileThatLostOrChangedBytesIsDamageNotAnotherAccount)
{
    for (const std::string& damaged : {std::string("fake-\x9e\x9c\x9c\x90unt-1\t1100\n"), std::string()})
    {
        const ScratchFolder folder("fake-stridelink-");
        const auto file = folder.Path() / FakeStrideLinkServer::kSettingsFileName;
        WriteFile(file, damaged);
        FakeStrideLinkServer server({}, nullptr);
        server.KeepSettings(file);
        EXPECT_FALSE(std::filesystem::exists(file)) << "set aside: " << damaged;
        EXPECT_EQ(folder.Names().size(), 1U);
    }
}

TEST_F(FakeStrideLinkServerTest, ScriptedAnswersComeFirstThenTheNormalOnes)
{
    using Scripted = FakeStrideLinkServer::Scripted;
    Server.Script(FakeStrideLinkServer::kGetSettings,
                  {Scripted{.RpcStatus = 5, .ReplyStatus = -1, .WithoutToken = false},
                   Scripted{.RpcStatus = 1, .ReplyStatus = 2, .WithoutToken = false}});
    Server.Script(FakeStrideLinkServer::kRegisterBackgroundService,
                  {Scripted{.RpcStatus = 1, .ReplyStatus = -1, .WithoutToken = true}});
    Server.Script(FakeStrideLinkServer::kUpdateSettings,
                  {Scripted{.RpcStatus = 1, .ReplyStatus = 3, .WithoutToken = false}});

    std::string reply;
    EXPECT_EQ(Server.Answer(FakeStrideLinkServer::kGetSettings, "", reply), 5);
    EXPECT_TRUE(reply.empty());
    const auto failed = Download(Server);
    EXPECT_EQ(failed.Status, GetStatus::ERROR_UNKNOWN);
    EXPECT_FALSE(failed.StrideLinkSettings);
    EXPECT_EQ(Download(Server).Status, GetStatus::SUCCESS);

    const auto tokenless = Register();
    EXPECT_EQ(tokenless.Status, RegistrationStatus::SUCCESS);
    EXPECT_FALSE(tokenless.Token);
    EXPECT_TRUE(Register().Token);

    EXPECT_EQ(Upload(Server, true, false, false), UpdateStatus::ERROR_PLAYER_NOT_FOUND);
    EXPECT_FALSE(Server.StoredSettings("")); // a failed upload stores nothing
}

TEST_F(FakeStrideLinkServerTest, ABodyThatDoesNotParseIsRefused)
{
    std::string reply;
    for (const std::int32_t action : {FakeStrideLinkServer::kRegisterBackgroundService,
                                      FakeStrideLinkServer::kGetSettings, FakeStrideLinkServer::kUpdateSettings})
    {
        EXPECT_EQ(Server.Answer(action, "\x0a\x05x", reply), static_cast<std::int32_t>(RpcStatus::ActionError));
        EXPECT_TRUE(reply.empty());
    }
}

using ReportStatus = Protos::GetFitnessReportOutProto::Types::Status;

[[nodiscard]] Protos::GetFitnessReportOutProto Report(FakeStrideLinkServer& server, std::int32_t days,
                                                      std::int32_t weeks)
{
    Protos::GetFitnessReportProto request;
    request.NumOfDays = days;
    request.NumOfWeeks = weeks;
    std::string reply;
    EXPECT_EQ(server.Answer(FakeStrideLinkServer::kGetFitnessReport, request.ToByteArray(), reply), kSuccess);
    auto parsed = Protos::GetFitnessReportOutProto::ParseFrom(reply);
    EXPECT_TRUE(parsed);
    return parsed ? *parsed : Protos::GetFitnessReportOutProto{};
}

TEST(FakeFitnessReport, AnswersOneReportPerDayAskedWithTheFourHourWeekReset)
{
    FakeStrideLinkServer server({}, nullptr);
    const auto daily = Report(server, 7, 0);
    EXPECT_EQ(daily.Status, ReportStatus::SUCCESS);
    EXPECT_EQ(daily.WeekResetTimestampSinceMondayMs, 4 * 3600 * 1000);
    ASSERT_EQ(daily.DailyReports.size(), 7U);
    EXPECT_TRUE(daily.WeeklyReports.empty());
    EXPECT_EQ(daily.DailyReports[3].DayOffsetFromNow(), 3);
    EXPECT_EQ(daily.DailyReports[3].Metrics.Get().StepCount, FakeStrideLinkServer::ReportMetrics(3, false).StepCount);
    EXPECT_EQ(daily.DailyReports[3].GameData, "day:3");

    const auto weekly = Report(server, 0, 2);
    ASSERT_EQ(weekly.WeeklyReports.size(), 2U);
    EXPECT_EQ(weekly.WeeklyReports[1].WeekOffsetFromNow(), 1);
    EXPECT_EQ(weekly.WeeklyReports[1].Metrics.Get().StepCount,
              7 * FakeStrideLinkServer::ReportMetrics(1, false).StepCount);
}

TEST(FakeFitnessReport, RefusesAWindowOfNeitherOrBothKindsOrTooLong)
{
    FakeStrideLinkServer server({}, nullptr);
    for (const auto& [days, weeks] :
         {std::pair{0, 0}, std::pair{3, 2}, std::pair{400, 0}, std::pair{0, 54}, std::pair{-1, 0}})
    {
        const auto answer = Report(server, days, weeks);
        EXPECT_EQ(answer.Status, ReportStatus::ERROR_INVALID_WINDOW) << days << " days, " << weeks << " weeks";
        EXPECT_TRUE(answer.DailyReports.empty());
    }
}

TEST(FakeFitnessReport, AnswersScriptedFailures)
{
    FakeStrideLinkServer server({}, nullptr);
    server.Script(
        FakeStrideLinkServer::kGetFitnessReport,
        {{.RpcStatus = static_cast<std::int32_t>(RpcStatus::ServerError), .ReplyStatus = -1, .WithoutToken = false},
         {.RpcStatus = kSuccess, .ReplyStatus = 3, .WithoutToken = false}});
    Protos::GetFitnessReportProto request;
    request.NumOfDays = 1;
    std::string reply;
    EXPECT_EQ(server.Answer(FakeStrideLinkServer::kGetFitnessReport, request.ToByteArray(), reply),
              static_cast<std::int32_t>(RpcStatus::ServerError));
    EXPECT_EQ(Report(server, 1, 0).Status, ReportStatus::ERROR_RECORDS_NOT_FOUND);
    EXPECT_EQ(Report(server, 1, 0).Status, ReportStatus::SUCCESS);
    EXPECT_EQ(server.Calls(FakeStrideLinkServer::kGetFitnessReport), 3);
}

TEST(FakeBreadcrumbHistory, KeepsTheRecordsOfAcceptedUpdatesPerContext)
{
    FakeStrideLinkServer server({}, nullptr);
    server.Script(FakeStrideLinkServer::kUpdateBreadcrumbHistory,
                  {{.RpcStatus = kSuccess, .ReplyStatus = 2, .WithoutToken = false}});
    const auto send = [&server](const std::string& context, std::int64_t timestampMs)
    {
        Protos::UpdateBreadcrumbHistoryRequestProto request;
        request.SessionContext = context;
        request.BreadcrumbHistory.emplace_back().TimestampMs = timestampMs;
        std::string reply;
        EXPECT_EQ(server.Answer(FakeStrideLinkServer::kUpdateBreadcrumbHistory, request.ToByteArray(), reply),
                  kSuccess);
        return Protos::UpdateBreadcrumbHistoryResponseProto::ParseFrom(reply)->Status;
    };
    using Status = Protos::UpdateBreadcrumbHistoryResponseProto::Types::Status;
    EXPECT_EQ(send("road", 1), Status::ERROR_UNKNOWN);
    EXPECT_EQ(send("road", 2), Status::SUCCESS);
    EXPECT_EQ(send("other", 3), Status::SUCCESS);
    const auto road = server.ReceivedBreadcrumbs("road");
    ASSERT_EQ(road.size(), 1U);
    EXPECT_EQ(road[0].TimestampMs, 2);
    std::string reply;
    EXPECT_EQ(server.Answer(FakeStrideLinkServer::kUpdateBreadcrumbHistory, "\xff\xff", reply),
              static_cast<std::int32_t>(RpcStatus::ActionError));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
