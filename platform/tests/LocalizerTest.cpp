/*
 * Drives the localizer against an in-memory set of files and checks what it returns, what it reads
 * and what it logs. The fixture hands it a read callback that looks paths up in a map and notes
 * each request, so a case can tell a cached table from a fresh read and a refused path from a
 * missing file. A language has to be set before lookups find anything, and a failed change of
 * language leaves the earlier table in use.
 */
#include "platform/native/LocalizerFromStreamingAssets.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Corvane::Platform::Localization
{
namespace
{

class Localizer : public Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_log = Record();
    }

    // The callback captures this and works on the fixture's maps, so a localizer made here must
    // not be used after the fixture is gone. Files may still be added to m_files after the call,
    // as lookup happens at read time.
    LocalizerFromStreamingAssets Make(std::vector<std::string> languages, std::string table = "login")
    {
        return LocalizerFromStreamingAssets(std::move(table), languages, {}, "/assets",
                                            [this](const std::string& path) -> std::optional<std::string>
                                            {
                                                // Noted before the lookup, so requests for files
                                                // that do not exist are recorded too.
                                                m_reads.push_back(path);
                                                const auto found = m_files.find(path);
                                                if (found == m_files.end())
                                                    return std::nullopt;
                                                return found->second;
                                            });
    }
    // Counts the log lines that contain the text; a line that holds it twice still counts once.
    [[nodiscard]] int Count(std::string_view text) const
    {
        int n = 0;
        for (const auto& line : m_log->Lines)
            n += line.Message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // "data" is a flat list of alternating keys and values. The English list has nine elements, so
    // "odd" at the end has no value, and "title" occurs twice to show which entry wins.
    std::map<std::string, std::string> m_files{
        {"/assets/cvx-localization/login/english.json",
         R"({"data":["title","Welcome","greet","Hello {0}","second","Only {1}","title","Welcome back","odd"]})"},
        {"/assets/cvx-localization/login/french.json", R"({"data":["title","Bienvenue"]})"},
        {"/assets/cvx-localization/login/broken.json", R"({"data":[1,2]})"},
    };
    std::vector<std::string> m_reads;
    std::shared_ptr<Debugging::Testing::RecordingStream> m_log;
};

TEST_F(Localizer, UnsupportedLanguageFallsBackToTheFirstAndLoadsItsFile)
{
    auto localizer = Make({"English", "French"});
    EXPECT_TRUE(localizer.SetLanguage("German"));
    EXPECT_EQ(Count("Language german not supported. Falling back to english"), 1);
    EXPECT_EQ(localizer.CurrentLanguage(), "english");
    EXPECT_EQ(m_reads, std::vector<std::string>{"/assets/cvx-localization/login/english.json"});
    // Language names are compared without regard to case, so this is already the current language
    // and the read count stays at one.
    EXPECT_TRUE(localizer.SetLanguage("ENGLISH"));
    EXPECT_EQ(m_reads.size(), 1u) << "the same language reads nothing";
}

TEST_F(Localizer, OddElementIsIgnoredAndLaterDuplicatesWin)
{
    auto localizer = Make({"english"});
    ASSERT_TRUE(localizer.SetLanguage("english"));
    EXPECT_EQ(localizer.Localize("title"), "Welcome back");
    EXPECT_FALSE(localizer.HasKey("odd"));
    EXPECT_TRUE(localizer.HasKey("greet"));
    EXPECT_FALSE(localizer.HasKey(""));
}

TEST_F(Localizer, LookupsOfEmptyAndUnknownKeys)
{
    auto localizer = Make({"english"});
    ASSERT_TRUE(localizer.SetLanguage("english"));
    EXPECT_EQ(localizer.Localize(""), "");
    // An empty key gives an empty text silently, whereas an unknown key is logged and returned as
    // it is.
    EXPECT_TRUE(m_log->Lines.empty());
    EXPECT_EQ(localizer.Localize("missing"), "missing");
    EXPECT_EQ(Count("Unable to find entry for localization key 'missing'"), 1);
}

TEST_F(Localizer, FormatThatDoesNotFitItsArgumentsReturnsTheRawText)
{
    auto localizer = Make({"english"});
    ASSERT_TRUE(localizer.SetLanguage("english"));
    const std::vector<std::string> one{"Ana"};
    EXPECT_EQ(localizer.LocalizeFormat("greet", one), "Hello Ana");
    // One argument fills only {0}. The text asks for {1}, so it comes back unformatted and the
    // failure is logged instead of thrown.
    EXPECT_EQ(localizer.LocalizeFormat("second", one), "Only {1}");
    EXPECT_EQ(Count("Format exception for key <second>:\n"), 1);
}

TEST_F(Localizer, MissingFileKeepsTheNewLanguageOverTheOldTable)
{
    auto localizer = Make({"english", "spanish"});
    ASSERT_TRUE(localizer.SetLanguage("english"));
    EXPECT_FALSE(localizer.SetLanguage("spanish"));
    EXPECT_EQ(Count("Could not find localization file or file is empty!  Expected to find it at "
                    "'/assets/cvx-localization/login/spanish.json'.Has the localization files been built to streaming "
                    "assets folder?"),
              1);
    // The name changes before the file is read and is not rolled back, so "spanish" is current
    // while lookups still use the English table. Setting it again then counts as no change and
    // succeeds.
    EXPECT_EQ(localizer.CurrentLanguage(), "spanish");
    EXPECT_EQ(localizer.Localize("title"), "Welcome back");
    EXPECT_TRUE(localizer.SetLanguage("spanish")) << "no retry of the read";
}

TEST_F(Localizer, BadFileKeepsThePreviousTable)
{
    auto localizer = Make({"english", "broken"});
    ASSERT_TRUE(localizer.SetLanguage("english"));
    // broken.json is valid JSON, but its elements are numbers where strings are expected. The
    // table must be replaced only after the whole file has been accepted.
    EXPECT_FALSE(localizer.SetLanguage("broken"));
    EXPECT_EQ(localizer.Localize("title"), "Welcome back");
}

TEST_F(Localizer, CallsBeforeALanguageAndBadSetUpAreReported)
{
    auto localizer = Make({"english"});
    EXPECT_EQ(localizer.Localize("title"), "title");
    EXPECT_EQ(Count("Attempted to localize text before a language has been set in LocalizerFromStreamingAssets"), 1);
    EXPECT_FALSE(localizer.SetLanguage(""));
    EXPECT_EQ(Count("Tried to set language to an empty string."), 1);
    // With no supported language there is nothing to fall back to, so even a name that has a file
    // is refused.
    auto empty = Make({});
    EXPECT_FALSE(empty.SetLanguage("english"));
    EXPECT_EQ(Count("Supported languages is null or empty."), 1);
    EXPECT_EQ(Count("Please initialize the localizer with a table id and a list with at least one supported "
                    "languages."),
              1);
}

struct PathCase
{
    const char* Name;
    const char* Table;
    const char* Language;
};

class LocalizerPath : public Localizer, public testing::WithParamInterface<PathCase>
{
};

TEST_P(LocalizerPath, PartsThatWouldLeaveTheirFolderAreRefused)
{
    m_files["/assets/secret.json"] = R"({"data":["k","v"]})";
    auto localizer = Make({GetParam().Language}, GetParam().Table);
    EXPECT_FALSE(localizer.SetLanguage(GetParam().Language));
    // The map compares paths literally and resolves no "..", so a failed lookup alone would prove
    // little. Since m_reads also records misses, its being empty shows that the path was turned
    // down before the callback ran.
    EXPECT_TRUE(m_reads.empty()) << "nothing outside the table's folder is read";
}

// The absolute table name contains no "..", so a check for parent folders alone would not catch
// it. The plain ".." contains no separator, so a check for separators alone would miss that one.
INSTANTIATE_TEST_SUITE_P(Escapes, LocalizerPath,
                         testing::Values(PathCase{"ParentTable", "..", "english"},
                                         PathCase{"TableWithSeparator", "../../x", "english"},
                                         PathCase{"LanguageWithSeparator", "login", "../../secret"},
                                         PathCase{"AbsoluteTable", "/etc", "english"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Localization
