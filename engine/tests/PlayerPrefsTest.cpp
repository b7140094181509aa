/*
 * Checks that stored preferences survive saving and loading, and that a damaged file costs no more
 * than its bad lines. Each test works on player.prefs or a neighbour in its own scratch folder,
 * under a manual clock that fixes the time stamp in the names of damaged copies. The large
 * parameterized test runs one sequence over a table of cases: make the damage, load, change a
 * value, save, then compare the folder, the log and a second load with the expected outcome. The
 * remaining tests cover the pruning and naming of damaged copies, links in the folder and a save
 * that fails.
 */
#include "engine/PlayerPrefs.h"

#include "engine/EngineLog.h"
#include "engine/FileStore.h"
#include "engine/ManualClock.h"
#include "engine/tests/ConsoleCapture.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace Ruvadi::Engine
{
namespace
{

namespace fs = std::filesystem;

// 2026-12-27 00:49:28.5 UTC
constexpr std::int64_t kNow = 1'798'332'568'500;
// The name of the damaged copy carries the instant kNow in compact UTC form with milliseconds:
// 00:49:28.5 becomes T004928.500Z.
constexpr const char* kDamagedName = "player.prefs.damaged-20261227T004928.500Z";

using Testing::ModeOf;
using Testing::ReadAll;
using Testing::WriteFile;

// A file written by the current writer, with these entries.
std::string SavedFile(const fs::path& scratch, const std::map<std::string, std::int32_t>& entries)
{
    // Saves without loading first, so the bytes hold these entries alone. The scratch file is
    // deleted again, which lets callers pass the very path they are about to write.
    PlayerPrefs prefs(scratch);
    for (const auto& [key, value] : entries)
        prefs.SetInt(key, value);
    // An ASSERT cannot stand here, since it returns without a value and this function returns a
    // string.
    EXPECT_TRUE(prefs.Save());
    std::string bytes = ReadAll(scratch);
    fs::remove(scratch);
    return bytes;
}

class PlayerPrefsFile : public testing::Test
{
protected:
    [[nodiscard]] std::string Log() const { return m_log.All(); }
    [[nodiscard]] std::vector<std::string> FolderNames() const { return m_folder.Names(); }

    // Declared before the folder, so that the console is captured while the folder is made and
    // removed too.
    Testing::ConsoleCapture m_log;

    Testing::ScratchFolder m_folder{"prefs-"};
    // m_dir and m_file are derived from m_folder, so these three have to keep this order.
    fs::path m_dir = m_folder.Path();
    fs::path m_file = m_dir / "player.prefs";
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>(kNow);
};

TEST_F(PlayerPrefsFile, ValuesSurviveSaveAndLoadInAnOwnerOnlyFile)
{
    PlayerPrefs prefs(m_file);
    EXPECT_TRUE(prefs.Load());
    // Tab and newline separate fields and lines in the file, and the backslash starts an escape,
    // so this value comes back intact only if all three are escaped on saving and restored on
    // loading.
    prefs.SetString("custom_ip", "10.0.0.1:\t8080\nx\\y");
    prefs.SetInt("environment", -1);
    prefs.SetFloat("volume", 0.3f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"player.prefs"}) << "no temporary file is left";
    EXPECT_EQ(ModeOf(m_file), 0600u);

    // A second store on the same path holds nothing of its own, so what it returns was read from
    // the file.
    PlayerPrefs again(m_file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetString("custom_ip"), "10.0.0.1:\t8080\nx\\y");
    EXPECT_EQ(again.GetInt("environment"), -1);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.3f);
    EXPECT_EQ(again.GetInt("custom_ip", 7), 7); // another kind of value reads as missing
    EXPECT_FALSE(again.HasKey("missing"));
    EXPECT_TRUE(m_log.Lines().empty()) << Log();
}

TEST_F(PlayerPrefsFile, MissingFileIsAnEmptyStore)
{
    PlayerPrefs prefs(m_file);
    // A missing file counts as a successful load, as on a first start, and the store can still be
    // saved to disk.
    EXPECT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey("environment"));
    EXPECT_FALSE(prefs.IsMemoryOnly());
}

TEST_F(PlayerPrefsFile, FilesOfTheFormatWithoutAnEndLineStillLoad)
{
    // Header version 1 has no end line, so its absence is no sign of damage here. With version 2
    // the same absence makes the load fail.
    WriteFile(m_file, "ruvadi-prefs 1\ni\tenvironment\t42\ns\tcustom_ip\t10.0.0.1\n");
    PlayerPrefs prefs(m_file, m_clock);
    ASSERT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.GetInt("environment"), 42);
    EXPECT_EQ(prefs.GetString("custom_ip"), "10.0.0.1");
    EXPECT_TRUE(prefs.DamagedCopy().empty());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"player.prefs"});
}

// The bytes of a file saved by this version: a later version that reads them as damaged would move every player's
// preferences aside.
TEST_F(PlayerPrefsFile, ReadsTheFilesThisVersionWrites)
{
    // The end line carries the number of entries, here 3, and a checksum over them. The tab inside
    // the name is stored as a backslash and a t, so it does not split the field.
    const std::string saved = "ruvadi-prefs 2\ni\tlevel\t12\ns\tname\tPlayer\\tOne\nf\tvolume\t0.75\n"
                              "end\t3\t9e18b98bb074044e\n";
    WriteFile(m_file, saved);
    PlayerPrefs prefs(m_file, m_clock);
    ASSERT_TRUE(prefs.Load()) << Log();
    EXPECT_EQ(prefs.GetString("name"), "Player\tOne");
    EXPECT_EQ(prefs.GetInt("level"), 12);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.75f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadAll(m_file), saved);
}

// How a load ends.
enum class Outcome
{
    Whole,      // loaded, nothing moved
    MovedAside, // good entries held, the file moved aside as it was, the next save writes them back whole
    LeftAlone,  // memory only: the file is never read again this run nor written over
};

// One row of the damage table: how to make the file, how its load should end, and what should be
// kept and logged.
struct DamageCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* Name;
    // Called with the path of player.prefs before any store exists. It may also add other entries
    // to the folder or change its mode.
    std::function<void(const fs::path& file)> Make;
    Outcome Expected;
    // Integers that must be readable after the load. Leaving "score" out also asserts that it was
    // not loaded.
    std::map<std::string, std::int32_t> Kept;
    std::vector<std::string> Logged;    // each appears in the log
    bool NeedsPermissionChecks = false; // root reads and writes whatever the mode says
};

// Test names in ctest show the case's name rather than its bytes.
void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.Name;
}

void Text(const fs::path& file, std::string_view text)
{
    WriteFile(file, text);
}

// The current writer's file with its last line cut: "42" becomes "4".
void CutLastEntry(const fs::path& file)
{
    std::string bytes = SavedFile(file, {{"environment", 3}, {"score", 42}});
    // The cut falls after the 4, which takes the 2, the newline and the end line. What is left
    // still reads as a valid integer, so the missing newline is what gives the entry away: loading
    // 4 would be silently wrong.
    bytes.resize(bytes.find("score\t42") + std::string_view("score\t4").size());
    WriteFile(file, bytes);
}

void CutBeforeEndLine(const fs::path& file)
{
    std::string bytes = SavedFile(file, {{"environment", 3}, {"score", 42}});
    // Both entries keep their newlines and are complete, so both are expected back, although the
    // load reports damage.
    bytes.resize(bytes.find("end\t"));
    WriteFile(file, bytes);
}

void ChangedValue(const fs::path& file)
{
    std::string bytes = SavedFile(file, {{"environment", 3}, {"score", 42}});
    // The new text is as long as the old, 8 bytes, and the entry count still fits, so the checksum
    // is what fails. The line itself is well formed, and the case expects 43 to be kept.
    bytes.replace(bytes.find("score\t42"), 8, "score\t43");
    WriteFile(file, bytes);
}

class PlayerPrefsDamaged : public PlayerPrefsFile, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(PlayerPrefsDamaged, KeepsTheGoodEntriesAndNeverLosesTheFile)
{
    const DamageCase& damage = GetParam();
    if (damage.NeedsPermissionChecks && ::geteuid() == 0)
        GTEST_SKIP() << "running as root, where file modes do not limit access";
    // Has to come before the snapshots below, which record the damaged state that later checks
    // compare with.
    damage.Make(m_file);
    // symlink_status looks at the link itself, not its target. Only a regular file is read:
    // opening a FIFO that has no writer would block the test.
    const bool regular = fs::is_regular_file(fs::symlink_status(m_file));
    const std::string before = regular ? ReadAll(m_file) : std::string();
    const auto typeBefore = fs::symlink_status(m_file).type();

    PlayerPrefs prefs(m_file, m_clock);
    // Loading replaces what the store held, even when it fails, so this entry has to be gone
    // afterwards.
    prefs.SetInt("stale", 1);
    EXPECT_EQ(prefs.Load(), damage.Expected == Outcome::Whole);
    EXPECT_FALSE(prefs.HasKey("stale"));
    // The fallback -99 is a value no case uses, so a missing key cannot pass for a kept one.
    for (const auto& [key, value] : damage.Kept)
        EXPECT_EQ(prefs.GetInt(key, -99), value) << key;
    EXPECT_FALSE(prefs.HasKey("score") && !damage.Kept.contains("score")) << "a damaged value is never loaded";
    for (const auto& text : damage.Logged)
        EXPECT_NE(Log().find(text), std::string::npos) << "missing \"" << text << "\" in:\n" << Log();
    // Several cases put the word secret into a value. The log may name the line and the key, but
    // not what was stored there.
    EXPECT_EQ(Log().find("secret"), std::string::npos) << "values never reach the log:\n" << Log();
    EXPECT_EQ(prefs.IsMemoryOnly(), damage.Expected == Outcome::LeftAlone);

    prefs.SetInt("added", 5);
    // Save reports success even for a store kept in memory only, where the checks below require
    // that nothing was written.
    EXPECT_TRUE(prefs.Save());
    switch (damage.Expected)
    {
    case Outcome::Whole:
        EXPECT_TRUE(m_log.Lines().empty()) << Log();
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"player.prefs"});
        EXPECT_TRUE(PlayerPrefs(m_file).Load());
        break;
    case Outcome::MovedAside:
    {
        EXPECT_EQ(prefs.DamagedCopy(), m_dir / kDamagedName);
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"player.prefs", kDamagedName}));
        EXPECT_EQ(ReadAll(m_dir / kDamagedName), before) << "the copy is the file as it was";
        // A fresh store on the rewritten file shows that saving left a whole file holding the good
        // entries and the new one.
        PlayerPrefs reread(m_file);
        ASSERT_TRUE(reread.Load()) << "the saved file is whole";
        for (const auto& [key, value] : damage.Kept)
            EXPECT_EQ(reread.GetInt(key, -99), value) << key;
        EXPECT_EQ(reread.GetInt("added"), 5);
        break;
    }
    case Outcome::LeftAlone:
    {
        // Both the load and the save above meet the file that cannot be used, yet the message may
        // appear a single time.
        const auto saying =
            std::count_if(m_log.Lines().begin(), m_log.Lines().end(),
                          [](const std::string& line) { return line.find("left alone") != std::string::npos; });
        EXPECT_EQ(saying, 1) << "said once:\n" << Log();
        // The trailing dot makes this match damaged copies and temporary files, but not
        // player.prefs itself.
        for (const auto& name : FolderNames())
            EXPECT_EQ(name.find("player.prefs."), std::string::npos) << "nothing is written or moved: " << name;
        EXPECT_EQ(fs::symlink_status(m_file).type(), typeBefore);
        if (regular)
        {
            EXPECT_EQ(ReadAll(m_file), before);
        }
        break;
    }
    }
}

// The filler alone has the allowed size, and the 38 bytes before it push the file over the limit.
const std::string kHuge = "ruvadi-prefs 1\ni\tenvironment\t3\ns\tblob\t" + std::string(FileStore::kMaxFileBytes, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsDamaged,
    testing::Values(
        DamageCase{"BadLineAmongGood",
                   [](const fs::path& f)
                   { Text(f, "ruvadi-prefs 1\ni\tenvironment\t3\ni\tlevel\tsecret12\ni\tvolume\t7\n"); },
                   Outcome::MovedAside,
                   {{"environment", 3}, {"volume", 7}},
                   {"line 3 (key \"level\") has a value that is no 32-bit integer", kDamagedName}},
        DamageCase{"BadLinesOfEachKind",
                   [](const fs::path& f)
                   {
                       Text(f, "ruvadi-prefs 1\nx\tkind\tsecret\ni\tmissing\ni\tbig\t99999999999\n"
                               "s\tescape\tse\\qcret\ns\tke\\qy\tsecret\ngarbage\ni\tvolume\t7\n");
                   },
                   Outcome::MovedAside,
                   {{"volume", 7}},
                   {"line 2 (key \"kind\") has an unknown kind", "line 3 (key \"missing\") has no value",
                    "line 4 (key \"big\") has a value that is no 32-bit integer",
                    "line 5 (key \"escape\") has a bad escape in its value",
                    "line 6 (key \"ke\\\\qy\") has a bad escape in its key", "1 more bad lines left out",
                    "6 bad lines"}},
        DamageCase{"KeyWithControlBytes",
                   [](const fs::path& f) { Text(f, "ruvadi-prefs 1\ni\tforged\rline\x01\tsecret\n"); },
                   Outcome::MovedAside,
                   {},
                   {"line 2 (key \"forged\\x0dline\\x01\")"}},
        DamageCase{"CutLastLine",
                   CutLastEntry,
                   Outcome::MovedAside,
                   {{"environment", 3}},
                   {"(key \"score\") is cut short", "the end line is missing"}},
        DamageCase{"CutLastLineOfTheFormatWithoutEndLine",
                   [](const fs::path& f) { Text(f, "ruvadi-prefs 1\ni\tenvironment\t3\ni\tscore\t4"); },
                   Outcome::MovedAside,
                   {{"environment", 3}},
                   {"line 3 (key \"score\") is cut short"}},
        DamageCase{"CutBeforeTheEndLine",
                   CutBeforeEndLine,
                   Outcome::MovedAside,
                   {{"environment", 3}, {"score", 42}},
                   {"the end line is missing, so the file was cut short"}},
        DamageCase{"ValueChangedUnderTheChecksum",
                   ChangedValue,
                   Outcome::MovedAside,
                   {{"environment", 3}, {"score", 43}},
                   {"the end line does not match the entries before it"}},
        DamageCase{"LineAfterTheEndLine",
                   [](const fs::path& f) {
                       Text(f, SavedFile(f, {{"environment", 3}}) + "i\tscore\t42\n");
                   },
                   Outcome::MovedAside,
                   {{"environment", 3}},
                   {"line 4 follows the end line"}},
        DamageCase{"Empty", [](const fs::path& f) { Text(f, ""); }, Outcome::MovedAside, {}, {"the file is empty"}},
        DamageCase{"HeaderOnly",
                   [](const fs::path& f) { Text(f, "ruvadi-prefs 2\n"); },
                   Outcome::MovedAside,
                   {},
                   {"the end line is missing"}},
        DamageCase{"HeaderOnlyOfTheFormatWithoutEndLine",
                   [](const fs::path& f) { Text(f, "ruvadi-prefs 1\n"); },
                   Outcome::Whole,
                   {},
                   {}},
        DamageCase{"HeaderCut",
                   [](const fs::path& f) { Text(f, "ruvadi-pr"); },
                   Outcome::MovedAside,
                   {},
                   {"the header line is cut short"}},
        DamageCase{"Binary",
                   [](const fs::path& f) { Text(f, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)); },
                   Outcome::MovedAside,
                   {},
                   {"does not start with a preferences header"}},
        DamageCase{"Huge",
                   [](const fs::path& f) { Text(f, kHuge); },
                   Outcome::MovedAside,
                   {},
                   {"is larger than the 4194304 bytes allowed"}},
        DamageCase{"Directory",
                   [](const fs::path& f) { fs::create_directories(f / "inside"); },
                   Outcome::LeftAlone,
                   {},
                   {"is a folder", "kept in memory only"}},
        DamageCase{"Fifo",
                   [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                   Outcome::LeftAlone,
                   {},
                   {"is a FIFO", "left alone"}},
        DamageCase{"SymbolicLink",
                   [](const fs::path& f)
                   {
                       // The target holds valid preferences, so it is the link alone that makes
                       // the load refuse. The relative target resolves against the folder of the
                       // link.
                       Text(f.parent_path() / "elsewhere", "ruvadi-prefs 1\ni\tenvironment\t3\n");
                       fs::create_symlink("elsewhere", f);
                   },
                   Outcome::LeftAlone,
                   {},
                   {"is a symbolic link"}},
        DamageCase{"Unreadable",
                   [](const fs::path& f)
                   {
                       Text(f, "ruvadi-prefs 1\ni\tenvironment\t3\n");
                       // The mode is taken away after writing, since the file could not be written
                       // afterwards.
                       fs::permissions(f, fs::perms::none);
                   },
                   Outcome::LeftAlone,
                   {},
                   {"cannot open", "Permission denied"},
                   true},
        DamageCase{"DamagedInAReadOnlyFolder",
                   [](const fs::path& f)
                   {
                       Text(f, "ruvadi-prefs 1\ni\tenvironment\t3\ni\tlevel\tsecret\n");
                       // Moving a file needs write permission on its folder. The file can still be
                       // read here, so its good entry is held, but it cannot be moved aside, and
                       // the store stays in memory.
                       fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                   },
                   Outcome::LeftAlone,
                   {{"environment", 3}},
                   {"cannot move", "1 good entries are kept in memory only"},
                   true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerPrefsFile, KeepsOnlyTheNewestDamagedCopies)
{
    for (int run = 0; run < 5; ++run)
    {
        WriteFile(m_file, "damaged " + std::to_string(run));
        PlayerPrefs prefs(m_file, m_clock);
        EXPECT_FALSE(prefs.Load());
        // One second per run gives each copy its own stamp, from 28.5 to 32.5 seconds. The three
        // newest are left, from runs 2, 3 and 4. No player.prefs remains, since a load moves the
        // file and nothing is saved after it.
        m_clock->Advance(1.0);
    }
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"player.prefs.damaged-20261227T004930.500Z",
                                                       "player.prefs.damaged-20261227T004931.500Z",
                                                       "player.prefs.damaged-20261227T004932.500Z"}));
    EXPECT_EQ(ReadAll(m_dir / "player.prefs.damaged-20261227T004932.500Z"), "damaged 4");
}

TEST_F(PlayerPrefsFile, DamagedCopiesOfOneInstantGetTheirOwnNames)
{
    WriteFile(m_dir / kDamagedName, "earlier copy");
    WriteFile(m_file, "damaged");
    PlayerPrefs prefs(m_file, m_clock);
    EXPECT_FALSE(prefs.Load());
    // The stamp is already taken, so the new copy gets a suffix instead of replacing the earlier
    // one.
    EXPECT_EQ(prefs.DamagedCopy(), m_dir / (std::string(kDamagedName) + "-2"));
    EXPECT_EQ(ReadAll(m_dir / kDamagedName), "earlier copy");
    EXPECT_EQ(ReadAll(prefs.DamagedCopy()), "damaged");
}

TEST_F(PlayerPrefsFile, SaveNeverFollowsALinkAtTheTemporaryNameOfEarlierVersions)
{
    const fs::path outside = m_dir / "outside";
    WriteFile(outside, "not ours");
    // A writer that opened this fixed name would follow the link and overwrite the file outside.
    fs::create_symlink(outside, m_dir / "player.prefs.tmp");
    PlayerPrefs prefs(m_file);
    prefs.SetInt("environment", 3);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadAll(outside), "not ours");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_file)));
    EXPECT_EQ(ModeOf(m_file), 0600u);
}

TEST_F(PlayerPrefsFile, SaveReplacesALinkAtTheFileInsteadOfWritingThroughIt)
{
    const fs::path outside = m_dir / "outside";
    WriteFile(outside, "not ours");
    fs::create_symlink(outside, m_file);
    PlayerPrefs prefs(m_file);
    prefs.SetInt("environment", 3);
    // No load came first, so the store has not marked the link as something to leave alone. Saving
    // then puts a regular file in the link's place and does not touch the target.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadAll(outside), "not ours");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_file)));
}

TEST_F(PlayerPrefsFile, FailedSaveLeavesTheOldFileWholeAndSaysWhy)
{
    // A name this long leaves no room for the temporary file's suffix, so the write fails before the rename.
    const fs::path file = m_dir / std::string(250, 'p');
    PlayerPrefs prefs(file);
    // Saving straight to the long name would fail, so the bytes are made under a short name and
    // written in place.
    WriteFile(file, SavedFile(m_dir / "scratch", {{"environment", 1}}));
    ASSERT_TRUE(prefs.Load());
    prefs.SetInt("environment", 2);
    EXPECT_FALSE(prefs.Save());
    // The change still counts as unsaved, so a later save can try again.
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_NE(Log().find("player preferences not saved: cannot create a temporary file"), std::string::npos) << Log();
    PlayerPrefs again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("environment"), 1);
    EXPECT_EQ(FolderNames().size(), 1u);
}

} // namespace
} // namespace Ruvadi::Engine
