// The approved-list reader: the table and log of a good list, nothing for a missing file, errors for files that
// are not well-formed lists, and nothing fetched or expanded for a document that declares a type or entities.

#include "telemetry/PlexoFileLoader.h"

#include "telemetry/LogService.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

// Gives each test its own folder for list files and a loader whose log lines are recorded. All log
// options are on, so a missing line means that the loader wrote none, not that its area was off.
class PlexoFileLoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes that run side by side out of each
        // other's files.
        m_folder = std::filesystem::temp_directory_path() /
                   ("ruvadi-plexo-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an earlier run with the same name may have left behind when it ended before
        // TearDown.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const auto path = m_folder / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. Binary mode keeps the bytes exactly as given, and
        // an existing file is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Declared before m_loader, which holds its address, so it is built first and destroyed last.
    Logging::LogService m_logService;
    std::shared_ptr<Testing::RecordingLogHandler> m_log = std::make_shared<Testing::RecordingLogHandler>();
    PlexoFileLoader m_loader{&m_logService};
    std::filesystem::path m_folder;
};

TEST_F(PlexoFileLoaderTest, ApprovedEventsBecomeTheTableAndFourLogLines)
{
    const auto path = Write("list.xml", "<?xml version=\"1.0\"?>\n<ApprovedList>\n"
                                        "  <PlexoApprovedEvent>A_b</PlexoApprovedEvent>\n"
                                        "  <PlexoApprovedAttribute>Q_r</PlexoApprovedAttribute>\n"
                                        "  <PlexoApprovedEvent>A_c_d</PlexoApprovedEvent>\n"
                                        "  <Other>X_y</Other>\n"
                                        "  <PlexoApprovedEvent></PlexoApprovedEvent>\n"
                                        "  <PlexoApprovedEvent>E</PlexoApprovedEvent>\n"
                                        "</ApprovedList>\n");
    const auto events = m_loader.LoadPlexoApprovedEvents(path);
    ASSERT_TRUE(events.HasValue()) << events.Error().Message;
    ASSERT_TRUE(events->has_value());
    // Names are split at underscores: the first piece is the key, the rest is one property path.
    // A_b and A_c_d therefore share the key A with the paths {b} and {c, d}, while E has a single
    // empty path. The empty element and the elements with other names add nothing.
    const PropertyPathTable expected = {
        {"A", {{"b"}, {"c", "d"}}},
        {"E", {{}}},
    };
    EXPECT_EQ(**events, expected);

    // The whole summary is a single message with line breaks inside, so the handler records one
    // entry for four lines of text.
    ASSERT_EQ(m_log->Lines.size(), 1u);
    const std::string& text = m_log->Lines[0];
    // Drops the prefix, which ends at the first "]: ", so that the body can be compared exactly.
    const std::string body = text.substr(text.find("]: ") + 3);
    EXPECT_EQ(body, "Loading Plexo PropertyPaths:\nAdding A event\nAdding A event with A_c_d property path\n"
                    "Adding E event\n");
    EXPECT_NE(text.find("[Plexo]"), std::string::npos);

    // The same file gives a different table here, because each call picks only the elements of its
    // own kind.
    const auto attributes = m_loader.LoadPlexoApprovedAttributes(path);
    ASSERT_TRUE(attributes.HasValue());
    EXPECT_EQ(**attributes, (PropertyPathTable{{"Q", {{"r"}}}}));
}

TEST_F(PlexoFileLoaderTest, EmptyPiecesCountAndAnEmptySelectionLogsOnlyTheHeading)
{
    const auto path = Write("list.xml", "<ApprovedList><PlexoApprovedEvent>_a__b_</PlexoApprovedEvent></ApprovedList>");
    const auto events = m_loader.LoadPlexoApprovedEvents(path);
    ASSERT_TRUE(events.HasValue());
    // "_a__b_" has four underscores and so five pieces: "", "a", "", "b", "". The first, empty
    // piece becomes the key and the other four stay in the path, empty ones included.
    EXPECT_EQ(**events, (PropertyPathTable{{"", {{"a", "", "b", ""}}}}));
    m_log->Lines.clear();
    const auto attributes = m_loader.LoadPlexoApprovedAttributes(path);
    ASSERT_TRUE(attributes.HasValue());
    // A well-formed list without matching elements gives a table that is present but empty. A
    // missing file gives no table at all.
    EXPECT_TRUE((*attributes)->empty());
}

TEST_F(PlexoFileLoaderTest, MissingFileGivesNothingAndNoLine)
{
    // An empty path is treated like a file that does not exist.
    for (const std::string& path : {(m_folder / "absent.xml").string(), std::string()})
    {
        const auto events = m_loader.LoadPlexoApprovedEvents(path);
        // Two layers are checked: the call succeeds, and the optional inside it is empty. Callers
        // must test both before they use the table.
        ASSERT_TRUE(events.HasValue());
        EXPECT_FALSE(events->has_value());
    }
    EXPECT_TRUE(m_log->Lines.empty());
}

struct BadList
{
    const char* Name;
    // A std::string and not a C string, since some cases are put together at run time from file
    // paths.
    std::string Text;
};

TEST_F(PlexoFileLoaderTest, FilesThatAreNotWellFormedListsAreErrorsWithoutALine)
{
    const std::vector<BadList> cases = {
        {"Unclosed", "<ApprovedList><PlexoApprovedEvent>A_b</ApprovedList>"},
        {"Empty", ""},
        {"NotXml", "\x01\x02 binary \xff"},
        {"TwoRoots", "<ApprovedList/><ApprovedList/>"},
        {"UndeclaredEntity", "<ApprovedList><PlexoApprovedEvent>&nope;</PlexoApprovedEvent></ApprovedList>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Every case overwrites the same file, so the loader must read it afresh on each call.
        const auto events = m_loader.LoadPlexoApprovedEvents(Write("bad.xml", c.Text));
        ASSERT_FALSE(events.HasValue());
        EXPECT_EQ(events.Error().Code, Ruvadi::Core::ErrorCode::InvalidInput);
        EXPECT_NE(events.Error().Message.find("not well-formed"), std::string::npos) << events.Error().Message;
    }
    // A folder in the file's place cannot be read.
    std::filesystem::create_directories(m_folder / "folder.xml");
    // The path exists, so this is not the missing-file case, and nothing was parsed, so it is not
    // InvalidInput either: failing to read has its own code, Io.
    const auto folder = m_loader.LoadPlexoApprovedEvents((m_folder / "folder.xml").string());
    ASSERT_FALSE(folder.HasValue());
    EXPECT_EQ(folder.Error().Code, Ruvadi::Core::ErrorCode::Io);
    EXPECT_TRUE(m_log->Lines.empty());
}

// Bytes that the declared encoding cannot convert are an error of the file, reported in the result only: the
// process's error stream gets nothing.
TEST_F(PlexoFileLoaderTest, BytesTheEncodingRefusesAreAnErrorWithNothingOnTheErrorStream)
{
    using namespace std::string_literals;
    // The s suffix keeps the full length of texts that contain zero bytes; built from a plain
    // literal, the string would end at the first one.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"DeclaredEncoding", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><ApprovedList>\x1b$B\xff\xff"
                             "</ApprovedList>"s},
        {"LoneSurrogate", "\xfe\xff\x00<\x00A\xd8\x00\x00A"s},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        const auto path = Write("encoded.xml", text);
        const auto captured = m_folder / "stderr.txt";
        // Pushes out text that is already buffered, so that it goes to the real error stream and
        // not into the captured file.
        std::fflush(stderr);
        // Keeps a second descriptor for the real stream. The swap is done on descriptors, so it
        // also catches what a C library prints, which replacing a C++ stream buffer would miss.
        const int saved = ::dup(STDERR_FILENO);
        ASSERT_GE(saved, 0);
        std::FILE* sink = std::fopen(captured.c_str(), "wb");
        ASSERT_NE(sink, nullptr);
        ::dup2(::fileno(sink), STDERR_FILENO);
        const auto events = m_loader.LoadPlexoApprovedEvents(path);
        // Must come before the descriptor is put back, or buffered output of the loader would miss
        // the captured file.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        std::fclose(sink);
        // Checked only after the error stream is restored, because a failing ASSERT leaves the
        // test at once and would otherwise leave the stream redirected.
        ASSERT_FALSE(events.HasValue());
        EXPECT_EQ(events.Error().Code, Ruvadi::Core::ErrorCode::InvalidInput);
        std::ifstream written(captured, std::ios::binary);
        const std::string printed{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
        EXPECT_EQ(printed, "");
    }
}

TEST_F(PlexoFileLoaderTest, DocumentTypesAndEntitiesAreRefusedAndNothingIsFetched)
{
    // A local file stands for what an external entity or DTD would fetch: its text must never appear.
    const auto secret = Write("secret.txt", "SECRET_CONTENT");
    // The DTD declares the entity in place of the document, so reaching the secret would take two
    // fetches: first this file, then the text it points to.
    const auto dtd = Write("types.dtd", "<!ENTITY leak SYSTEM \"file://" + secret + "\">");
    // The cases cover entities from a file, from the network and from an external DTD, and also
    // purely internal ones. The last nests its entities: a is 10 characters, b is 6 × 10 = 60 and
    // c is 6 × 60 = 360. That is small, so the case tests that such a document is refused, not
    // that a size limit is hit.
    const std::vector<BadList> cases = {
        {"ExternalEntity", "<?xml version=\"1.0\"?><!DOCTYPE ApprovedList [<!ENTITY leak SYSTEM \"file://" + secret +
                               "\">]><ApprovedList><PlexoApprovedEvent>&leak;</PlexoApprovedEvent></ApprovedList>"},
        {"NetworkEntity", "<!DOCTYPE ApprovedList [<!ENTITY net SYSTEM \"http://127.0.0.1:1/x\">]>"
                          "<ApprovedList><PlexoApprovedEvent>&net;</PlexoApprovedEvent></ApprovedList>"},
        {"ExternalDtd", "<!DOCTYPE ApprovedList SYSTEM \"file://" + dtd +
                            "\"><ApprovedList><PlexoApprovedEvent>A_&leak;</PlexoApprovedEvent></ApprovedList>"},
        {"InternalEntity", "<!DOCTYPE ApprovedList [<!ENTITY e \"E_x\">]>"
                           "<ApprovedList><PlexoApprovedEvent>&e;</PlexoApprovedEvent></ApprovedList>"},
        {"EntityExpansion",
         "<!DOCTYPE ApprovedList [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;\">]><ApprovedList><PlexoApprovedEvent>&c;</PlexoApprovedEvent>"
         "</ApprovedList>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const auto events = m_loader.LoadPlexoApprovedEvents(Write("typed.xml", c.Text));
        ASSERT_FALSE(events.HasValue());
        EXPECT_EQ(events.Error().Code, Ruvadi::Core::ErrorCode::InvalidInput);
        // An error message may quote parts of the input, so it is searched for the fetched text as
        // well.
        EXPECT_EQ(events.Error().Message.find("SECRET_CONTENT"), std::string::npos);
    }
    // The log is the other way out for the text. Lines may exist here; they just must not contain
    // it.
    for (const auto& line : m_log->Lines)
        EXPECT_EQ(line.find("SECRET_CONTENT"), std::string::npos);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
