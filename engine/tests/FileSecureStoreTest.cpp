#include "engine/FileSecureStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Ruvadi::Engine
{
namespace
{

class FileSecureStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("ruvadi_secure_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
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

TEST_F(FileSecureStoreTest, StartsEmptyFromACorruptFile)
{
    const auto file = m_dir / "secure.store";
    std::ofstream(file) << "99999:short";
    FileSecureStore store(file);
    EXPECT_EQ(store.GetString("short"), std::nullopt);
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
