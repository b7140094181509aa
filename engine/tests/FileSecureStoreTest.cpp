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
    EXPECT_TRUE(store.IsWritable());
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

TEST_F(FileSecureStoreTest, LeavesANonPlainFileAloneAndRefusesWrites)
{
    const auto file = m_dir / "secure.store";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    FileSecureStore store(file); // must not block on the FIFO
    EXPECT_FALSE(store.IsWritable());
    EXPECT_FALSE(store.SetString("game.login_token", "t"));
    EXPECT_EQ(store.GetString("game.login_token"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_fifo(file));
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
    FileSecureStore refused(linked);
    EXPECT_FALSE(refused.SetString("game.login_token", "t")) << "a link is not read, so it is never replaced";
    EXPECT_EQ(ReadAll(outside), "not ours");
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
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
