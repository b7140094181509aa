#include "engine/FileStore.h"

#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Ruvadi::Engine
{
namespace
{

namespace fs = std::filesystem;

using Testing::ModeOf;
using Testing::ReadAll;
using Testing::WriteFile;

// Sets the process's umask for one test and puts the old one back.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

class FileStoreTest : public testing::Test
{
protected:
    [[nodiscard]] std::vector<std::string> Names() const { return m_folder.Names(); }

    Testing::ScratchFolder m_folder{"filestore-"};
    fs::path m_dir = m_folder.Path();
};

struct ReadCase
{
    const char* Name;
    std::function<void(const fs::path& file)> Make;
    FileStatus Expected;
    std::string Bytes;   // read when Expected is Ok
    std::string Message; // appears in the message otherwise
};

// Test names in ctest show the case's name rather than its bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FileStoreRead : public FileStoreTest, public testing::WithParamInterface<ReadCase>
{
};

TEST_P(FileStoreRead, ReadsPlainFilesUpToTheCapOnly)
{
    const fs::path file = m_dir / "file";
    GetParam().Make(file);
    const FileContent read = FileStore::Read(file, 16);
    EXPECT_EQ(read.Result.Status, GetParam().Expected) << read.Result.Message;
    if (GetParam().Expected == FileStatus::Ok)
    {
        EXPECT_EQ(read.Bytes, GetParam().Bytes);
    }
    else
    {
        EXPECT_NE(read.Result.Message.find(GetParam().Message), std::string::npos) << read.Result.Message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileStoreRead,
    testing::Values(ReadCase{"Plain", [](const fs::path& f) { std::ofstream(f) << "sixteen bytes ok"; }, FileStatus::Ok,
                             "sixteen bytes ok", ""},
                    ReadCase{"Empty", [](const fs::path& f) { std::ofstream{f}; }, FileStatus::Ok, "", ""},
                    ReadCase{"Missing", [](const fs::path&) {}, FileStatus::Missing, "", "does not exist"},
                    ReadCase{"OneByteOverTheCap", [](const fs::path& f) { std::ofstream(f) << "seventeen bytes!!"; },
                             FileStatus::TooLarge, "", "larger than the 16 bytes allowed"},
                    ReadCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }, FileStatus::NotRegular, "",
                             "is a folder"},
                    ReadCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                             FileStatus::NotRegular, "", "is a FIFO"},
                    ReadCase{"LinkToAPlainFile",
                             [](const fs::path& f)
                             {
                                 std::ofstream(f.string() + "-target") << "secret";
                                 fs::create_symlink(f.string() + "-target", f);
                             },
                             FileStatus::NotRegular, "", "is a symbolic link"},
                    ReadCase{"LinkToADevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                             FileStatus::NotRegular, "", "is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Mode 000 keeps a file from its owner, but not from root, who reads it all the same.
TEST_F(FileStoreTest, ReadReportsAFileItMayNotOpen)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which may open a file of mode 000";
    const fs::path file = m_dir / "file";
    std::ofstream(file) << "private";
    fs::permissions(file, fs::perms::none);
    const FileContent read = FileStore::Read(file);
    EXPECT_EQ(read.Result.Status, FileStatus::Unreadable);
    EXPECT_NE(read.Result.Message.find("cannot open " + file.string()), std::string::npos) << read.Result.Message;
}

TEST_F(FileStoreTest, ReadRefusesAHugeSparseFileWithoutReadingIt)
{
    const fs::path file = m_dir / "file";
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // 8 GiB of holes: no disk is used, and a reader that trusted it would take it all into memory.
        ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
        ::close(fd);
    }
    for (const auto& read : {FileStore::Read(file), FileStore::ReadContent(file, FileStore::kMaxFileBytes)})
    {
        EXPECT_EQ(read.Result.Status, FileStatus::TooLarge);
        EXPECT_NE(read.Result.Message.find("8589934592 bytes"), std::string::npos) << read.Result.Message;
        EXPECT_TRUE(read.Bytes.empty());
    }
}

// Content the client only reads may be reached through links; what they lead to is judged as Read judges a file.
TEST_F(FileStoreTest, ReadContentFollowsLinksToPlainFilesOnly)
{
    std::ofstream(m_dir / "font.ttf") << "outlines";
    fs::create_symlink(m_dir / "font.ttf", m_dir / "linked.ttf");
    fs::create_symlink("linked.ttf", m_dir / "twice.ttf");
    ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(m_dir / "pipe", m_dir / "to-pipe");
    fs::create_symlink("/dev/zero", m_dir / "to-device");
    fs::create_directory(m_dir / "folder");
    fs::create_symlink(m_dir / "folder", m_dir / "to-folder");
    fs::create_symlink(m_dir / "nothing", m_dir / "dangling");

    for (const char* name : {"font.ttf", "linked.ttf", "twice.ttf"})
    {
        const FileContent read = FileStore::ReadContent(m_dir / name, 64);
        EXPECT_EQ(read.Result.Status, FileStatus::Ok) << name << ": " << read.Result.Message;
        EXPECT_EQ(read.Bytes, "outlines") << name;
    }
    EXPECT_EQ(FileStore::ReadContent(m_dir / "linked.ttf", 4).Result.Status, FileStatus::TooLarge);
    for (const auto& [name, kind] :
         {std::pair{"to-pipe", "a FIFO"}, std::pair{"to-device", "a device"}, std::pair{"to-folder", "a folder"}})
    {
        const FileContent read = FileStore::ReadContent(m_dir / name, 64); // must not block on the FIFO
        EXPECT_EQ(read.Result.Status, FileStatus::NotRegular) << name;
        EXPECT_NE(read.Result.Message.find(kind), std::string::npos) << read.Result.Message;
    }
    EXPECT_EQ(FileStore::ReadContent(m_dir / "dangling", 64).Result.Status, FileStatus::Missing);
    EXPECT_EQ(FileStore::Read(m_dir / "linked.ttf").Result.Status, FileStatus::NotRegular)
        << "the data folder's own files are never read through a link";
}

TEST_F(FileStoreTest, ReadRefusesADeviceWithoutReadingIt)
{
    const FileContent read = FileStore::Read("/dev/zero");
    EXPECT_EQ(read.Result.Status, FileStatus::NotRegular);
    EXPECT_NE(read.Result.Message.find("is a device"), std::string::npos) << read.Result.Message;
}

TEST_F(FileStoreTest, WriteCreatesAnOwnerOnlyFileAndLeavesNothingElse)
{
    const ScopedUmask mask(0);
    const fs::path file = m_dir / "store";
    ASSERT_TRUE(FileStore::Write(file, "first").Ok());
    ASSERT_TRUE(FileStore::Write(file, "second").Ok());
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(Names(), std::vector<std::string>{"store"});
}

TEST_F(FileStoreTest, WriteMakesAWideFileOwnerOnly)
{
    const fs::path file = m_dir / "store";
    std::ofstream(file) << "old";
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(FileStore::Write(file, "new").Ok());
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST_F(FileStoreTest, WriteReplacesALinkAndNeverWritesThroughIt)
{
    const fs::path outside = m_dir / "outside";
    std::ofstream(outside) << "not ours";
    const fs::path file = m_dir / "store";
    fs::create_symlink(outside, file);
    ASSERT_TRUE(FileStore::Write(file, "ours").Ok());
    EXPECT_EQ(ReadAll(outside), "not ours");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(ReadAll(file), "ours");
}

TEST_F(FileStoreTest, LeftoversAtTheFixedTemporaryNamesOfEarlierVersionsAreNotUsed)
{
    const fs::path outside = m_dir / "outside";
    std::ofstream(outside) << "not ours";
    fs::create_symlink(outside, m_dir / "store.tmp");
    std::ofstream(m_dir / "secure.tmp") << "left over";
    fs::permissions(m_dir / "secure.tmp",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(FileStore::Write(m_dir / "store", "ours").Ok());
    ASSERT_TRUE(FileStore::Write(m_dir / "secure", "ours").Ok());
    EXPECT_EQ(ReadAll(outside), "not ours");
    EXPECT_EQ(ModeOf(m_dir / "store"), 0600u);
    EXPECT_EQ(ModeOf(m_dir / "secure"), 0600u);
    EXPECT_TRUE(fs::is_symlink(m_dir / "store.tmp"));
}

TEST_F(FileStoreTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const fs::path file = m_dir / "store";
    fs::create_directories(file / "inside");
    const FileResult written = FileStore::Write(file, "new");
    EXPECT_EQ(written.Status, FileStatus::WriteFailed);
    EXPECT_NE(written.Message.find("cannot replace " + file.string()), std::string::npos) << written.Message;
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(Names(), std::vector<std::string>{"store"});
}

TEST_F(FileStoreTest, WriteCreatesMissingFoldersOwnerOnly)
{
    const ScopedUmask mask(022);
    const fs::path file = m_dir / "a" / "b" / "store";
    ASSERT_TRUE(FileStore::Write(file, "x").Ok());
    EXPECT_EQ(ModeOf(m_dir / "a"), 0700u);
    EXPECT_EQ(ModeOf(m_dir / "a" / "b"), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST_F(FileStoreTest, WriteNewTakesTheFirstFreeNameAndNeverReplacesAFile)
{
    const auto file = [&](const char* name)
    {
        return m_folder.Path() / "queue" / name;
    };
    int asked = 0;
    const auto names = [&]
    {
        return "batch-" + std::to_string(++asked);
    };
    const auto first = FileStore::WriteNew(m_folder.Path() / "queue", "one", names, 5);
    ASSERT_TRUE(first.Result.Ok()) << first.Result.Message;
    EXPECT_EQ(first.Path, file("batch-1"));
    // Taken names, by a file or by a link (never followed nor replaced), are passed over.
    WriteFile(file("batch-2"), "kept");
    std::filesystem::create_symlink(m_folder.Path() / "target", file("batch-3"));
    const auto second = FileStore::WriteNew(m_folder.Path() / "queue", "two", names, 5);
    ASSERT_TRUE(second.Result.Ok()) << second.Result.Message;
    EXPECT_EQ(second.Path, file("batch-4"));
    EXPECT_EQ(ReadAll(file("batch-1")), "one");
    EXPECT_EQ(ReadAll(file("batch-2")), "kept");
    EXPECT_EQ(ReadAll(file("batch-4")), "two");
    EXPECT_EQ(ModeOf(file("batch-4")), 0600U);
    EXPECT_EQ(ModeOf(m_folder.Path() / "queue"), 0700U);
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "target"));
}

TEST_F(FileStoreTest, WriteNewGivesUpWithoutLeavingAnythingWhenNoNameIsFree)
{
    WriteFile(m_folder.Path() / "only", "kept");
    const auto taken = FileStore::WriteNew(
        m_folder.Path(), "new", [] { return std::string("only"); }, 3);
    EXPECT_EQ(taken.Result.Status, FileStatus::WriteFailed);
    EXPECT_NE(taken.Result.Message.find("3 names are all taken"), std::string::npos) << taken.Result.Message;
    for (const char* bad : {"", "..", "a/b"})
    {
        const auto refused = FileStore::WriteNew(
            m_folder.Path(), "new", [&] { return std::string(bad); }, 3);
        EXPECT_EQ(refused.Result.Status, FileStatus::WriteFailed) << bad;
    }
    EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"only"}));
    EXPECT_EQ(ReadAll(m_folder.Path() / "only"), "kept");
}

TEST_F(FileStoreTest, RestrictToOwnerNarrowsAPlainFileAndNeverFollowsALink)
{
    const auto file = m_dir / "wide";
    WriteFile(file, "tokens");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_TRUE(FileStore::RestrictToOwner(file).Ok());
    EXPECT_EQ(ModeOf(file), 0600U);
    EXPECT_EQ(ReadAll(file), "tokens");

    fs::create_symlink(file, m_dir / "link");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(FileStore::RestrictToOwner(m_dir / "link").Status, FileStatus::NotRegular);
    EXPECT_EQ(ModeOf(file), 0644U) << "what the link leads to is not changed";
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0644), 0);
    EXPECT_EQ(FileStore::RestrictToOwner(m_dir / "fifo").Status, FileStatus::NotRegular); // must not block
    EXPECT_EQ(ModeOf(m_dir / "fifo"), 0644U);
    EXPECT_EQ(FileStore::RestrictToOwner(m_dir / "missing").Status, FileStatus::Missing);
}

TEST_F(FileStoreTest, CreatePrivateFolderKeepsAnExistingFolderAsItIs)
{
    fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_TRUE(FileStore::CreatePrivateFolder(m_dir).Ok());
    EXPECT_EQ(ModeOf(m_dir), 0750u);
}

TEST_F(FileStoreTest, CreatePrivateFolderRefusesAFileInTheWay)
{
    std::ofstream(m_dir / "file") << "x";
    const FileResult made = FileStore::CreatePrivateFolder(m_dir / "file" / "data");
    EXPECT_EQ(made.Status, FileStatus::NotRegular);
    EXPECT_NE(made.Message.find("not a folder"), std::string::npos) << made.Message;
}

TEST_F(FileStoreTest, MoveAsideNeverReplacesAnEarlierCopyAndLeavesOtherNamesAlone)
{
    // 2026-12-27 00:49:28.005 UTC
    constexpr std::int64_t kNow = 1'798'332'568'005;
    const ScopedUmask mask(022);
    const fs::path file = m_dir / "store";
    std::ofstream(m_dir / "store.damaged-notes") << "not a copy";
    for (int i = 0; i < 5; ++i)
    {
        std::ofstream(file) << "copy " << i; // 0644
        const MovedFile moved = FileStore::MoveAside(file, kNow);
        ASSERT_TRUE(moved.Result.Ok()) << moved.Result.Message;
        EXPECT_EQ(ReadAll(moved.To), "copy " + std::to_string(i));
        EXPECT_EQ(ModeOf(moved.To), 0600u);
    }
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"store.damaged-20261227T004928.005Z-3", "store.damaged-20261227T004928.005Z-4",
                                        "store.damaged-20261227T004928.005Z-5", "store.damaged-notes"}));
    EXPECT_EQ(ReadAll(m_dir / "store.damaged-20261227T004928.005Z-5"), "copy 4");
}

TEST_F(FileStoreTest, MoveAsideOfAMissingFileFails)
{
    const MovedFile moved = FileStore::MoveAside(m_dir / "store", 0);
    EXPECT_EQ(moved.Result.Status, FileStatus::WriteFailed);
    EXPECT_TRUE(Names().empty());
}

// What a write that was killed between mkostemp and rename leaves: "<name>.tmp-" and six drawn characters.
TEST_F(FileStoreTest, SweepRemovesOnlyTheTemporaryFilesWritesLeave)
{
    const fs::path outside = m_dir / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "key.pem.tmp-Ab3xZ9") << "not ours";
    const fs::path data = m_dir / "data";
    fs::create_directories(data / "fake-web");
    fs::create_directories(data / "bundles" / "hero" / "deeper");
    const auto plant = [](const fs::path& file)
    {
        std::ofstream(file) << "left over";
    };
    // Leftovers of this store's writes, at each depth the client keeps files.
    plant(data / "player.prefs.tmp-q7Rk2m");
    plant(data / "fake-web" / "key.pem.tmp-Ab3xZ9");
    plant(data / "bundles" / "hero" / "5f0c.tmp-000000");
    // Names that only look alike, kept.
    plant(data / "player.prefs");
    plant(data / "player.prefs.tmp");                             // the fixed name of earlier versions
    plant(data / ".tmp-abcdef");                                  // no file name before the suffix
    plant(data / "notes.tmp-abcde");                              // five characters
    plant(data / "notes.tmp-abcdefg");                            // seven
    plant(data / "notes.tmp-abc_ef");                             // a character mkostemp does not draw
    plant(data / "bundles" / "hero" / "deeper" / "x.tmp-abcdef"); // below the depth swept
    // Not regular files, kept whatever their names.
    fs::create_directory(data / "cache.tmp-abcdef");
    ASSERT_EQ(::mkfifo((data / "pipe.tmp-abcdef").c_str(), 0600), 0);
    fs::create_symlink(outside / "key.pem.tmp-Ab3xZ9", data / "link.tmp-abcdef");
    fs::create_symlink(outside, data / "linked-folder"); // never entered

    const SweptTemporaries swept = FileStore::SweepTemporaries(data, FileStore::kDataFolderDepth);
    ASSERT_TRUE(swept.Result.Ok()) << swept.Result.Message;
    EXPECT_EQ(swept.Removed,
              (std::vector<fs::path>{data / "player.prefs.tmp-q7Rk2m", data / "bundles" / "hero" / "5f0c.tmp-000000",
                                     data / "fake-web" / "key.pem.tmp-Ab3xZ9"}));
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(data))
        left.push_back(entry.path().lexically_relative(data).generic_string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{".tmp-abcdef", "bundles", "bundles/hero", "bundles/hero/deeper",
                                        "bundles/hero/deeper/x.tmp-abcdef", "cache.tmp-abcdef", "fake-web",
                                        "link.tmp-abcdef", "linked-folder", "notes.tmp-abc_ef", "notes.tmp-abcde",
                                        "notes.tmp-abcdefg", "pipe.tmp-abcdef", "player.prefs", "player.prefs.tmp"}));
    EXPECT_EQ(ReadAll(outside / "key.pem.tmp-Ab3xZ9"), "not ours");

    // Without depth only the folder itself is swept.
    plant(data / "fake-web" / "cert.pem.tmp-Zz0000");
    plant(data / "gmt.dat.tmp-Zz0000");
    EXPECT_EQ(FileStore::SweepTemporaries(data).Removed, std::vector<fs::path>{data / "gmt.dat.tmp-Zz0000"});
    EXPECT_TRUE(fs::exists(data / "fake-web" / "cert.pem.tmp-Zz0000"));
}

TEST_F(FileStoreTest, SweepFindsNothingToDoInAMissingFolderAndSaysWhyItCannotSweepAFile)
{
    const SweptTemporaries missing = FileStore::SweepTemporaries(m_dir / "none", FileStore::kDataFolderDepth);
    EXPECT_TRUE(missing.Result.Ok()) << missing.Result.Message;
    EXPECT_TRUE(missing.Removed.empty());
    std::ofstream(m_dir / "file") << "x";
    const SweptTemporaries file = FileStore::SweepTemporaries(m_dir / "file");
    EXPECT_EQ(file.Result.Status, FileStatus::Unreadable);
    EXPECT_NE(file.Result.Message.find("cannot sweep " + (m_dir / "file").string()), std::string::npos)
        << file.Result.Message;
}

// The sweep takes what a real write would leave, so it keeps up with the names Write makes.
TEST_F(FileStoreTest, SweepRecognisesTheNamesWriteGivesItsTemporaryFiles)
{
    const fs::path file = m_dir / "store";
    ASSERT_TRUE(FileStore::Write(file, "whole").Ok());
    // A temporary file made as Write makes one, then left as a kill would leave it.
    std::string pattern = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(FileStore::SweepTemporaries(m_dir).Removed, std::vector<fs::path>{fs::path(pattern)});
    EXPECT_EQ(Names(), std::vector<std::string>{"store"});
    EXPECT_EQ(ReadAll(file), "whole");
}

TEST_F(FileStoreTest, ReadRangeReadsPartOfAFileWithItsSize)
{
    const fs::path file = m_folder.Path() / "capture.bin";
    Testing::WriteFile(file, "0123456789");
    struct Case
    {
        const char* Name;
        std::uint64_t Offset;
        std::size_t Length;
        const char* Bytes;
    };
    const Case cases[] = {{"inside", 3, 4, "3456"},
                          {"up to the end", 6, 4, "6789"},
                          {"past the end", 8, 10, "89"},
                          {"beyond the end", 12, 3, ""},
                          {"nothing", 0, 0, ""}};
    for (const auto& c : cases)
    {
        const FileRange range = FileStore::ReadRange(file, c.Offset, c.Length);
        EXPECT_TRUE(range.Result.Ok()) << c.Name;
        EXPECT_EQ(range.Bytes, c.Bytes) << c.Name;
        EXPECT_EQ(range.FileSize, 10U) << c.Name;
        // Into the caller's memory, the same bytes and nothing past them.
        std::string into(c.Length + 2, '#');
        const FileRangeInto read = FileStore::ReadRangeInto(file, c.Offset, std::span(into.data(), c.Length));
        EXPECT_TRUE(read.Result.Ok()) << c.Name;
        EXPECT_EQ(into.substr(0, read.Read), c.Bytes) << c.Name;
        EXPECT_EQ(into.substr(read.Read), std::string(c.Length + 2 - read.Read, '#')) << c.Name;
        EXPECT_EQ(read.FileSize, 10U) << c.Name;
    }
    EXPECT_EQ(FileStore::ReadRange(m_folder.Path() / "missing", 0, 4).Result.Status, FileStatus::Missing);
    EXPECT_EQ(FileStore::ReadRange(m_folder.Path(), 0, 4).Result.Status, FileStatus::NotRegular);
    std::string into(4, '#');
    EXPECT_EQ(FileStore::ReadRangeInto(m_folder.Path() / "missing", 0, std::span(into)).Result.Status,
              FileStatus::Missing);
    EXPECT_EQ(FileStore::ReadRangeInto(m_folder.Path(), 0, std::span(into)).Result.Status, FileStatus::NotRegular);
    EXPECT_EQ(into, "####");
}

} // namespace
} // namespace Ruvadi::Engine
