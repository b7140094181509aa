/*
 * Drives the authoring side of TextManager against a real temporary folder, checking both its
 * answers and the files it leaves there. The fixture gives each test a fresh folder and a manager
 * pointed at it, then deletes the folder. The tests go from the names a table may have, through
 * setting and removing single values, to writing all tables out and loading them into a second
 * manager, and end with a folder that holds a bad file.
 */
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, which the byte comparisons need. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TextAuthoring : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/ruvadi-text-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_manager.SetAuthoringFolder(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    TextManager m_manager;
};

TEST_F(TextAuthoring, RefusesNamesOutsideTheFolderAndWritesNothing)
{
    for (const char* name : {"../UI", "/tmp/UI", "C:UI", "a\\b", "a/b", "cinematics/a/b", "cinematics/", "", "..",
                             "cinematics/../UI", "."})
    {
        EXPECT_FALSE(TextManager::IsWritableTableName(name)) << name;
        // Overwriting is switched on, so a refusal cannot come from the rule that keeps existing
        // values.
        EXPECT_FALSE(m_manager.SetTextValue(name, "k", "v", std::nullopt, 0, true)) << name;
        EXPECT_FALSE(m_manager.CreateTable(name)) << name;
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
    EXPECT_EQ(m_manager.TableCount(), 0U);
    // A slash is accepted after the cinematics prefix with one plain name behind it; spaces and
    // hyphens are allowed.
    for (const char* name : {"UI", "cinematics/intro-text", "my table"})
    {
        EXPECT_TRUE(TextManager::IsWritableTableName(name)) << name;
    }
}

TEST_F(TextAuthoring, SetCreatesTheTableOnceAndKeepsFullValuesUnlessOverwritten)
{
    // No table exists yet: this call creates it and writes its file at once. The spaces and the
    // line break around the text are trimmed, as the lookup below shows.
    ASSERT_TRUE(m_manager.SetTextValue("UI", "sample.title", "  Text sample \n", "ctx", 1, false));
    EXPECT_TRUE(fs::is_regular_file(m_folder / "UI.json"));
    EXPECT_FALSE(m_manager.CreateTable("UI"));
    std::string value;
    // The lookup key is the table name, a dot and the text key, which may itself contain dots.
    ASSERT_TRUE(m_manager.TryRetrieveValueForKey("UI.sample.title", value));
    EXPECT_EQ(value, "Text sample");
    // Without overwriting, the call still reports success although the stored text stays as it
    // was.
    ASSERT_TRUE(m_manager.SetTextValue("UI", "sample.title", "Other", std::nullopt, 0, false));
    ASSERT_TRUE(m_manager.TryRetrieveValueForKey("UI.sample.title", value));
    EXPECT_EQ(value, "Text sample");
    ASSERT_TRUE(m_manager.SetTextValue("UI", "sample.title", "Other", std::nullopt, 0, true));
    ASSERT_TRUE(m_manager.TryRetrieveValueForKey("UI.sample.title", value));
    EXPECT_EQ(value, "Other");
    EXPECT_TRUE(m_manager.RemoveTextValue("UI", "sample.title"));
    EXPECT_FALSE(m_manager.RemoveTextValue("UI", "sample.title"));
    EXPECT_FALSE(m_manager.RemoveTextValue("None", "sample.title"));
}

TEST_F(TextAuthoring, WritesAndLoadsAFolderByteForByte)
{
    ASSERT_TRUE(m_manager.SetTextValue("UI", "a.b", "Hello {n1}", "greeting", 2, true));
    ASSERT_TRUE(m_manager.SetTextValue("cinematics/intro-text", "d1.o1", "Left", std::nullopt, 0, true));
    const fs::path out = m_folder / "out"; // no trailing separator
    ASSERT_TRUE(m_manager.WriteTextAllTablesToPath(out));
    const std::string ui = ReadFile(out / "UI.json");
    EXPECT_EQ(ui, m_manager.FindTable("UI")->ToJson());
    EXPECT_TRUE(fs::is_regular_file(out / "cinematics" / "intro-text.json"));

    TextManager reader;
    ASSERT_TRUE(reader.LoadTextTablesFromFolder(out));
    EXPECT_EQ(reader.TableCount(), 2U);
    ASSERT_NE(reader.FindTable("cinematics/intro-text"), nullptr);
    // The parts are put together from both names: intro leads to the table cinematics/intro-text,
    // and d1 and o1 to its key d1.o1.
    EXPECT_EQ(reader.GetDialogueOptionTableTextValueKey("intro", "d1", "o1"), "Left");
    ASSERT_TRUE(reader.WriteTextSingleTableToPath(m_folder / "again", "UI"));
    EXPECT_EQ(ReadFile(m_folder / "again" / "UI.json"), ui);
    EXPECT_FALSE(reader.WriteTextSingleTableToPath(m_folder / "again", "Missing"));
}

TEST_F(TextAuthoring, ACorruptFileIsSkippedAndTheOthersLoad)
{
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the load.
        std::ofstream(m_folder / "UI.json") << R"({"ValueTable":[{"Key":"k","Value":"v"}]})";
        std::ofstream(m_folder / "Common.json") << R"({"ValueTable":[{"Key":"k","TextMetaData":{"Gender":"f"}}]})";
        std::ofstream(m_folder / "notes.txt") << "not a table";
    }
    // The empty path makes the manager load from its authoring folder. The result is false because
    // of Common.json, yet the table of UI.json is there afterwards.
    EXPECT_FALSE(m_manager.LoadTextTablesFromFolder({}));
    EXPECT_NE(m_manager.FindTable("UI"), nullptr);
    EXPECT_EQ(m_manager.FindTable("Common"), nullptr);
    EXPECT_EQ(m_manager.TableCount(), 1U);
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
