#include "telemetry/TelemetryFileManager.h"

#include "engine/ManualClock.h"
#include "engine/tests/ScratchFolder.h"
#include "telemetry/IPlexoTelemetryConfig.h"
#include "telemetry/LogService.h"
#include "telemetry/PlexoTelemetryFileManager.h"
#include "telemetry/SystemSpoolFileSystem.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

// The system's files with one operation made to fail on demand.
class FaultyFileSystem final : public ISpoolFileSystem
{
public:
    enum class Fault
    {
        None,
        Write,
        ShortWrite,
        Sync,
        Rename,
        Read,
    };
    std::atomic<Fault> Injected{Fault::None};

    bool CreateDirectories(const std::string& path, std::string& error) override
    {
        return m_system.CreateDirectories(path, error);
    }
    std::optional<std::vector<std::string>> List(const std::string& folder, std::string& error) override
    {
        return m_system.List(folder, error);
    }
    std::optional<bool> Exists(const std::string& path, std::string& error) override
    {
        return m_system.Exists(path, error);
    }
    std::optional<std::size_t> Write(const std::string& path, std::string_view bytes, std::string& error) override
    {
        if (Injected == Fault::Write)
        {
            error = "no space left on device";
            return std::nullopt;
        }
        if (Injected == Fault::ShortWrite)
            return m_system.Write(path, bytes.substr(0, bytes.size() / 2), error);
        return m_system.Write(path, bytes, error);
    }
    bool Sync(const std::string& path, std::string& error) override
    {
        if (Injected == Fault::Sync)
        {
            error = "input/output error";
            return false;
        }
        return m_system.Sync(path, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override
    {
        if (Injected == Fault::Rename)
        {
            error = "read-only file system";
            return false;
        }
        return m_system.Rename(from, to, error);
    }
    std::optional<std::string> Read(const std::string& path, std::string& error) override
    {
        if (Injected == Fault::Read)
        {
            error = "input/output error";
            return std::nullopt;
        }
        return m_system.Read(path, error);
    }
    bool Remove(const std::string& path, std::string& error) override { return m_system.Remove(path, error); }

private:
    SystemSpoolFileSystem m_system;
};

[[nodiscard]] ClientTelemetryBatchProto Envelope(const std::string& mark, int records = 1)
{
    ClientTelemetryBatchProto envelope;
    envelope.TelemetryScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId::GAME;
    envelope.MessageVersion = mark;
    for (int i = 0; i < records; ++i)
    {
        ClientTelemetryRecordProto record;
        record.RecordId = mark + "-" + std::to_string(i);
        record.EncodedMessage = std::string(200, 'x');
        envelope.Events.push_back(std::move(record));
    }
    return envelope;
}

class TelemetryFileManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
    }

    [[nodiscard]] std::unique_ptr<TelemetryFileManager>
    Manager(std::size_t maxFiles = TelemetryFileManager::kDefaultMaxFiles)
    {
        TelemetryFileManager::Options options{m_folder.string(), m_root.string(), maxFiles};
        return std::make_unique<TelemetryFileManager>(options, m_time, &m_logService, m_fileSystem);
    }
    [[nodiscard]] std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Plant(const std::string& name, const std::string& bytes) const
    {
        Ruvadi::Engine::Testing::WriteFile(m_folder / name, bytes);
    }

    Ruvadi::Engine::Testing::ScratchFolder m_scratch{"ruvadi-telemetry-spool-"};
    std::filesystem::path m_root = m_scratch.Path();
    std::filesystem::path m_folder = m_root / "client-telemetry";
    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    Utils::TimeUtil m_time{m_clock};
    Logging::LogService m_logService;
    std::shared_ptr<Testing::RecordingLogHandler> m_log = std::make_shared<Testing::RecordingLogHandler>();
    std::shared_ptr<FaultyFileSystem> m_fileSystem = std::make_shared<FaultyFileSystem>();
};

TEST_F(TelemetryFileManagerTest, NamesCarryTimeAndCounterSoOneMillisecondGivesTwoNames)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("a"), ""));
    ASSERT_TRUE(manager->WriteToDisk(Envelope("b"), ""));
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"_1700000000000_1.dat", "_1700000000000_2.dat"}));
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT] [Flush]: Telemetry written to disk."));
}

TEST_F(TelemetryFileManagerTest, LeftoverOfAnEarlierRunGetsTheCollisionSuffix)
{
    std::filesystem::create_directories(m_folder);
    Plant("_1700000000000_1.dat", "");
    Plant("_1700000000000_1.dat(1).dat", "");
    auto manager = Manager();
    EXPECT_EQ(manager->GetDataFileName(""), "_1700000000000_1.dat(1).dat(2).dat");
    EXPECT_EQ(manager->GetDataFileName("p"), "p_1700000000000_2.dat");
}

TEST_F(TelemetryFileManagerTest, EmptyDirectoryFallsBackToTheDocumentsFolder)
{
    TelemetryFileManager manager({"", m_root.string()}, m_time, &m_logService, m_fileSystem);
    EXPECT_EQ(manager.DataDirectory(), (m_root / "telemetry").string());
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "telemetry"));
    EXPECT_TRUE(
        m_log->Contains("Directory on disk is null or empty, defaulting to: " + (m_root / "telemetry").string()));
}

TEST_F(TelemetryFileManagerTest, PoppedFilesStayInFlightUntilTheirUploadEnds)
{
    auto manager = Manager();
    for (const char* mark : {"a", "b", "c"})
        ASSERT_TRUE(manager->WriteToDisk(Envelope(mark), ""));

    auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 3u);
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty()); // each is in flight once
    EXPECT_EQ(FilesInFolder().size(), 3u);                  // and still on disk

    manager->CompleteUpload(popped[0].FileName, SpoolVerdict::Delivered);
    manager->CompleteUpload(popped[1].FileName, SpoolVerdict::Retry);
    const auto again = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Envelope, popped[1].Envelope);
    manager->CompleteUpload(again[0].FileName, SpoolVerdict::Delivered);
    manager->CompleteUpload(popped[2].FileName, SpoolVerdict::Delivered);
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(TelemetryFileManagerTest, AFileWrittenForItsUploadIsNotPoppedUntilTheUploadEnds)
{
    auto manager = Manager();
    const auto name = manager->WriteInFlight(Envelope("sending"), "");
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{*name});
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());

    manager->CompleteUpload(*name, SpoolVerdict::Retry);
    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "sending");
    manager->CompleteUpload(popped[0].FileName, SpoolVerdict::Delivered);
    EXPECT_TRUE(FilesInFolder().empty());

    // The mark dies with the process: the next one sends the file.
    ASSERT_TRUE(manager->WriteInFlight(Envelope("killed"), "").has_value());
    EXPECT_EQ(Manager()->PopTelemetryFromDisk("").size(), 1u);
}

TEST_F(TelemetryFileManagerTest, AfterARestartFilesInFlightAreSentAgain)
{
    ASSERT_TRUE(Manager()->WriteToDisk(Envelope("a"), ""));
    {
        auto crashed = Manager();
        EXPECT_EQ(crashed->PopTelemetryFromDisk("").size(), 1u); // popped, never completed
    }
    const auto popped = Manager()->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "a");
}

TEST_F(TelemetryFileManagerTest, EmptyFolderPopsNothingAndZeroLengthFileIsAnEmptyEnvelope)
{
    auto manager = Manager();
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
    Plant("_1_1.dat", "");
    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope, ClientTelemetryBatchProto{});
}

TEST_F(TelemetryFileManagerTest, PoisonFileIsSetAsideAndTheOthersArePopped)
{
    auto manager = Manager();
    Plant("_1_1.dat", "\x0a\x7f garbage");
    ASSERT_TRUE(manager->WriteToDisk(Envelope("good"), ""));
    Plant("other.txt", "not a spool file");

    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "good");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "_1_1.dat.bad"));
    EXPECT_EQ(manager->SetAside(), 1);
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@PopTelemetryFromDisk] [Flush]: Spool file _1_1.dat does not parse"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "other.txt"));
}

TEST_F(TelemetryFileManagerTest, UnreadableFileStaysForALaterPop)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("a"), ""));
    m_fileSystem->Injected = FaultyFileSystem::Fault::Read;
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
    m_fileSystem->Injected = FaultyFileSystem::Fault::None;
    EXPECT_EQ(manager->PopTelemetryFromDisk("").size(), 1u);
}

TEST_F(TelemetryFileManagerTest, ALinkPlantedAsASpoolFileIsNeverFollowed)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("a"), ""));
    const auto outside = m_root / "outside.dat";
    Ruvadi::Engine::Testing::WriteFile(outside, Envelope("b").ToByteArray());
    std::filesystem::create_symlink(outside, m_folder / "_1600000000000_1.dat");
    EXPECT_EQ(manager->PopTelemetryFromDisk("").size(), 1u); // only the spool's own file
    EXPECT_TRUE(std::filesystem::exists(outside));
}

class SpoolWriteFault : public TelemetryFileManagerTest, public testing::WithParamInterface<FaultyFileSystem::Fault>
{
};

TEST_P(SpoolWriteFault, FailedWriteReportsFalseAndLeavesNoFile)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("kept"), ""));
    m_fileSystem->Injected = GetParam();
    EXPECT_FALSE(manager->WriteToDisk(Envelope("failed", 5), ""));
    EXPECT_FALSE(manager->WriteInFlight(Envelope("failed before its upload", 5), "").has_value());
    m_fileSystem->Injected = FaultyFileSystem::Fault::None;

    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"_1700000000000_1.dat"}); // no torn or temporary file
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@FlushToDisk] [Flush]:"));
    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "kept");
}
INSTANTIATE_TEST_SUITE_P(Faults, SpoolWriteFault,
                         testing::Values(FaultyFileSystem::Fault::Write, FaultyFileSystem::Fault::ShortWrite,
                                         FaultyFileSystem::Fault::Sync, FaultyFileSystem::Fault::Rename),
                         [](const auto& info)
                         {
                             switch (info.param)
                             {
                             case FaultyFileSystem::Fault::Write:
                                 return std::string("Write");
                             case FaultyFileSystem::Fault::ShortWrite:
                                 return std::string("ShortWrite");
                             case FaultyFileSystem::Fault::Sync:
                                 return std::string("Sync");
                             default:
                                 return std::string("Rename");
                             }
                         });

TEST_F(TelemetryFileManagerTest, UnfinishedTemporaryFilesAreRemovedAtStart)
{
    std::filesystem::create_directories(m_folder);
    Plant("_1_1.dat.tmp", "half");
    Plant("notes.tmp", "someone else's");
    auto manager = Manager();
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"notes.tmp"});
}

TEST_F(TelemetryFileManagerTest, FullFolderDeletesTheOldestFilesFirst)
{
    auto manager = Manager(3);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(manager->WriteToDisk(Envelope(std::to_string(i)), ""));
        m_clock.Advance(0.001);
    }
    std::vector<std::string> marks;
    for (const auto& spooled : manager->PopTelemetryFromDisk(""))
        marks.push_back(spooled.Envelope.MessageVersion);
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(manager->DroppedForCapacity(), 2);
}

TEST_F(TelemetryFileManagerTest, ConcurrentWritersAndPopsTakeEachEnvelopeOnceAndWhole)
{
    auto manager = Manager();
    constexpr int kWriters = 4;
    constexpr int kPerWriter = 40;
    std::atomic<int> writersDone{0};
    std::map<std::string, int> seen;
    const auto take = [&]
    {
        for (auto& spooled : manager->PopTelemetryFromDisk(""))
        {
            ASSERT_EQ(spooled.Envelope.Events.size(), 3u); // never a partial envelope
            ++seen[spooled.Envelope.MessageVersion];
            manager->CompleteUpload(spooled.FileName, SpoolVerdict::Delivered);
        }
    };
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
    {
        writers.emplace_back(
            [&, w]
            {
                for (int i = 0; i < kPerWriter; ++i)
                    EXPECT_TRUE(manager->WriteToDisk(Envelope(std::to_string(w) + "." + std::to_string(i), 3), ""));
                ++writersDone;
            });
    }
    while (writersDone.load() < kWriters)
        take();
    for (auto& writer : writers)
        writer.join();
    take();

    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kPerWriter));
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const auto& entry) { return entry.second == 1; }));
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(TelemetryFileManagerTest, ClearDeletesThePrefixFilesOnly)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("a"), ""));
    ASSERT_TRUE(manager->WriteToDisk(Envelope("b"), "keep"));
    manager->ClearAllDataFromDisk("_");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"keep_1700000000000_2.dat"});
}

struct PlexoConfig final : IPlexoTelemetryConfig
{
    bool Enabled = true;
    std::string Directory;
    [[nodiscard]] bool TelemetryEnabled() const override { return Enabled; }
    [[nodiscard]] std::string TelemetryDirectoryOnDisk() const override { return Directory; }
};

TEST_F(TelemetryFileManagerTest, PlexoManagerOnlyPopsAndOnlyWithAnEnabledConfig)
{
    ASSERT_TRUE(Manager()->WriteToDisk(Envelope("plexo"), ""));
    PlexoTelemetryFileManager none(nullptr, m_time, &m_logService);
    EXPECT_FALSE(none.TelemetryEnabled());
    EXPECT_TRUE(none.PopTelemetryFromDisk("").empty());
    EXPECT_FALSE(none.WriteToDisk(Envelope("x"), ""));

    PlexoConfig config;
    config.Directory = m_folder.string();
    PlexoTelemetryFileManager plexo(&config, m_time, &m_logService);
    EXPECT_FALSE(plexo.WriteToDisk(Envelope("x"), ""));
    plexo.ClearAllDataFromDisk("");
    const auto popped = plexo.PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "plexo");
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
