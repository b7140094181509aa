/*
 * Checks how FakeSharedLoginManagedApi treats its store on disk: the modes it leaves, the old
 * temporary name, and what it does when something unusable sits at the store's path. Each test
 * prepares a folder of its own, constructs the api on m_file, which is when the store is read, and
 * then publishes to force a save. The outcome is judged from the folder, from a second instance
 * opened on the same path, and from the warnings in m_log. The fault rows split in two: damaged
 * content is moved aside and saving goes on, while anything that could not be read stays in place
 * and the api works from memory.
 */
#include "engine/FileStore.h"
#include "login/sharedlogin/FakeSharedLoginManagedApi.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

namespace fs = std::filesystem;
using Debugging::LogLevel;

constexpr const char* kGoodStore = R"({"own":"own-record","copy":"copy-record","deviceId":"d","published":{}})";

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file type
// bits: 0100600 & 07777 gives 0600. A path that cannot be examined gives 0, the same as a file of
// mode 000.
unsigned ModeOf(const fs::path& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A file that is missing or cannot be opened reads as an empty string, with no error.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SharedLoginStoreFileTest : public Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_log = Record();
        // Clears what an interrupted run with the same test name and process id may have left.
        fs::remove_all(m_folder);
        // The name of a parameterized test contains a slash, as in ".../Fifo", so the path can be
        // more than one level deep and every level has to be created.
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code error;
        // Gives the owner access again after the row that takes all permissions away. nofollow
        // keeps the change off a link's target, and the error code overload keeps a missing store
        // from throwing.
        fs::permissions(m_folder / FakeSharedLoginManagedApi::kFileName, fs::perms::owner_all,
                        fs::perm_options::add | fs::perm_options::nofollow, error);
        fs::remove_all(m_folder, error);
        LogServiceFixture::TearDown();
    }

    [[nodiscard]] std::vector<std::string> Warnings() const
    {
        std::vector<std::string> found;
        for (const auto& line : m_log->Lines)
            if (line.Channel == "SharedLogin" && line.Level == LogLevel::Warning)
                found.push_back(line.Message);
        return found;
    }
    [[nodiscard]] std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to make comparisons
        // stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder =
        fs::path(::testing::TempDir()) /
        ("shared-login-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));
    // Built from m_folder, so it has to stay declared after it.
    fs::path m_file = m_folder / FakeSharedLoginManagedApi::kFileName;
    std::shared_ptr<Debugging::Testing::RecordingStream> m_log;
};

TEST_F(SharedLoginStoreFileTest, SavesOwnerOnlyThroughTheStoreAndRemovesTheOldWideTemporaryFile)
{
    // What an earlier version's killed save left: the tokens, readable by all, at a fixed name.
    std::ofstream(m_file.string() + ".tmp") << kGoodStore;
    fs::permissions(m_file.string() + ".tmp",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    {
        // The inner scope ends this instance before the folder is examined and the store is opened
        // again.
        FakeSharedLoginManagedApi api(m_file);
        api.Publish("google", "published-record");
    }
    // The full listing shows both that the old temporary file is gone and that the save left none
    // of its own.
    EXPECT_EQ(Names(), std::vector<std::string>{FakeSharedLoginManagedApi::kFileName});
    EXPECT_EQ(ModeOf(m_file), 0600u);
    FakeSharedLoginManagedApi reopened(m_file);
    EXPECT_EQ(reopened.PublishedToken("google"), "published-record");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SharedLoginStoreFileTest, AWideStoreOfAnEarlierVersionIsMadeOwnerOnlyAtTheStart)
{
    std::ofstream(m_file) << kGoodStore;
    fs::permissions(m_file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const FakeSharedLoginManagedApi api(m_file);
    EXPECT_EQ(ModeOf(m_file), 0600u) << "before any save";
    // Only the mode may change at the start; the content has to stay byte for byte the same.
    EXPECT_EQ(ReadAll(m_file), kGoodStore);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SharedLoginStoreFileTest, LeavesALinkAtTheOldTemporaryNameAlone)
{
    std::ofstream(m_folder / "elsewhere") << "not ours";
    // Writing to or changing the mode of the old temporary name would go through this link and
    // alter a file that does not belong to the store.
    fs::create_symlink(m_folder / "elsewhere", m_file.string() + ".tmp");
    FakeSharedLoginManagedApi api(m_file);
    api.Publish("google", "published-record");
    EXPECT_TRUE(fs::is_symlink(m_file.string() + ".tmp"));
    EXPECT_EQ(ReadAll(m_folder / "elsewhere"), "not ours");
}

struct StoreFault
{
    const char* Name;
    // Puts the fault in place before the api is constructed.
    std::function<void(const fs::path& file, const fs::path& folder)> Make;
    bool MovedAside;           // damaged: set aside, the store starts empty and saves again
    const char* Said;          // in the one warning
    bool NeedsNonRoot = false; // root reads a file of mode 000
};

// gtest finds this by argument lookup and prints the row's name in place of the raw bytes of the
// struct.
void PrintTo(const StoreFault& fault, std::ostream* out)
{
    *out << fault.Name;
}

class SharedLoginStoreFault : public SharedLoginStoreFileTest, public testing::WithParamInterface<StoreFault>
{
};

// None hangs (a FIFO is never opened), none is read whole (an 8 GiB file is refused by its size), none loses a
// token: a file that could not be read is never written over.
TEST_P(SharedLoginStoreFault, NeitherHangsNorReadsWithoutBoundNorWritesOverWhatItCouldNotRead)
{
    if (GetParam().NeedsNonRoot && ::geteuid() == 0)
        GTEST_SKIP() << "running as root, which may open a file of mode 000";
    GetParam().Make(m_file, m_folder);
    // Only the link row creates "outside"; in the other rows both reads give an empty string and
    // the later comparison holds trivially.
    const auto before = ReadAll(m_folder / "outside");
    FakeSharedLoginManagedApi api(m_file);
    // The link and mode rows hold a well-formed store with an own token, so an empty result shows
    // that its content was not taken over.
    EXPECT_EQ(api.OwnToken(), std::nullopt);
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(GetParam().Said), std::string::npos) << warnings[0];
    api.Publish("google", "published-record");
    EXPECT_EQ(ReadAll(m_folder / "outside"), before) << "nothing is written through a link";
    if (GetParam().MovedAside)
    {
        EXPECT_FALSE(api.IsMemoryOnly());
        ASSERT_FALSE(api.MovedAsideTo().empty());
        EXPECT_EQ(api.MovedAsideTo().parent_path(), m_folder);
        // Only the prefix is checked, because the rest of the name is left open.
        EXPECT_EQ(api.MovedAsideTo().filename().string().rfind(
                      std::string(FakeSharedLoginManagedApi::kFileName) + ".damaged-", 0),
                  0u);
        // A new instance has to read the record from disk, which proves that saving works again
        // after the move.
        EXPECT_EQ(FakeSharedLoginManagedApi(m_file).PublishedToken("google"), "published-record");
    }
    else
    {
        EXPECT_TRUE(api.IsMemoryOnly());
        EXPECT_TRUE(api.MovedAsideTo().empty());
        // A regular file of mode 0600 is what a save would have left here. symlink_status does not
        // follow links, so the FIFO, the link and the folder are not regular files, and the
        // ModeNone file is one but has mode 0.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(m_file)) && ModeOf(m_file) == 0600u)
            << "the file that could not be read is still what it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SharedLoginStoreFault,
    testing::Values(
        StoreFault{"Fifo", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                   false, "is a FIFO"},
        StoreFault{"LinkToAFileOutside",
                   [](const fs::path& file, const fs::path& folder)
                   {
                       std::ofstream(folder / "outside") << kGoodStore;
                       fs::create_symlink(folder / "outside", file);
                   },
                   false, "is a symbolic link"},
        StoreFault{"Folder", [](const fs::path& file, const fs::path&) { fs::create_directory(file); }, false,
                   "is a folder"},
        StoreFault{"ModeNone",
                   [](const fs::path& file, const fs::path&)
                   {
                       std::ofstream(file) << kGoodStore;
                       fs::permissions(file, fs::perms::none);
                   },
                   false, "cannot open", true},
        StoreFault{"HugeSparse",
                   [](const fs::path& file, const fs::path&)
                   {
                       const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                       ASSERT_GE(fd, 0);
                       // Sets a size of 8 * 2^30 = 8589934592 bytes without writing data. The
                       // off_t operand is needed because the shift would overflow a 32-bit int.
                       ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
                       ::close(fd);
                   },
                   true, "is larger than"},
        StoreFault{"NotJson", [](const fs::path& file, const fs::path&) { std::ofstream(file) << "own: token"; }, true,
                   "not a JSON object"},
        StoreFault{"Cut", [](const fs::path& file, const fs::path&) { std::ofstream(file) << R"({"own":"own-re)"; },
                   true, "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::SharedLogin
