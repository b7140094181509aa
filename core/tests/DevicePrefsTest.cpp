#include "core/DevicePrefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace Ruvadi::Core
{
namespace
{

class DevicePrefsTest : public testing::Test
{
protected:
    void SetUp() override { std::filesystem::remove_all(m_root); }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root =
        std::filesystem::temp_directory_path() /
        ("ruvadi_device_prefs_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    DevicePrefs m_prefs{m_root / "data"};
};

TEST_F(DevicePrefsTest, StoresEachKeyAsItsOwnFile)
{
    EXPECT_FALSE(m_prefs.HasKey("device_id"));
    EXPECT_EQ(m_prefs.GetString("device_id", "none"), "none");
    ASSERT_TRUE(m_prefs.SetString("device_id", "abc\n123"));
    ASSERT_TRUE(m_prefs.SetString("empty", ""));
    EXPECT_TRUE(m_prefs.HasKey("device_id"));
    EXPECT_EQ(m_prefs.GetString("device_id"), "abc\n123");
    EXPECT_EQ(m_prefs.GetString("empty", "default"), "");
    std::ifstream file(m_root / "data" / "device_id.prefs", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "abc\n123");
    ASSERT_TRUE(m_prefs.DeleteKey("device_id"));
    ASSERT_TRUE(m_prefs.DeleteKey("device_id")) << "deleting a missing key is fine";
    EXPECT_FALSE(m_prefs.HasKey("device_id"));
}

TEST_F(DevicePrefsTest, DeleteAllKeepsOtherFilesAndSubfolders)
{
    ASSERT_TRUE(m_prefs.SetString("a", "1"));
    ASSERT_TRUE(m_prefs.SetString("b", "2"));
    std::ofstream(m_prefs.PersistentDataPath() / "keep.txt") << "x";
    std::filesystem::create_directories(m_prefs.PersistentDataPath() / "sub");
    std::ofstream(m_prefs.PersistentDataPath() / "sub" / "nested.prefs") << "y";
    ASSERT_TRUE(m_prefs.DeleteAll());
    EXPECT_FALSE(m_prefs.HasKey("a"));
    EXPECT_FALSE(m_prefs.HasKey("b"));
    EXPECT_TRUE(std::filesystem::exists(m_prefs.PersistentDataPath() / "keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_prefs.PersistentDataPath() / "sub" / "nested.prefs"));
}

struct BadKeyCase
{
    const char* Name;
    std::string Key;
};

class DevicePrefsBadKey : public DevicePrefsTest, public testing::WithParamInterface<BadKeyCase>
{
};

TEST_P(DevicePrefsBadKey, RefusesKeysThatCouldLeaveTheFolder)
{
    const std::string& key = GetParam().Key;
    EXPECT_FALSE(DevicePrefs::IsValidKey(key));
    const auto result = m_prefs.SetString(key, "payload");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().Code, ErrorCode::InvalidInput);
    EXPECT_FALSE(m_prefs.HasKey(key));
    EXPECT_EQ(m_prefs.GetString(key, "fallback"), "fallback");
    EXPECT_FALSE(m_prefs.DeleteKey(key));
    EXPECT_FALSE(std::filesystem::exists(m_root / "escaped.prefs"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DevicePrefsBadKey,
                         testing::Values(BadKeyCase{"Empty", ""}, BadKeyCase{"Slash", "../escaped"},
                                         BadKeyCase{"Absolute", "/tmp/escaped"}, BadKeyCase{"Backslash", "a\\b"},
                                         BadKeyCase{"DotDot", "a..b"}, BadKeyCase{"Nul", std::string("a\0b", 3)}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DevicePrefsTest, ReportsFileErrorsToTheCaller)
{
    std::filesystem::create_directories(m_root);
    std::ofstream(m_root / "file") << "not a folder";
    DevicePrefs broken(m_root / "file");
    const auto result = broken.SetString("k", "v");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().Code, ErrorCode::Io);
}

} // namespace
} // namespace Ruvadi::Core
