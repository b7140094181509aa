#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Ruvadi::Engine
{
namespace
{

class PlayerPrefsFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::path(testing::TempDir()) /
                ("prefs-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        m_file = m_dir / "player.prefs";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void Write(const std::string& text)
    {
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_file, std::ios::binary) << text;
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_file;
};

TEST_F(PlayerPrefsFile, ValuesSurviveSaveAndLoad)
{
    PlayerPrefs prefs(m_file);
    EXPECT_TRUE(prefs.Load());
    prefs.SetString("custom_ip", "10.0.0.1:\t8080\nx\\y");
    prefs.SetInt("environment", -1);
    prefs.SetFloat("volume", 0.3f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists(m_file.string() + ".tmp"));

    PlayerPrefs again(m_file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetString("custom_ip"), "10.0.0.1:\t8080\nx\\y");
    EXPECT_EQ(again.GetInt("environment"), -1);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.3f);
    EXPECT_EQ(again.GetInt("custom_ip", 7), 7); // another kind of value reads as missing
    EXPECT_FALSE(again.HasKey("missing"));
}

TEST_F(PlayerPrefsFile, MissingFileIsAnEmptyStore)
{
    PlayerPrefs prefs(m_file);
    EXPECT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey("environment"));
}

struct CorruptCase
{
    const char* Name;
    const char* Text;
};

class PlayerPrefsCorrupt : public PlayerPrefsFile, public testing::WithParamInterface<CorruptCase>
{
};

TEST_P(PlayerPrefsCorrupt, IsRejectedAndLeavesAnEmptyStore)
{
    Write(GetParam().Text);
    PlayerPrefs prefs(m_file);
    prefs.SetInt("stale", 1);
    EXPECT_FALSE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey("stale"));
    EXPECT_FALSE(prefs.HasKey("environment"));
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsCorrupt,
                         testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"WrongHeader", "prefs 9\n"},
                                         CorruptCase{"UnknownKind", "ruvadi-prefs 1\nx\tkey\tvalue\n"},
                                         CorruptCase{"MissingValue", "ruvadi-prefs 1\ni\tenvironment\n"},
                                         CorruptCase{"BadNumber", "ruvadi-prefs 1\ni\tenvironment\t12ab\n"},
                                         CorruptCase{"NumberTooLarge", "ruvadi-prefs 1\ni\tenvironment\t99999999999\n"},
                                         CorruptCase{"BadEscape", "ruvadi-prefs 1\ns\tkey\tva\\qlue\n"},
                                         CorruptCase{"Binary", "ruvadi-prefs 1\n\x01\x02\x03"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerPrefsFile, FailedSaveLeavesTheOldFileWhole)
{
    PlayerPrefs prefs(m_file);
    prefs.SetString("game.login_user", "first");
    ASSERT_TRUE(prefs.Save());
    // A directory where the temporary file must go makes the write fail.
    std::filesystem::create_directories(m_file.string() + ".tmp");
    prefs.SetString("game.login_user", "second");
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.IsDirty());
    std::filesystem::remove_all(m_file.string() + ".tmp");
    PlayerPrefs again(m_file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetString("game.login_user"), "first");
}

} // namespace
} // namespace Ruvadi::Engine
