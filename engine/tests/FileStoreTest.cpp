#include "engine/FileStore.h"

#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace Ruvadi::Engine
{
namespace
{

namespace fs = std::filesystem;

using Testing::ModeOf;
using Testing::ReadAll;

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

} // namespace
} // namespace Ruvadi::Engine
