#include "engine/FileSecureStore.h"

#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/tests/ConsoleCapture.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Testing::ModeOf;
using Testing::ReadAll;

class FileSecureStoreTest : public testing::Test
{
protected:
    [[nodiscard]] std::vector<std::string> LinesWith(std::string_view text) const { return m_log.LinesWith(text); }

    Testing::ConsoleCapture m_log;
    Testing::ScratchFolder m_folder{"secure-"};
    std::filesystem::path m_dir = m_folder.Path();
};

TEST_F(FileSecureStoreTest, KeepsValuesAcrossInstancesInAnOwnerOnlyFile)
{
    const auto file = m_dir / "secure.store";
    {
        FileSecureStore store(file);
        ASSERT_TRUE(store.SetString("game.login_token", "tok:en\nwith lines"));
        ASSERT_TRUE(store.SetString("other", ""));
    }
    FileSecureStore reopened(file);
    EXPECT_EQ(reopened.GetString("game.login_token"), "tok:en\nwith lines");
    EXPECT_EQ(reopened.GetString("other"), "");
    EXPECT_EQ(reopened.GetString("missing"), std::nullopt);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(reopened.DeleteKey("other"));
    EXPECT_EQ(FileSecureStore(file).GetString("other"), std::nullopt);
}

// For a guest, an empty store is a new account: that must not pass unsaid.
TEST_F(FileSecureStoreTest, SaysSoWhenAnEmptyFileIsTakenAsHoldingNothing)
{
    const auto file = m_dir / "secure.store";
    Testing::WriteFile(file, "");
    FileSecureStore store(file);
    EXPECT_FALSE(store.IsMemoryOnly());
    EXPECT_EQ(store.GetString("game.login_token"), std::nullopt);
    const auto said = LinesWith("is empty (0 bytes)");
    ASSERT_EQ(said.size(), 1u) << "one warning";
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("a guest gets a new account"), std::string::npos) << said[0];
}

// So an empty file is never one the store wrote, a store whose last entry goes has no file, and says nothing.
TEST_F(FileSecureStoreTest, RemovesItsFileWithItsLastEntry)
{
    const auto file = m_dir / "secure.store";
    {
        FileSecureStore store(file);
        ASSERT_TRUE(store.SetString("game.login_token", "t"));
        ASSERT_TRUE(store.DeleteKey("game.login_token"));
    }
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{});
    FileSecureStore reopened(file);
    EXPECT_EQ(reopened.GetString("game.login_token"), std::nullopt);
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
    ASSERT_TRUE(reopened.SetString("k", "v"));
    EXPECT_EQ(FileSecureStore(file).GetString("k"), "v");
}

TEST_F(FileSecureStoreTest, MovesADamagedFileAsideKeepingTheEntriesBeforeTheDamage)
{
    const auto file = m_dir / "secure.store";
    const std::string damaged = "15:game.login_user4:anna\n99999:short";
    std::ofstream(file) << damaged;
    // 2026-12-27 00:49:28 UTC
    FileSecureStore store(file, std::make_shared<ManualClock>(1'798'332'568'000));
    EXPECT_EQ(store.GetString("game.login_user"), "anna");
    EXPECT_EQ(store.GetString("short"), std::nullopt);
    const auto copy = m_dir / "secure.store.damaged-20261227T004928.000Z";
    EXPECT_EQ(store.DamagedCopy(), copy);
    EXPECT_EQ(ReadAll(copy), damaged);
    ASSERT_TRUE(store.SetString("game.login_token", "t"));
    FileSecureStore reopened(file);
    EXPECT_EQ(reopened.GetString("game.login_user"), "anna");
    EXPECT_EQ(reopened.GetString("game.login_token"), "t");
    EXPECT_TRUE(reopened.DamagedCopy().empty());
}

// What can stand at the store's name and hold nothing it can read.
struct UnreadableStore
{
    const char* Name;
    void (*Plant)(const std::filesystem::path& file, const std::filesystem::path& outside);
    bool NeedsNonRoot; // root reads a file whatever its mode
};

class FileSecureStoreUnreadable : public FileSecureStoreTest, public testing::WithParamInterface<UnreadableStore>
{
};

// Every login needs the store: a thing there that cannot be read goes aside as it is, and a new store is made.
TEST_P(FileSecureStoreUnreadable, SetsItAsideAsItIsAndMakesANewStore)
{
    if (GetParam().NeedsNonRoot && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its mode";
    const auto file = m_dir / "secure.store";
    const auto outside = m_dir / "outside";
    Testing::WriteFile(outside, "7:outside5:value\n");
    GetParam().Plant(file, outside);
    const auto before = std::filesystem::symlink_status(file).type();
    // 2026-12-27 00:49:28 UTC; the FIFO must not block.
    FileSecureStore store(file, std::make_shared<ManualClock>(1'798'332'568'000));
    EXPECT_FALSE(store.IsMemoryOnly());
    EXPECT_EQ(store.GetString("outside"), std::nullopt);
    const auto copy = m_dir / "secure.store.damaged-20261227T004928.000Z";
    EXPECT_EQ(store.DamagedCopy(), copy);
    EXPECT_EQ(std::filesystem::symlink_status(copy).type(), before);
    const auto said = LinesWith("secure store cannot be read");
    ASSERT_EQ(said.size(), 1u) << m_log.All();
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("a new store is made"), std::string::npos) << said[0];

    ASSERT_TRUE(store.SetString("game.login_token", "t"));
    EXPECT_EQ(FileSecureStore(file).GetString("game.login_token"), "t");
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ReadAll(outside), "7:outside5:value\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileSecureStoreUnreadable,
    testing::Values(
        UnreadableStore{"Folder", [](const auto& file, const auto&) { std::filesystem::create_directory(file); },
                        false},
        UnreadableStore{"Fifo", [](const auto& file, const auto&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                        false},
        UnreadableStore{"Link",
                        [](const auto& file, const auto& outside) { std::filesystem::create_symlink(outside, file); },
                        false},
        UnreadableStore{"NoPermission",
                        [](const auto& file, const auto&)
                        {
                            Testing::WriteFile(file, "5:token1:t\n");
                            std::filesystem::permissions(file, std::filesystem::perms::none);
                        },
                        true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A name too long to take the copy's suffix stands for any folder where nothing can be renamed.
TEST_F(FileSecureStoreTest, KeepsTheRunsSecretsInMemoryWhenWhatIsThereCannotBeSetAside)
{
    const auto file = m_dir / std::string(240, 's');
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    FileSecureStore store(file);
    EXPECT_TRUE(store.IsMemoryOnly());
    ASSERT_TRUE(store.SetString("game.login_token", "t"));
    EXPECT_EQ(store.GetString("game.login_token"), "t");
    ASSERT_TRUE(store.DeleteKey("game.login_token"));
    EXPECT_EQ(store.GetString("game.login_token"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{file.filename().string()});
    const auto said = LinesWith("keeps its secrets in memory only");
    ASSERT_EQ(said.size(), 1u) << m_log.All();
    EXPECT_NE(said[0].find("is a FIFO"), std::string::npos) << said[0];
}

TEST_F(FileSecureStoreTest, SaysWhatItFoundWhereTheCallerAsks)
{
    const auto file = m_dir / "secure.store";
    std::filesystem::create_directory(file);
    std::vector<std::string> warned;
    FileSecureStore store(file, nullptr, [&](const std::string& line) { warned.push_back(line); });
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("is a folder"), std::string::npos) << warned[0];
    EXPECT_TRUE(LinesWith("secure store").empty()) << m_log.All();
}

TEST_F(FileSecureStoreTest, ALeftoverWideTemporaryFileCannotWidenTheStore)
{
    const auto file = m_dir / "secure.store";
    std::ofstream(file.string() + ".tmp") << "left over";
    std::filesystem::permissions(file.string() + ".tmp",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    FileSecureStore store(file);
    ASSERT_TRUE(store.SetString("game.login_token", "t"));
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST_F(FileSecureStoreTest, NeverWritesThroughALinkAtATemporaryOrTargetName)
{
    const auto outside = m_dir / "outside";
    std::ofstream(outside) << "not ours";
    const auto file = m_dir / "secure.store";
    std::filesystem::create_symlink(outside, file.string() + ".tmp");
    FileSecureStore store(file);
    ASSERT_TRUE(store.SetString("game.login_token", "t"));
    EXPECT_EQ(ReadAll(outside), "not ours");
    EXPECT_EQ(ModeOf(file), 0600u);

    const auto linked = m_dir / "linked.store";
    std::filesystem::create_symlink(outside, linked);
    FileSecureStore relinked(linked);
    ASSERT_TRUE(relinked.SetString("game.login_token", "t")) << "the link went aside, a new store took its name";
    EXPECT_EQ(ReadAll(outside), "not ours");
    EXPECT_TRUE(std::filesystem::is_symlink(relinked.DamagedCopy()));
    EXPECT_FALSE(std::filesystem::is_symlink(linked));
}

TEST_F(FileSecureStoreTest, ReportsAFailedWriteAndKeepsTheOldValue)
{
    const auto blocker = m_dir / "not_a_folder";
    std::ofstream(blocker) << "x";
    FileSecureStore store(blocker / "secure.store");
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), std::nullopt);
}

} // namespace
} // namespace Ruvadi::Engine
