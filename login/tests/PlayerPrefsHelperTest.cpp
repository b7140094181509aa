/*
 * Checks that booleans in the preference store are kept as integers, 1 or 0, and that a read takes
 * a non-zero integer as true. Each test opens its store on a file in a folder named after the
 * test, which SetUp recreates empty and TearDown removes.
 */
#include "login/auth/PlayerPrefsHelper.h"

#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvane::Platform::Auth
{
namespace
{

class PlayerPrefsHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("login-prefs-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, so that the store starts without a file.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path File() const { return m_folder / "prefs.json"; }

    std::filesystem::path m_folder;
};

TEST_F(PlayerPrefsHelperTest, GetBoolReadsTheDefaultForAMissingKeyAndAnyNonZeroAsTrue)
{
    Ruvadi::Engine::PlayerPrefs prefs(File());
    EXPECT_TRUE(PlayerPrefsHelper::GetBool(prefs, "missing", true));
    EXPECT_FALSE(PlayerPrefsHelper::GetBool(prefs, "missing", false));
    prefs.SetInt("seven", 7);
    EXPECT_TRUE(PlayerPrefsHelper::GetBool(prefs, "seven", false));
    prefs.SetInt("zero", 0);
    EXPECT_FALSE(PlayerPrefsHelper::GetBool(prefs, "zero", true));
}

TEST_F(PlayerPrefsHelperTest, SetBoolIsReadAtOnceButNotSaved)
{
    Ruvadi::Engine::PlayerPrefs prefs(File());
    PlayerPrefsHelper::SetBool(prefs, "flag", true);
    EXPECT_TRUE(PlayerPrefsHelper::GetBool(prefs, "flag", false));
    EXPECT_EQ(prefs.GetInt("flag"), 1);
    PlayerPrefsHelper::SetBool(prefs, "other", false);
    // The default of 5 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.GetInt("other", 5), 0);

    // Nothing reached the file: saving is left to the store's owner.
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(File()));
    Ruvadi::Engine::PlayerPrefs reopened(File());
    // Load succeeds although there is no file; the flag then falls back to the default.
    ASSERT_TRUE(reopened.Load());
    EXPECT_FALSE(PlayerPrefsHelper::GetBool(reopened, "flag", false));
}

} // namespace
} // namespace Corvane::Platform::Auth
