/*
 * Exercises DevicePrefs against real files in a scratch folder under the system's temporary
 * directory. Tests either write through the class and look at the disk directly, or plant files,
 * links and special nodes first and then use the class on them. Together they fix the contract:
 * one file per key with the raw value inside, refusal of keys that could name another place,
 * private permissions, and the caller's default plus a log line when a file cannot be read.
 */
#include "core/DevicePrefs.h"

#include "core/tests/LogCapture.h"
#include "engine/FileStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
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

    // The test name and the process id keep tests that run in parallel processes out of each
    // other's folders.
    std::filesystem::path m_root =
        std::filesystem::temp_directory_path() /
        ("ruvadi_device_prefs_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    // Must stay below m_root, since members are initialized in declaration order and this one uses
    // that path.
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
    // Reads the file itself in binary mode, so the newline in the value is compared byte for byte
    // and an added header or quoting would be noticed.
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
    std::ofstream(m_prefs.PersistentDataPath() / Engine::PlayerPrefs::kFileName) << "ruvadi-prefs 1\n";
    std::filesystem::create_directories(m_prefs.PersistentDataPath() / "sub");
    // The ending matches that of a stored key, so its survival shows that DeleteAll does not
    // descend into subfolders.
    std::ofstream(m_prefs.PersistentDataPath() / "sub" / "nested.prefs") << "y";
    ASSERT_TRUE(m_prefs.DeleteAll());
    EXPECT_FALSE(m_prefs.HasKey("a"));
    EXPECT_FALSE(m_prefs.HasKey("b"));
    EXPECT_TRUE(std::filesystem::exists(m_prefs.PersistentDataPath() / "keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_prefs.PersistentDataPath() / Engine::PlayerPrefs::kFileName));
    EXPECT_TRUE(std::filesystem::exists(m_prefs.PersistentDataPath() / "sub" / "nested.prefs"));
}

struct BadKeyCase
{
    const char* Name;
    std::string Key;
};

// Test names in ctest show the case's name rather than its bytes.
void PrintTo(const BadKeyCase& c, std::ostream* out)
{
    *out << c.Name;
}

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
    // Where the key ../escaped would land: one level above the data folder.
    EXPECT_FALSE(std::filesystem::exists(m_root / "escaped.prefs"));
}

// The Nul row passes the length 3, because the string would otherwise end at the zero byte and
// become the valid key a. The last row is refused although it has no special character: it would
// be stored as player.prefs.
INSTANTIATE_TEST_SUITE_P(Cases, DevicePrefsBadKey,
                         testing::Values(BadKeyCase{"Empty", ""}, BadKeyCase{"Slash", "../escaped"},
                                         BadKeyCase{"Absolute", "/tmp/escaped"}, BadKeyCase{"Backslash", "a\\b"},
                                         BadKeyCase{"DotDot", "a..b"}, BadKeyCase{"Nul", std::string("a\0b", 3)},
                                         BadKeyCase{"TheEnginesPreferenceFile", "player"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DevicePrefsTest, ReportsFileErrorsToTheCaller)
{
    std::filesystem::create_directories(m_root);
    // A regular file stands where the data folder should be, so a valid key still fails, with Io
    // instead of InvalidInput.
    std::ofstream(m_root / "file") << "not a folder";
    DevicePrefs broken(m_root / "file");
    const auto result = broken.SetString("k", "v");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().Code, ErrorCode::Io);
}

using Engine::Testing::ModeOf;

TEST_F(DevicePrefsTest, WritesOwnerOnlyFilesInAnOwnerOnlyFolder)
{
    ASSERT_TRUE(m_prefs.SetString("device_id", "abc"));
    EXPECT_EQ(ModeOf(m_root / "data"), 0700u);
    EXPECT_EQ(ModeOf(m_root / "data" / "device_id.prefs"), 0600u);
}

TEST_F(DevicePrefsTest, NeverWritesThroughALinkAtATemporaryOrKeyName)
{
    std::filesystem::create_directories(m_prefs.PersistentDataPath());
    const auto outside = m_root / "outside";
    std::ofstream(outside) << "not ours";
    // One link sits at the temporary name, the other at the final name. Writing through either
    // would overwrite the outside file, so both writes must succeed without following the link.
    std::filesystem::create_symlink(outside, m_prefs.PersistentDataPath() / "a.prefs.tmp");
    std::filesystem::create_symlink(outside, m_prefs.PersistentDataPath() / "b.prefs");
    ASSERT_TRUE(m_prefs.SetString("a", "1"));
    ASSERT_TRUE(m_prefs.SetString("b", "2"));
    EXPECT_EQ(Engine::Testing::ReadAll(outside), "not ours");
    EXPECT_EQ(m_prefs.GetString("b"), "2");
    EXPECT_EQ(ModeOf(m_prefs.PersistentDataPath() / "b.prefs"), 0600u);
}

struct UnreadableCase
{
    const char* Name;
    std::function<void(const std::filesystem::path& file)> Make;
    const char* Logged;
};

// Test names in ctest show the case's name rather than its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DevicePrefsUnreadable : public DevicePrefsTest, public testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(DevicePrefsUnreadable, ReadsTheDefaultWithoutBlockingAndSaysWhy)
{
    // SetUp has cleared the root and nothing in this test creates the data folder itself, so the
    // Make step relies on PersistentDataPath() having done so.
    const auto file = m_prefs.PersistentDataPath() / "device_id.prefs";
    GetParam().Make(file);
    const Testing::LogCapture log;
    EXPECT_FALSE(m_prefs.HasKey("device_id"));
    EXPECT_EQ(m_prefs.GetString("device_id", "fallback"), "fallback");
    // HasKey and GetString together must log one line, not one each.
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].Text.find(GetParam().Logged), std::string::npos) << log.Lines[0].Text;
}

// Opening a FIFO with no writer would block, and reading /dev/zero would never reach an end, so
// these rows could hang if the file were opened and read without a look at its kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevicePrefsUnreadable,
    testing::Values(
        UnreadableCase{"Fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is a FIFO"},
        UnreadableCase{"Folder", [](const auto& f) { std::filesystem::create_directory(f); }, "is a folder"},
        UnreadableCase{"LinkToADevice", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
                       "is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DevicePrefsTest, AFileOverTheReadCapReadsAsTheDefault)
{
    const auto file = m_prefs.PersistentDataPath() / "device_id.prefs";
    std::ofstream(file) << "x";
    // Grows the file to one byte past the cap, 4194304 + 1, without writing the content.
    std::filesystem::resize_file(file, Engine::FileStore::kMaxFileBytes + 1);
    const Testing::LogCapture log;
    // The key counts as present because a regular file exists; the size matters when the value is
    // read.
    EXPECT_TRUE(m_prefs.HasKey("device_id"));
    EXPECT_EQ(m_prefs.GetString("device_id", "fallback"), "fallback");
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].Text.find("larger than the 4194304 bytes allowed"), std::string::npos) << log.Lines[0].Text;
}

} // namespace
} // namespace Ruvadi::Core
