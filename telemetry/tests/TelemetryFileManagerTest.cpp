/*
 * Drives the spool's file manager against a real scratch folder, with a manual clock that makes
 * the file names predictable. The tests follow a batch from its write through the pop that marks
 * it in flight to CompleteUpload, which deletes it or frees it for another pop. Building a second
 * manager on the same folder plays a restart, since the marks live in the manager and the files on
 * disk. Damage is planted straight into the folder, while failing reads, writes and moves come
 * from a file system wrapper that otherwise passes calls on. What the spool reports is checked in
 * two places, the telemetry's log handler and the game's log.
 */
#include "telemetry/TelemetryFileManager.h"

#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/tests/ScratchFolder.h"
#include "telemetry/IPlexoTelemetryConfig.h"
#include "telemetry/LogService.h"
#include "telemetry/PlexoTelemetryFileManager.h"
#include "telemetry/SystemSpoolFileSystem.h"
#include "telemetry/TelemetryUploader.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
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
    // The operation to fail. It fails on every call until the test sets None again; creating,
    // listing, checking and removing are always passed through.
    enum class Fault
    {
        None,
        Write,
        Read,
        MoveAside,
    };
    // Atomic, so that it can be switched while another thread is inside the file system.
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
    Ruvadi::Engine::FileResult Write(const std::string& path, std::string_view bytes) override
    {
        // Returns before the real write, so the disk is untouched, as the test for leftover files
        // needs.
        if (Injected == Fault::Write)
            return {Ruvadi::Engine::FileStatus::WriteFailed, "cannot write " + path + ": no space left on device"};
        return m_system.Write(path, bytes);
    }
    Ruvadi::Engine::FileContent Read(const std::string& path) override
    {
        // Stands for a disk that fails, not for bad content: the file itself is whole and can be
        // read once the setting is taken back.
        if (Injected == Fault::Read)
            return {{Ruvadi::Engine::FileStatus::Unreadable, "cannot read " + path + ": input/output error"}, {}};
        return m_system.Read(path);
    }
    Ruvadi::Engine::MovedFile MoveAside(const std::string& path, std::int64_t unixMillis) override
    {
        if (Injected == Fault::MoveAside)
            return {{Ruvadi::Engine::FileStatus::WriteFailed, "cannot move " + path + " aside: read-only"}, {}};
        return m_system.MoveAside(path, unixMillis);
    }
    bool Remove(const std::string& path, std::string& error) override { return m_system.Remove(path, error); }

private:
    SystemSpoolFileSystem m_system;
};

// The mark travels in MessageVersion, so a test can recognise the batch after a round trip through
// the disk. Record ids derive from it: mark "cut" with 3 records gives cut-0, cut-1 and cut-2.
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
        // All levels are switched on, because a filtered line would look to the tests as if it had
        // never been logged.
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
    }

    // Each call gives a new manager over the same folder. Its marks and its file counter start
    // afresh while the files remain, just as after a restart of the process.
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
        // A directory iterator promises no order, so the names are sorted to make whole lists
        // comparable. Anything in the folder shows up, temporary files and subfolders too.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes past the manager, for content or names that it would not produce itself.
    void Plant(const std::string& name, const std::string& bytes) const
    {
        Ruvadi::Engine::Testing::WriteFile(m_folder / name, bytes);
    }

    // Declared first because the paths below derive from it, and so destroyed last, after
    // everything that works in the folder.
    Ruvadi::Engine::Testing::ScratchFolder m_scratch{"ruvadi-telemetry-spool-"};
    std::filesystem::path m_root = m_scratch.Path();
    std::filesystem::path m_folder = m_root / "client-telemetry";
    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    // Built on m_clock, which therefore has to be declared before it. Advancing the clock moves
    // the time that goes into the file names.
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
    // The clock stands still, so both names carry the same time and only the counter tells them
    // apart. The leading underscore follows an empty prefix.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"_1700000000000_1.dat", "_1700000000000_2.dat"}));
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT] [Flush]: Telemetry written to disk."));
}

TEST_F(TelemetryFileManagerTest, LeftoverOfAnEarlierRunGetsTheCollisionSuffix)
{
    std::filesystem::create_directories(m_folder);
    Plant("_1700000000000_1.dat", "");
    // A second leftover takes the first suffixed name as well, which makes the search go one step
    // further.
    Plant("_1700000000000_1.dat(1).dat", "");
    auto manager = Manager();
    // Traced: "_1700000000000_1.dat" is taken, "(1).dat" is added and that is taken too, then
    // "(2).dat" is added to the longer name. The suffixes pile up instead of replacing each other.
    EXPECT_EQ(manager->GetDataFileName(""), "_1700000000000_1.dat(1).dat(2).dat");
    // The counter moved on by one for the first name, however many collisions that name had.
    EXPECT_EQ(manager->GetDataFileName("p"), "p_1700000000000_2.dat");
}

TEST_F(TelemetryFileManagerTest, EmptyDirectoryFallsBackToTheDocumentsFolder)
{
    // The first option, the spool directory, is left empty, so the manager falls back to a
    // "telemetry" folder under the second.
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
    // The three files now differ: the first is deleted, the second is free again and the third is
    // still in flight. The next pop must therefore return exactly the second.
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
    // The file is on disk already, yet its mark keeps it from a second sender while the first
    // upload runs.
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());

    manager->CompleteUpload(*name, SpoolVerdict::Retry);
    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "sending");
    manager->CompleteUpload(popped[0].FileName, SpoolVerdict::Delivered);
    EXPECT_TRUE(FilesInFolder().empty());

    // The mark dies with the process: the next one sends the file.
    ASSERT_TRUE(manager->WriteInFlight(Envelope("killed"), "").has_value());
    // The first manager still holds its mark, but a mark is known only to the manager that set it.
    // A new one sees an ordinary file.
    EXPECT_EQ(Manager()->PopTelemetryFromDisk("").size(), 1u);
}

TEST_F(TelemetryFileManagerTest, AfterARestartFilesInFlightAreSentAgain)
{
    ASSERT_TRUE(Manager()->WriteToDisk(Envelope("a"), ""));
    {
        auto crashed = Manager();
        // The manager goes out of scope with its file still marked and no verdict given, as when
        // the process ends in the middle of an upload.
        EXPECT_EQ(crashed->PopTelemetryFromDisk("").size(), 1u); // popped, never completed
    }
    const auto popped = Manager()->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "a");
}

TEST_F(TelemetryFileManagerTest, EmptyFolderPopsNothing)
{
    auto manager = Manager();
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
}

// One damaged spool file of each kind beside a good one: the good one is popped, the damaged one is set aside as
// "<name>.damaged-<time>" (so no empty batch is ever sent) with one warning in the game's log.
struct DamagedSpoolFile
{
    // Also the last part of the test's name, so GoogleTest requires it to be unique and without
    // spaces.
    const char* Name;
    // Gets the full path of the spool file that it is to create in damaged form.
    std::function<void(const std::filesystem::path&)> Plant;
    const char* Why; // in the warning
};

// Joins the spool fixture with a parameter, so each kind of damage runs as a test of its own in a
// fresh folder.
class DamagedSpoolFileIsSetAside : public TelemetryFileManagerTest, public testing::WithParamInterface<DamagedSpoolFile>
{
};

TEST_P(DamagedSpoolFileIsSetAside, WithOneWarningAndTheGoodFileIsPopped)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("good"), ""));
    GetParam().Plant(m_folder / "_1_1.dat");
    // Starts after the setup, so the count of one below covers nothing but the pops.
    Ruvadi::Core::Testing::LogCapture log;

    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "good");
    // symlink_status looks at the name itself. A plain exists would follow the planted link and
    // report on its target, which is still there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_folder / "_1_1.dat")));
    std::vector<std::string> copies;
    for (const auto& name : FilesInFolder())
    {
        // Only the start of the name is compared, since the rest carries the time of the move.
        if (name.starts_with("_1_1.dat.damaged-"))
            copies.push_back(name);
    }
    EXPECT_EQ(copies.size(), 1u);
    EXPECT_EQ(manager->SetAside(), 1);
    const auto warnings = log.Texts();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("W [telemetry.spool] telemetry spool file _1_1.dat "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(GetParam().Why), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("set aside as _1_1.dat.damaged-"), std::string::npos) << warnings[0];
    // The same event goes to the telemetry's own handler too, apart from the warning in the game's
    // log.
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@PopTelemetryFromDisk] [Flush]: Spool file _1_1.dat "));

    // Set aside once: the next pop neither sees it nor says it again.
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
    EXPECT_EQ(log.Texts().size(), 1u);
}

// Covers files with nothing to send, a cut one, one too large and three things that are no regular
// file. The FIFO matters most: opening it for reading normally blocks until a writer comes, so a
// manager that did so before checking the kind would hang the test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSpoolFileIsSetAside,
    testing::Values(
        DamagedSpoolFile{"Empty", [](const auto& file) { Ruvadi::Engine::Testing::WriteFile(file, ""); },
                         "holds no records (0 bytes)"},
        DamagedSpoolFile{"NoRecords",
                         [](const auto& file)
                         {
                             // Unlike the empty file, this one is a proper envelope that merely
                             // lacks events, so parsing alone does not reject it.
                             Ruvadi::Engine::Testing::WriteFile(
                                 file, TelemetryUploader::CreateEnvelope(
                                           ClientTelemetryBatchProto::Types::TelemetryScopeId::GAME)
                                           .ToByteArray());
                         },
                         "holds no records"},
        DamagedSpoolFile{"Cut",
                         [](const auto& file)
                         {
                             const auto bytes = Envelope("cut", 3).ToByteArray();
                             // Seven bytes are taken off the end, so the last piece of the batch
                             // is incomplete and the file must fail to parse rather than yield
                             // fewer records.
                             Ruvadi::Engine::Testing::WriteFile(file, bytes.substr(0, bytes.size() - 7));
                         },
                         "does not parse"},
        DamagedSpoolFile{"Folder", [](const auto& file) { std::filesystem::create_directories(file); }, "a folder"},
        DamagedSpoolFile{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a FIFO"},
        DamagedSpoolFile{"Link",
                         [](const auto& file)
                         {
                             // Two steps up lead out of the spool folder to the scratch root. The
                             // target is a valid batch, so only its being a link can be the reason
                             // for refusing it.
                             const auto outside = file.parent_path().parent_path() / "outside.dat";
                             Ruvadi::Engine::Testing::WriteFile(outside, Envelope("outside").ToByteArray());
                             std::filesystem::create_symlink(outside, file);
                         },
                         "a symbolic link"},
        DamagedSpoolFile{"Huge",
                         [](const auto& file)
                         {
                             Ruvadi::Engine::Testing::WriteFile(file, "x");
                             // The ULL is needed: 1 << 33 does not fit a 32-bit int.
                             std::filesystem::resize_file(file, 1ULL << 33); // sparse: 8 GiB of nothing on disk
                         },
                         "is larger than"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TelemetryFileManagerTest, PoisonFileIsSetAsideAndTheOthersArePopped)
{
    auto manager = Manager();
    Plant("_1_1.dat", "\x0a\x7f garbage");
    ASSERT_TRUE(manager->WriteToDisk(Envelope("good"), ""));
    // A name that is not of the spool's form is left alone: it is neither popped nor moved nor
    // counted in SetAside.
    Plant("other.txt", "not a spool file");

    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "good");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "_1_1.dat"));
    EXPECT_EQ(manager->SetAside(), 1);
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@PopTelemetryFromDisk] [Flush]: Spool file _1_1.dat does not parse"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "other.txt"));
}

TEST_F(TelemetryFileManagerTest, UnreadableFileStaysForALaterPopAndIsReportedOnce)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("a"), ""));
    Ruvadi::Core::Testing::LogCapture log;
    m_fileSystem->Injected = FaultyFileSystem::Fault::Read;
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
    // The second pop meets the same failure and must stay quiet, or a lasting read error would add
    // a line at each upload.
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("W [telemetry.spool] telemetry spool file _1700000000000_1.dat cannot be read ("),
              std::string::npos)
        << log.Texts()[0];
    EXPECT_NE(log.Texts()[0].find("it is kept for a later upload"), std::string::npos);
    m_fileSystem->Injected = FaultyFileSystem::Fault::None;
    // The failed reads left neither an in-flight mark nor a renamed file, so the batch is
    // available as soon as reading works.
    EXPECT_EQ(manager->PopTelemetryFromDisk("").size(), 1u);
}

TEST_F(TelemetryFileManagerTest, ADamagedFileThatCannotBeSetAsideIsSkippedAndReportedOnce)
{
    auto manager = Manager();
    Plant("_1_1.dat", "");
    Ruvadi::Core::Testing::LogCapture log;
    // The file is damaged and cannot be moved away either, so it stays under its spool name and
    // each later pop meets it again.
    m_fileSystem->Injected = FaultyFileSystem::Fault::MoveAside;
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
    // Still skipped, and without a second report.
    EXPECT_TRUE(manager->PopTelemetryFromDisk("").empty());
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("it could not be set aside"), std::string::npos) << log.Texts()[0];
    EXPECT_TRUE(std::filesystem::exists(m_folder / "_1_1.dat"));
}

TEST_F(TelemetryFileManagerTest, ALinkPlantedAsASpoolFileIsNeverFollowed)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("a"), ""));
    const auto outside = m_root / "outside.dat";
    Ruvadi::Engine::Testing::WriteFile(outside, Envelope("b").ToByteArray());
    // The name has the form of a spool file with an earlier time, so it cannot be left out for its
    // name.
    std::filesystem::create_symlink(outside, m_folder / "_1600000000000_1.dat");
    EXPECT_EQ(manager->PopTelemetryFromDisk("").size(), 1u); // only the spool's own file
    // The link is refused without touching what it points to.
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(TelemetryFileManagerTest, FailedWriteReportsFalseAndLeavesNoFile)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("kept"), ""));
    m_fileSystem->Injected = FaultyFileSystem::Fault::Write;
    EXPECT_FALSE(manager->WriteToDisk(Envelope("failed", 5), ""));
    // Both ways of writing report the failure to the caller, who still holds the envelope and can
    // keep it.
    EXPECT_FALSE(manager->WriteInFlight(Envelope("failed before its upload", 5), "").has_value());
    m_fileSystem->Injected = FaultyFileSystem::Fault::None;

    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"_1700000000000_1.dat"}); // no torn or temporary file
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@FlushToDisk] [Flush]:"));
    const auto popped = manager->PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "kept");
}

TEST_F(TelemetryFileManagerTest, SpoolFilesAndTheirFolderAreOwnerOnly)
{
    auto manager = Manager();
    const auto name = manager->WriteInFlight(Envelope("private"), "");
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(Ruvadi::Engine::Testing::ModeOf(m_folder / *name), 0600u);
    // The folder needs the execute bit as well, without which its owner could not open the files
    // in it.
    EXPECT_EQ(Ruvadi::Engine::Testing::ModeOf(m_folder), 0700u);
}

TEST_F(TelemetryFileManagerTest, UnfinishedTemporaryFilesAreRemovedAtStart)
{
    std::filesystem::create_directories(m_folder);
    Plant("_1_1.dat.tmp", "half");
    Plant("_1_2.dat.tmp-a1B2c3", "half, by the store");
    Plant("notes.tmp", "someone else's");
    // Building the manager is the whole step under test, since the removal happens in its
    // constructor. Both temporary name forms go, while notes.tmp stays because it does not begin
    // like a spool file.
    auto manager = Manager();
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"notes.tmp"});
}

TEST_F(TelemetryFileManagerTest, FullFolderDeletesTheOldestFilesFirst)
{
    auto manager = Manager(3);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(manager->WriteToDisk(Envelope(std::to_string(i)), ""));
        // One millisecond per write gives each file a time of its own, so which one is oldest is
        // beyond doubt.
        m_clock.Advance(0.001);
    }
    std::vector<std::string> marks;
    for (const auto& spooled : manager->PopTelemetryFromDisk(""))
        marks.push_back(spooled.Envelope.MessageVersion);
    std::sort(marks.begin(), marks.end());
    // With room for 3 files and 5 writes, batches 0 and 1 make way for 3 and 4, which is also why
    // the dropped count is 2.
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
    // Runs on the test's own thread only, so the map needs no lock. What is shared between the
    // threads is the manager.
    const auto take = [&]
    {
        for (auto& spooled : manager->PopTelemetryFromDisk(""))
        {
            ASSERT_EQ(spooled.Envelope.Events.size(), 3u); // never a partial envelope
            ++seen[spooled.Envelope.MessageVersion];
            // Deletes the file, so the folder is empty at the end only if every popped batch was
            // completed.
            manager->CompleteUpload(spooled.FileName, SpoolVerdict::Delivered);
        }
    };
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
    {
        // The writer's number is captured by value, because the loop changes it while the thread
        // runs. It makes each mark unique, such as "2.17".
        writers.emplace_back(
            [&, w]
            {
                for (int i = 0; i < kPerWriter; ++i)
                    EXPECT_TRUE(manager->WriteToDisk(Envelope(std::to_string(w) + "." + std::to_string(i), 3), ""));
                // Raised after the writer's last file, so a full count means that all files are on
                // disk.
                ++writersDone;
            });
    }
    while (writersDone.load() < kWriters)
        take();
    for (auto& writer : writers)
        writer.join();
    // Files may have been written after the last pop in the loop and before the count was seen, so
    // one more pop collects them.
    take();

    // 4 writers with 40 batches each make 160 marks. The size shows that none was lost, and the
    // check for 1 that none was handed out twice.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kPerWriter));
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const auto& entry) { return entry.second == 1; }));
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(TelemetryFileManagerTest, ClearDeletesThePrefixFilesOnly)
{
    auto manager = Manager();
    ASSERT_TRUE(manager->WriteToDisk(Envelope("a"), ""));
    ASSERT_TRUE(manager->WriteToDisk(Envelope("b"), "keep"));
    // The prefix is compared with the start of the file name. An empty prefix gives names that
    // begin with "_", so batch a goes, while "keep_1700000000000_2.dat" does not match.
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
    // Written by the ordinary manager, because the Plexo one refuses to write and would have
    // nothing to pop.
    ASSERT_TRUE(Manager()->WriteToDisk(Envelope("plexo"), ""));
    // A null config is allowed and counts as disabled: the pop is empty and the write is refused.
    PlexoTelemetryFileManager none(nullptr, m_time, &m_logService);
    EXPECT_FALSE(none.TelemetryEnabled());
    EXPECT_TRUE(none.PopTelemetryFromDisk("").empty());
    EXPECT_FALSE(none.WriteToDisk(Envelope("x"), ""));

    PlexoConfig config;
    config.Directory = m_folder.string();
    // Takes the address of config, which is declared before it and so outlives it.
    PlexoTelemetryFileManager plexo(&config, m_time, &m_logService);
    EXPECT_FALSE(plexo.WriteToDisk(Envelope("x"), ""));
    // Has no effect here, even with an empty prefix; the pop that follows still finds the batch.
    plexo.ClearAllDataFromDisk("");
    const auto popped = plexo.PopTelemetryFromDisk("");
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].Envelope.MessageVersion, "plexo");
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
