/*
 * Runs the text tool's Main in process and checks its exit code, its output lines, its error and
 * the files it leaves behind. Most tests work on a scratch folder of their own: they run commands
 * through the fixture, then read the folder back either as raw bytes or through a fresh
 * TextManager. Comparing snapshots taken before and after a command shows that a refused or failed
 * command changed nothing. Two tables of cases cover bad command lines and damaged table files.
 */
#include "app/TextTool.h"

#include "app/tests/FreshDataDir.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace fs = std::filesystem;
using UI::Framework::Text::TextManager;

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the parent folders first, so a test can write straight into a subfolder; a file already
// there is replaced.
void WriteFile(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Gives each test a folder named after it, made before the test and removed after it, so that no
// test sees another's tables.
class TextToolRun : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = Testing::FreshDataDir(std::string("text-tool-") +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // One run of the tool on the scratch folder: `words` are the arguments after the folder.
    TextToolOutcome Run(std::initializer_list<std::string_view> words) const
    {
        // The arguments are views, so the folder's text needs a named string that lives until Main
        // returns.
        const std::string folder = m_folder.string();
        std::vector<std::string_view> args{folder};
        args.insert(args.end(), words);
        return App::TextTool::Main(args);
    }

    // Every file below the folder with its bytes.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> Files() const
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
        {
            if (entry.is_regular_file())
            {
                // Paths are relative to the folder and use forward slashes, so a snapshot depends
                // neither on where the folder lies nor on the platform.
                files.emplace_back(entry.path().lexically_relative(m_folder).generic_string(), ReadFile(entry.path()));
            }
        }
        // Directory iteration has no fixed order; without the sort two snapshots of the same files
        // could differ.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The folder as a fresh manager reads it.
    [[nodiscard]] std::unique_ptr<TextManager> Reload() const
    {
        // A new manager knows only what is on disk, so it shows what a command really wrote. A
        // failed load is reported, but the manager is still returned, since a fatal assert cannot
        // be used in a function that returns a value.
        auto manager = std::make_unique<TextManager>();
        EXPECT_TRUE(manager->LoadTextTablesFromFolder(m_folder));
        return manager;
    }

    fs::path m_folder;
};

// The lines must match completely and in order. An empty list therefore means that the command
// printed nothing, as set, remove and write do on success.
void ExpectSuccess(const TextToolOutcome& outcome, const std::vector<std::string>& lines)
{
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Error;
    EXPECT_EQ(outcome.Error, "");
    EXPECT_EQ(outcome.Lines, lines);
}

// A failure is exit code 1, no output lines and a single-line error that starts with the tool's
// name. The reason only has to occur somewhere in that error.
void ExpectFailure(const TextToolOutcome& outcome, std::string_view reason)
{
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_TRUE(outcome.Lines.empty());
    EXPECT_EQ(outcome.Error.rfind("ruvadi-text: ", 0), 0U) << outcome.Error;
    EXPECT_NE(outcome.Error.find(reason), std::string::npos) << outcome.Error;
    EXPECT_EQ(outcome.Error.find('\n'), std::string::npos) << outcome.Error;
}

// The arguments are views of string literals, which stay valid as long as the program runs. Name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadLine
{
    const char* Name;
    std::vector<std::string_view> Args;
    const char* Reason;
};

// Has no scratch folder: Main gets exactly the arguments of the case, the folder's name included.
class TextToolCommandLine : public testing::TestWithParam<BadLine>
{
};

// The gender cases cover a word, a number with trailing text, an empty value and 2147483648, which
// is one more than the largest signed 32-bit number.
TEST_P(TextToolCommandLine, RefusesABadCommandLineWithItsReason)
{
    const auto outcome = App::TextTool::Main(GetParam().Args);
    ExpectFailure(outcome, GetParam().Reason);
    EXPECT_NE(outcome.Error.find("--help shows the usage"), std::string::npos) << outcome.Error;
}

// The folder is never reached: a bad command line is refused before anything is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToolCommandLine,
    testing::Values(
        BadLine{"Nothing", {}, "no folder and command given"},
        BadLine{"EmptyFolder", {"", "list"}, "the folder is empty"},
        BadLine{"NoCommand", {"never-made"}, "no command given"},
        BadLine{"UnknownCommand", {"never-made", "show"}, "unknown command show"},
        BadLine{"ListTwoTables", {"never-made", "list", "UI", "Common"}, "usage: ruvadi-text DIR list [TABLE]"},
        BadLine{"GetWithoutKey", {"never-made", "get", "UI"}, "usage: ruvadi-text DIR get TABLE KEY"},
        BadLine{"SetWithoutValue", {"never-made", "set", "UI", "k"}, "DIR set TABLE KEY VALUE"},
        BadLine{"RemoveTooMany", {"never-made", "remove", "UI", "k", "v"}, "DIR remove TABLE KEY"},
        BadLine{"WriteTwoTables", {"never-made", "write", "UI", "Common"}, "DIR write [TABLE]"},
        BadLine{"EmptyKey", {"never-made", "set", "UI", "", "v"}, "the entry key is empty"},
        BadLine{"UnknownOption", {"never-made", "set", "UI", "k", "v", "--force"}, "unknown option --force"},
        BadLine{"OptionOfSetOnGet", {"never-made", "get", "UI", "k", "--keep"}, "get takes no option --keep"},
        BadLine{"ContextWithoutText", {"never-made", "set", "UI", "k", "v", "--context"}, "--context needs a value"},
        BadLine{"ContextTwice",
                {"never-made", "set", "UI", "k", "v", "--context", "a", "--context", "b"},
                "--context given twice"},
        BadLine{"GenderNotANumber", {"never-made", "set", "UI", "k", "v", "--gender", "f"}, "not f"},
        BadLine{"GenderWithTrailingText", {"never-made", "set", "UI", "k", "v", "--gender", "1x"}, "not 1x"},
        BadLine{"GenderEmpty", {"never-made", "set", "UI", "k", "v", "--gender", ""}, "--gender needs a whole"},
        BadLine{
            "GenderAbove32Bits", {"never-made", "set", "UI", "k", "v", "--gender", "2147483648"}, "not 2147483648"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Help is accepted with or without a folder, and the folder need not exist. The whole usage is one
// output entry with line breaks inside, hence the size of 1.
TEST_F(TextToolRun, HelpPrintsTheUsageAndSucceeds)
{
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--help"}, std::vector<std::string_view>{"-h"},
          std::vector<std::string_view>{"never-made", "--help"}})
    {
        const auto outcome = App::TextTool::Main(args);
        EXPECT_EQ(outcome.ExitCode, 0);
        ASSERT_EQ(outcome.Lines.size(), 1U);
        EXPECT_EQ(outcome.Lines[0].rfind("usage: ruvadi-text DIR list [TABLE]\n", 0), 0U);
        EXPECT_NE(outcome.Lines[0].find("example: ruvadi-text DIR set UI sample.title \"Text sample\""),
                  std::string::npos);
    }
    // The name is relative to the working directory, where a folder made by mistake would turn up.
    EXPECT_FALSE(fs::exists("never-made"));
}

// Entries are listed in the order they were set, not sorted: sample.title stays ahead of a.b.
TEST_F(TextToolRun, SetStoresEntriesThatListAndGetShowInTableOrder)
{
    ExpectSuccess(Run({"set", "UI", "sample.title", "Text sample"}), {});
    ExpectSuccess(Run({"set", "UI", "a.b", "Hello {n1}", "--context", "greeting", "--gender", "2"}), {});
    // The bare -- ends the options, so "--left" is stored as the value instead of being refused as
    // an unknown option.
    ExpectSuccess(Run({"set", "cinematics/intro-text", "d1.o1", "--", "--left"}), {});

    ExpectSuccess(Run({"list"}), {"UI", "cinematics/intro-text"});
    ExpectSuccess(Run({"list", "UI"}), {"sample.title = Text sample", "a.b = Hello {n1}"});
    ExpectSuccess(Run({"get", "UI", "a.b"}), {"Hello {n1}"});
    ExpectSuccess(Run({"get", "cinematics/intro-text", "d1.o1"}), {"--left"});

    // Each set wrote its table: a fresh manager reads the entries with their metadata.
    const auto reader = Reload();
    const UI::Framework::TextMetaData* meta = nullptr;
    // The manager's key is the table name, a dot and the entry key, so entry a.b of table UI is
    // found as UI.a.b.
    ASSERT_TRUE(reader->TryRetrieveMetadataForKey("UI.a.b", meta));
    EXPECT_EQ(meta->Context, std::optional<std::string>("greeting"));
    EXPECT_EQ(meta->Gender, 2);
    // The file must hold exactly what the reloaded table would write, so reading and saving again
    // changes nothing.
    EXPECT_EQ(ReadFile(m_folder / "UI.json"), reader->FindTable("UI")->ToJson());
}

// With --keep an existing entry wins and the command still succeeds, so a caller cannot tell from
// the exit code whether the value was stored.
TEST_F(TextToolRun, SetOverwritesUnlessKeepIsGiven)
{
    ExpectSuccess(Run({"set", "UI", "sample.title", "First"}), {});
    ExpectSuccess(Run({"set", "UI", "sample.title", "Second", "--keep"}), {});
    ExpectSuccess(Run({"get", "UI", "sample.title"}), {"First"});
    ExpectSuccess(Run({"set", "UI", "sample.title", "Second"}), {});
    ExpectSuccess(Run({"get", "UI", "sample.title"}), {"Second"});
    // Overwriting replaces the entry; a second row with the same key would show up here.
    ExpectSuccess(Run({"list", "UI"}), {"sample.title = Second"});
}

TEST_F(TextToolRun, RefusesAValueEqualToItsKeyWithoutMakingTheTable)
{
    // The spaces and line break around the value do not hide that it equals the key. The refusal
    // comes before the table is made, so the folder stays empty.
    ExpectFailure(Run({"set", "UI", "sample.title", " sample.title\n"}),
                  "the value of sample.title is its own key, which a table never stores");
    EXPECT_TRUE(fs::is_empty(m_folder));
    ExpectSuccess(Run({"set", "UI", "sample.title", "Text sample"}), {});
    // On a table that exists the same refusal leaves the stored value alone, as the next line
    // checks.
    ExpectFailure(Run({"set", "UI", "sample.title", "sample.title"}), "is its own key");
    ExpectSuccess(Run({"get", "UI", "sample.title"}), {"Text sample"});
}

TEST_F(TextToolRun, RemoveDeletesTheEntryFromTheFileAndAMissingEntryFails)
{
    ExpectSuccess(Run({"set", "UI", "a", "A"}), {});
    ExpectSuccess(Run({"set", "UI", "b", "B"}), {});
    ExpectSuccess(Run({"remove", "UI", "a"}), {});
    std::string value;
    // Looks at the disk through a new manager, so an entry removed only in memory would fail here.
    EXPECT_FALSE(Reload()->TryRetrieveValueForKey("UI.a", value));
    ExpectSuccess(Run({"list", "UI"}), {"b = B"});

    // Taken after the successful remove, so the comparison below covers just the two failing
    // commands.
    const std::string before = ReadFile(m_folder / "UI.json");
    ExpectFailure(Run({"remove", "UI", "a"}), "there is no entry a in the table UI");
    ExpectFailure(Run({"get", "UI", "a"}), "there is no entry a in the table UI");
    EXPECT_EQ(ReadFile(m_folder / "UI.json"), before);
}

// Only set may bring a table into being; the other commands need one that is there, and their
// failure must not leave an empty file behind.
TEST_F(TextToolRun, AMissingTableIsAnErrorExceptForSet)
{
    for (const auto& words :
         {std::vector<std::string_view>{"list", "None"}, std::vector<std::string_view>{"get", "None", "k"},
          std::vector<std::string_view>{"remove", "None", "k"}, std::vector<std::string_view>{"write", "None"}})
    {
        const std::string folder = m_folder.string();
        // Run takes only an initializer list, while these words come as a vector, so the arguments
        // are put together here.
        std::vector<std::string_view> args{folder};
        args.insert(args.end(), words.begin(), words.end());
        ExpectFailure(App::TextTool::Main(args), "there is no table None in ");
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
}

// The names cover a step to the parent, a full path, a subfolder other than cinematics, a parent
// step hidden behind the cinematics prefix, and a backslash. The reading commands refuse them just
// like the writing ones.
TEST_F(TextToolRun, RefusesTableNamesOutsideTheFolderAndWritesNothing)
{
    const std::string absolute = (m_folder / "UI").string();
    for (const std::string_view name : {std::string_view("../UI"), std::string_view(absolute), std::string_view("a/b"),
                                        std::string_view("cinematics/../UI"), std::string_view("a\\b")})
    {
        const std::string reason = "the table name " + std::string(name) + " is refused";
        ExpectFailure(Run({"set", name, "k", "v"}), reason);
        ExpectFailure(Run({"remove", name, "k"}), reason);
        ExpectFailure(Run({"write", name}), reason);
        ExpectFailure(Run({"get", name, "k"}), reason);
        ExpectFailure(Run({"list", name}), reason);
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
    // This is where "../UI" would have landed; the check on the scratch folder alone would miss
    // it.
    EXPECT_FALSE(fs::exists(m_folder.parent_path() / "UI.json"));
}

// Although set makes missing tables, it does not make the folder itself, so a mistyped folder ends
// in an error and not in a new tree.
TEST_F(TextToolRun, AFolderThatIsNotThereIsNeitherReadNorMade)
{
    const std::string missing = (m_folder / "missing").string();
    for (const std::string_view command : {"list", "write"})
    {
        ExpectFailure(App::TextTool::Main(std::vector<std::string_view>{missing, command}), "does not exist");
    }
    ExpectFailure(App::TextTool::Main(std::vector<std::string_view>{missing, "set", "UI", "k", "v"}), "does not exist");
    EXPECT_FALSE(fs::exists(missing));
}

// One damaged table file: the loop in the test builds its content from Bytes and Size, and Reason
// must occur in the error.
struct DamagedFile
{
    const char* Name;
    std::size_t Size; // bytes of `Bytes` repeated up to this size, or `Bytes` alone when 0
    const char* Bytes;
    const char* Reason;
};

// Joins the scratch folder of TextToolRun with a parameter; WithParamInterface is used because the
// base already is a test class.
class TextToolDamagedTable : public TextToolRun, public testing::WithParamInterface<DamagedFile>
{
};

// One unreadable file stops the commands on the healthy table UI too, since the tool needs every
// table read before it does anything.
TEST_P(TextToolDamagedTable, StopsEveryCommandAndLeavesEveryFileAsItWas)
{
    const DamagedFile& damage = GetParam();
    std::string bytes = damage.Bytes;
    // With Size 0 the loop never runs, which the empty case relies on: an empty Bytes with a
    // larger Size would never reach it.
    while (bytes.size() < damage.Size)
    {
        bytes += damage.Bytes;
    }
    WriteFile(m_folder / "Bad.json", bytes);
    WriteFile(m_folder / "UI.json", R"({"ValueTable":[{"Key":"k","Value":"v"}]})");
    const auto before = Files();

    for (const auto& words :
         {std::vector<std::string_view>{"set", "Bad", "k", "v"}, std::vector<std::string_view>{"set", "UI", "k", "w"},
          std::vector<std::string_view>{"remove", "UI", "k"}, std::vector<std::string_view>{"write"},
          std::vector<std::string_view>{"write", "UI"}, std::vector<std::string_view>{"list"},
          std::vector<std::string_view>{"get", "UI", "k"}})
    {
        const std::string folder = m_folder.string();
        std::vector<std::string_view> args{folder};
        args.insert(args.end(), words.begin(), words.end());
        const auto outcome = App::TextTool::Main(args);
        ExpectFailure(outcome, "could not read every table in ");
        // The reason is the damaged table's name, so the message tells which file to mend even
        // when the command named UI.
        EXPECT_NE(outcome.Error.find(damage.Reason), std::string::npos) << outcome.Error;
        EXPECT_NE(outcome.Error.find("nothing was written"), std::string::npos) << outcome.Error;
    }
    EXPECT_EQ(Files(), before);
}

// The cases are JSON that breaks off, a wrong type for the table, a wrong type inside an entry, a
// file of no bytes, and one of 4194305 bytes, a single byte above 4 MiB.
INSTANTIATE_TEST_SUITE_P(Cases, TextToolDamagedTable,
                         testing::Values(DamagedFile{"NotJson", 0, "{\"ValueTable\": [", "Bad"},
                                         DamagedFile{"WrongType", 0, R"({"ValueTable": 5})", "Bad"},
                                         DamagedFile{"EntryOfWrongType", 0,
                                                     R"({"ValueTable":[{"Key":"k","TextMetaData":{"Gender":"f"}}]})",
                                                     "Bad"},
                                         DamagedFile{"Empty", 0, "", "Bad"},
                                         DamagedFile{"AboveTheReadCap", 4 * 1024 * 1024 + 1, "x", "Bad"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Naming a table rewrites that one alone; without a name every table is rewritten.
TEST_F(TextToolRun, WriteRewritesTablesInTheStandardForm)
{
    WriteFile(m_folder / "UI.json", R"({"Created":"01/02/2026 10:00","ValueTable":[{"Key":"k","Value":"v"}]})");
    WriteFile(m_folder / "cinematics" / "intro-text.json", R"({"ValueTable":[{"Key":"d1.o1","Value":"Left"}]})");
    const std::string cinematic = ReadFile(m_folder / "cinematics" / "intro-text.json");

    ExpectSuccess(Run({"write", "UI"}), {});
    const auto reader = Reload();
    const std::string ui = ReadFile(m_folder / "UI.json");
    EXPECT_EQ(ui, reader->FindTable("UI")->ToJson());
    // The creation stamp survives the rewrite, and the space after the colon shows the new layout,
    // as the input had none.
    EXPECT_NE(ui.find("\"Created\": \"01/02/2026 10:00\""), std::string::npos) << ui;
    EXPECT_EQ(ReadFile(m_folder / "cinematics" / "intro-text.json"), cinematic);

    ExpectSuccess(Run({"write"}), {});
    // UI is already in the standard form by now, so a second write must give the same bytes.
    EXPECT_EQ(ReadFile(m_folder / "UI.json"), ui);
    EXPECT_EQ(ReadFile(m_folder / "cinematics" / "intro-text.json"),
              Reload()->FindTable("cinematics/intro-text")->ToJson());
}

// The loader also finds tables in other subfolders, but their names are refused for writing. All
// names have to be checked before the first file is written: UI.json is in compact form, so
// rewriting it before the refusal would show in the snapshot.
TEST_F(TextToolRun, WriteRefusesAFolderWithATableItCannotWriteBack)
{
    WriteFile(m_folder / "UI.json", R"({"ValueTable":[{"Key":"k","Value":"v"}]})");
    WriteFile(m_folder / "old" / "UI.json", R"({"ValueTable":[{"Key":"k","Value":"old"}]})");
    const auto before = Files();

    ExpectFailure(Run({"write"}), "the table name old/UI is refused");
    ExpectFailure(Run({"set", "old/UI", "k", "new"}), "the table name old/UI is refused");
    EXPECT_EQ(Files(), before);
    // Reading it is harmless.
    ExpectSuccess(Run({"list"}), {"UI", "old/UI"});
    ExpectSuccess(Run({"get", "old/UI", "k"}), {"old"});
}

// The name is allowed here and the failure comes from the disk, so this covers the path after all
// the checks on names and arguments.
TEST_F(TextToolRun, AWriteThatFailsSaysWhyAndLeavesTheOtherTables)
{
    WriteFile(m_folder / "UI.json", R"({"ValueTable":[{"Key":"k","Value":"v"}]})");
    // A plain file where the cinematics' folder belongs: the new table has nowhere to go.
    WriteFile(m_folder / "cinematics", "not a folder");
    const auto before = Files();

    const auto outcome = Run({"set", "cinematics/intro-text", "d1.o1", "Left"});
    ExpectFailure(outcome, "could not create the table cinematics/intro-text in ");
    // The error carries the cause after the tool's own message, joined by a colon.
    EXPECT_NE(outcome.Error.find(": Could not write the text asset cinematics/intro-text"), std::string::npos)
        << outcome.Error;
    // The snapshot includes the plain file named cinematics, so replacing it with a folder would
    // fail as well.
    EXPECT_EQ(Files(), before);
}

} // namespace
} // namespace Ruvadi::App
