/*
 * Checks the lines the fake telemetry service prints, first on batches built by hand, then on two
 * guest runs that share one data folder. The lines of both runs are judged together, because a
 * record the first run did not send in time is sent by the second. The road test also checks that
 * ids and the developer token stay out of everything the runs print.
 */
#include "roads/device/TelemetryFakeRoad.h"

#include "app/tests/FreshDataDir.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Testing::CapturedRun;
using Testing::FreshDataDir;
using Testing::RunGuest;
using Batch = Corvane::Platform::Analytics::Telemetry::ClientTelemetryBatchProto;
using ScopeId = Batch::Types::TelemetryScopeId;

// A batch carries its records as encoded bytes, so the line can name a type only by decoding them.
// Records keep the order of the calls, which the expected lines repeat.
template <typename Wrapper> void Add(Batch& batch, const Wrapper& wrapper)
{
    Corvane::Platform::Analytics::Telemetry::ClientTelemetryRecordProto record;
    record.EncodedMessage = wrapper.ToByteArray();
    batch.Events.push_back(record);
}

TEST(TelemetryFakeRoad, LineNamesTheActionTheScopeAndEachRecordsType)
{
    Batch common;
    common.TelemetryScopeId = ScopeId::COMMON;
    Corvane::Platform::Analytics::Telemetry::ApprovedCommonTelemetryProto login;
    // The line is compared as a whole, so a printed field value would fail the test.
    login.MutableLogIn().PreLoginUserId = "never-printed";
    Add(common, login);
    EXPECT_EQ(TelemetryFakeRoad::BatchLine(common), "telemetry fake: 5018 COMMON 1 record: CommonTelemetryLogIn");

    Batch game;
    game.TelemetryScopeId = ScopeId::GAME;
    Protos::Telemetry::RuvadiClientTelemetryPlexoProto boot;
    boot.MutableBootSystemTelemetry().IdSystemName = "auth_manager";
    Protos::Telemetry::RuvadiClientTelemetryPlexoProto screen;
    screen.MutableUiScreenTelemetry().ScreenId = "map";
    // The same record goes in twice to show that names are listed per record and not merged: three
    // records give three names.
    Add(game, boot);
    Add(game, boot);
    Add(game, screen);
    EXPECT_EQ(TelemetryFakeRoad::BatchLine(game),
              "telemetry fake: 5018 GAME 3 records: BootSystemTelemetry, BootSystemTelemetry, UIScreenTelemetry");
}

// Keeps the order of the run and matches anywhere in a line, since the log's own prefix stands
// before the marker.
std::vector<std::string> FakeLines(const CapturedRun& run)
{
    std::vector<std::string> lines;
    for (const auto& line : run.Lines)
        if (line.find("telemetry fake: ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST(TelemetryFakeRoad, LoginGoesOutInACommonEnvelopeAndTheBootRecordsByTheNextRunAtTheLatest)
{
    const auto dataDir = FreshDataDir("ruvadi-telemetry-fake-road");
    const auto first = RunGuest(dataDir);
    ASSERT_EQ(first.Exit, 0);
    const auto second = RunGuest(dataDir);
    ASSERT_EQ(second.Exit, 0);
    std::string preLoginId;
    // The id has to be read before the folder is removed on the next line.
    std::getline(std::ifstream(dataDir / "prelogin-telemetry" / "Guid.txt"), preLoginId);
    std::filesystem::remove_all(dataDir);

    // The login goes out once the settings answer switched uploads on; a run that ends before that leaves it in a
    // spool file for the next run on the folder. The boot records follow by the flush rules or the next run.
    std::vector<std::string> both = FakeLines(first);
    const auto secondLines = FakeLines(second);
    both.insert(both.end(), secondLines.begin(), secondLines.end());
    // A lower bound, since both runs log in and each may send its own record.
    EXPECT_GE(
        std::count(both.begin(), both.end(), "I [app] telemetry fake: 5018 COMMON 1 record: CommonTelemetryLogIn"), 1);
    EXPECT_TRUE(std::any_of(both.begin(), both.end(),
                            [](const std::string& line)
                            {
                                return line.find("telemetry fake: 5018 GAME ") != std::string::npos &&
                                       line.find("BootSystemTelemetry") != std::string::npos;
                            }));
    for (const auto& line : both)
        EXPECT_EQ(line.find("unreadable"), std::string::npos) << line;

    // Neither the pre-login id, nor a key or id of the GUID's form, nor the developer token reaches a line.
    ASSERT_EQ(preLoginId.size(), 32U);
    // The dashed form is 36 characters long, so the 32 of the pre-login id can never match it;
    // that id is searched for separately. The length check above also rules out an empty id, which
    // find would report in every line.
    const std::regex guid("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
    for (const auto* run : {&first, &second})
    {
        for (const auto& line : run->Lines)
        {
            EXPECT_EQ(line.find(preLoginId), std::string::npos) << line;
            EXPECT_FALSE(std::regex_search(line, guid)) << line;
            EXPECT_EQ(line.find(Plugin::FakeGame::FakeAccountStore::kFixtureDeveloperToken), std::string::npos) << line;
        }
    }
}

} // namespace
} // namespace Ruvadi::App
