#include "telemetry/PreLoginTelemetryStorage.h"

#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "telemetry/LogService.h"
#include "telemetry/TimeUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{
using V1::TelemetryBatchProto;
constexpr const char* kPrefix = "GAME_CLIENT PlatformPreLoginTrackingPlexoproto";
constexpr std::int64_t kNowMs = 1'766'800'000'123;

TelemetryBatchProto BatchOf(const std::vector<std::string>& names)
{
    TelemetryBatchProto batch;
    batch.EnvironmentId = "1";
    for (const auto& name : names)
    {
        V1::TelemetryEventRecordProto event;
        event.EventName = name;
        batch.Events.push_back(event);
    }
    return batch;
}

class PreLoginTelemetryStorageTest : public testing::Test
{
protected:
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }
    [[nodiscard]] std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_prelogin_storage_" + std::to_string(::getpid()) + "_" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    Ruvadi::Engine::ManualClock m_clock{kNowMs};
    Utils::TimeUtil m_time{m_clock};
    Logging::LogService m_log;
    PreLoginTelemetryStorage m_storage{m_folder, m_time, &m_log};
};

TEST_F(PreLoginTelemetryStorageTest, NamesFilesByPrefixTimeAndSequence)
{
    const auto first = m_storage.WriteToDisk(BatchOf({"a"}).ToByteArray(), kPrefix);
    const auto second = m_storage.WriteToDisk(BatchOf({"b"}).ToByteArray(), kPrefix);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, std::string(kPrefix) + "-1766800000123-1.dat");
    EXPECT_EQ(*second, std::string(kPrefix) + "-1766800000123-2.dat");
    EXPECT_EQ(Names(), (std::vector<std::string>{*first, *second}));
    EXPECT_EQ(m_storage.GetDirectoryName(), std::filesystem::absolute(m_folder).string());
}

TEST_F(PreLoginTelemetryStorageTest, NeverReplacesAFileOfTheSameName)
{
    // A second storage on the folder (the next run, on a clock that repeats its instants) starts its count at 1 too.
    const auto first = m_storage.WriteToDisk(BatchOf({"earlier run"}).ToByteArray(), kPrefix);
    PreLoginTelemetryStorage next(m_folder, m_time, &m_log);
    const auto second = next.WriteToDisk(BatchOf({"later run"}).ToByteArray(), kPrefix);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    const auto loaded = next.LoadTelemetryFromDisk<TelemetryBatchProto>(kPrefix);
    ASSERT_EQ(loaded.size(), 2U);
    EXPECT_EQ(loaded[0].second.Events[0].EventName, "earlier run");
    EXPECT_EQ(loaded[1].second.Events[0].EventName, "later run");
}

TEST_F(PreLoginTelemetryStorageTest, SweepsWhatAKilledSaveLeftAndNothingElse)
{
    // A save killed before its rename leaves its temporary file; a link or a batch named alike is none of that.
    const std::string leftover = std::string(kPrefix) + "-1766800000123-1.dat.tmp-a1B2c3";
    Put(leftover, "half a batch");
    Put("other.dat.tmp-a1B2c3.kept", "not a temporary name");
    std::filesystem::create_symlink("elsewhere", m_folder / (std::string(kPrefix) + ".tmp-Zz9Yy8"));
    PreLoginTelemetryStorage next(m_folder, m_time, &m_log);
    EXPECT_EQ(Names(), (std::vector<std::string>{std::string(kPrefix) + ".tmp-Zz9Yy8", "other.dat.tmp-a1B2c3.kept"}));
    const auto saved = next.WriteToDisk(BatchOf({"a"}).ToByteArray(), kPrefix);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Names().size(), 3U);
}

TEST_F(PreLoginTelemetryStorageTest, PopParsesDeletesAndLeavesOtherPrefixes)
{
    ASSERT_TRUE(m_storage.WriteToDisk(BatchOf({"one"}).ToByteArray(), kPrefix));
    m_clock.Advance(1.0);
    ASSERT_TRUE(m_storage.WriteToDisk(BatchOf({"two", "three"}).ToByteArray(), kPrefix));
    const std::string other = "GAME_CLIENT PlatformPreAgeGateTrackingPlexoproto";
    ASSERT_TRUE(m_storage.WriteToDisk(BatchOf({"age gate"}).ToByteArray(), other));
    // A prefix that is the beginning of another name takes nothing of it.
    ASSERT_TRUE(m_storage.WriteToDisk(BatchOf({"longer"}).ToByteArray(), std::string(kPrefix) + "X"));

    const auto popped = m_storage.PopTelemetryFromDisk<TelemetryBatchProto>(kPrefix);
    ASSERT_EQ(popped.size(), 2U);
    EXPECT_EQ(popped[0].Events.size(), 1U);
    EXPECT_EQ(popped[1].Events.size(), 2U);
    EXPECT_EQ(Names().size(), 2U);
    EXPECT_TRUE(m_storage.PopTelemetryFromDisk<TelemetryBatchProto>(kPrefix).empty());
}

// Stored files that are not batches, each discarded so it never blocks a later pop; good files beside them stay.
struct BadFileCase
{
    const char* Name;
    std::string Content; // written as a file; empty with Folder true makes a folder of the name
    bool Folder;
    std::size_t Parsed; // batches loaded from it
};

class PreLoginStoredFiles : public PreLoginTelemetryStorageTest, public testing::WithParamInterface<BadFileCase>
{
};

TEST_P(PreLoginStoredFiles, AreLoadedOrDiscarded)
{
    const auto& row = GetParam();
    const std::string name = std::string(kPrefix) + "-5-9.dat";
    if (row.Folder)
        std::filesystem::create_directories(m_folder / name);
    else
        Put(name, row.Content);
    Ruvadi::Core::Testing::LogCapture log;
    const auto loaded = m_storage.LoadTelemetryFromDisk<TelemetryBatchProto>(kPrefix);
    EXPECT_EQ(loaded.size(), row.Parsed);
    const bool stays = row.Parsed == 1;
    EXPECT_EQ(std::filesystem::exists(m_folder / name), stays);
    // A discarded file is set aside, kept for a look, with one warning that a run prints.
    std::size_t copies = 0;
    for (const auto& file : Names())
        copies += file.starts_with(name + ".damaged-") ? 1 : 0;
    EXPECT_EQ(copies, stays ? 0u : 1u);
    const auto warnings = log.Containing("W [telemetry.prelogin_storage] pre-login telemetry file " + name);
    EXPECT_EQ(warnings.size(), stays ? 0u : 1u);
    if (stays)
    {
        EXPECT_TRUE(m_storage.Delete(name));
    }
    EXPECT_FALSE(m_storage.Delete(name));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreLoginStoredFiles,
                         testing::Values(BadFileCase{"ZeroLengthIsAnEmptyBatch", "", false, 1},
                                         BadFileCase{"TruncatedIsDiscarded", std::string("\x12\x05\x0a", 3), false, 0},
                                         BadFileCase{"WrongWireTypeIsDiscarded", std::string("\x0f\x01", 2), false, 0},
                                         BadFileCase{"FolderInItsPlaceIsDiscarded", "", true, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PreLoginTelemetryStorageTest, RefusesNamesOutsideTheFolder)
{
    EXPECT_FALSE(m_storage.WriteToDisk("x", "../escape"));
    EXPECT_FALSE(m_storage.Delete("../" + m_folder.filename().string()));
    EXPECT_TRUE(std::filesystem::exists(m_folder));
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
