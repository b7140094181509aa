/*
 * Saves and loads article lists through NewsFileHandler in a scratch folder, then damages the file
 * or the write and checks what is left. A failed load must return an error and log one line whose
 * level and opening words tell a missing file, unreadable bytes and a refused library name apart.
 * Tests that need a damaged file encode a list with NrbfArticleCodec, alter the bytes and write
 * them straight to the handler's path, past Save.
 */
#include "device/marketing/NewsFileHandler.h"

#include "device/marketing/NewsfeedConstants.h"
#include "device/marketing/NrbfArticleCodec.h"
#include "device/marketing/tests/ArticleFixtures.h"
#include "engine/FileStore.h"
#include "engine/tests/ScratchFolder.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Plexo::IO
{
namespace
{

using Corvane::Platform::Debugging::LogLevel;
using Corvane::Platform::Debugging::Testing::Line;
using Plexo::Newsfeed::Channel;
using Plexo::Newsfeed::NewsArticle;
using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;
using Ruvadi::Engine::FileStore;

// The two openings separate the kinds of failure: this one for bytes that can't be decoded, the
// next for a file that is refused for another reason.
constexpr const char* kDeserializeFailure = "Could not deserialize articles from local storage. Error: Articles.dat: ";
constexpr const char* kLoadFailure = "Could not load articles from local storage. Error: ";

// One article with few fields, which keeps the encoding short for the test that loads the file
// once per byte.
std::vector<NewsArticle> SmallList()
{
    NewsArticle article;
    article.ID = "news-1";
    article.Title = "Harbour festival";
    article.Channels = std::vector{Channel::NEWSFEED_MESSAGE_CHANNEL};
    article.KeyValuePairs = Plexo::Newsfeed::StringDictionary{{"url", "https://example.org/n/1"}};
    return {article};
}

class NewsFileHandlerTest : public Corvane::Platform::Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_lines = Record();
    }

    [[nodiscard]] std::vector<Line> PlexoLines(LogLevel level) const
    {
        std::vector<Line> lines;
        for (const auto& line : m_lines->Lines)
            if (line.Channel == "Plexo" && line.Level == level)
                lines.push_back(line);
        return lines;
    }
    void ForgetLines() { m_lines->Lines.clear(); }
    // Puts raw bytes where the handler will look, so that a test can store what Save would never
    // produce.
    void WriteFile(const NewsFileHandler& store, std::string_view bytes)
    {
        ASSERT_TRUE(FileStore::Write(store.FullPath(), bytes).Ok());
    }

    Ruvadi::Engine::Testing::ScratchFolder m_folder{"news-store-"};
    std::shared_ptr<Corvane::Platform::Debugging::Testing::RecordingStream> m_lines;
};

TEST_F(NewsFileHandlerTest, KeepsTheFileInPlexoUnderTheGivenFolder)
{
    const NewsFileHandler store(m_folder.Path().string());
    EXPECT_EQ(store.FullPath(), m_folder.Path() / "plexo" / "Articles.dat");
    // An empty base folder selects the fallback path, which still ends in the same subfolder.
    EXPECT_EQ(NewsfeedConstants::DEFAULT_DATA_PATH(""), NewsfeedConstants::FALLBACK_DATA_PATH());
    EXPECT_EQ(NewsfeedConstants::FALLBACK_DATA_PATH().filename(), "plexo");
}

// A missing file is the normal state of a first run, so it is a warning and a NotFound error, with
// nothing logged as Fatal.
TEST_F(NewsFileHandlerTest, FirstRunWarnsOnceAndHasNoList)
{
    NewsFileHandler store(m_folder.Path().string());
    const auto loaded = store.Load();
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().Code, ErrorCode::NotFound);
    EXPECT_EQ(loaded.Error().Message, "Missing NewsFeed save file.");
    EXPECT_EQ(PlexoLines(LogLevel::Warning),
              (std::vector<Line>{{"Plexo", LogLevel::Warning, "No local articles to load."}}));
    EXPECT_TRUE(PlexoLines(LogLevel::Fatal).empty());
}

TEST_F(NewsFileHandlerTest, ReadsBackWhatItSaved)
{
    NewsFileHandler store(m_folder.Path().string());
    // These lists include a 300-byte title and a text of over 20000 bytes. At seven bits of length
    // per prefix byte they need two and three bytes, so the longer prefix forms are read back as
    // well.
    const auto articles = Testing::VariedArticles();
    ASSERT_TRUE(store.Save(articles));
    const auto loaded = store.Load();
    ASSERT_TRUE(loaded) << loaded.Error().Message;
    EXPECT_EQ(*loaded, articles);
}

TEST_F(NewsFileHandlerTest, TwoSavesLeaveExactlyTheSecondList)
{
    NewsFileHandler store(m_folder.Path().string());
    ASSERT_TRUE(store.Save(Testing::VariedArticles()));
    // Much shorter than the first list, so a save that wrote over the old file without cutting it
    // would leave a tail behind.
    const auto second = SmallList();
    ASSERT_TRUE(store.Save(second));
    const auto loaded = store.Load();
    ASSERT_TRUE(loaded) << loaded.Error().Message;
    EXPECT_EQ(*loaded, second);
    // Comparing bytes catches leftovers that a decoder stopping at the end record might not
    // notice.
    EXPECT_EQ(FileStore::Read(store.FullPath()).Bytes, NrbfArticleCodec::Encode(second));
}

TEST_F(NewsFileHandlerTest, AFileCutAtAnyByteIsOneDeserializeFailure)
{
    NewsFileHandler store(m_folder.Path().string());
    const std::string bytes = NrbfArticleCodec::Encode(SmallList());
    // Starts at 0, an empty file, which counts as damaged and not as a first run. It stops one
    // short of the full size, since the whole file would load.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        WriteFile(store, std::string_view(bytes).substr(0, length));
        // The recorder gathers lines for the whole test; without clearing it, the count of one
        // Fatal line would fail from the second round on.
        ForgetLines();
        const auto loaded = store.Load();
        ASSERT_FALSE(loaded) << "cut at " << length;
        const auto fatal = PlexoLines(LogLevel::Fatal);
        ASSERT_EQ(fatal.size(), 1u) << "cut at " << length;
        EXPECT_TRUE(fatal[0].Message.starts_with(kDeserializeFailure)) << fatal[0].Message;
    }
}

// The flip turns 0x0C into 0x4C. The file keeps its full length, so the failure comes from the
// record kind and not from running out of bytes.
TEST_F(NewsFileHandlerTest, AFlippedRecordKindIsOneDeserializeFailure)
{
    NewsFileHandler store(m_folder.Path().string());
    std::string bytes = NrbfArticleCodec::Encode(SmallList());
    // The byte after the header (17 bytes) starts the library record; 0x0C with a bit flipped is no record kind.
    bytes[17] = static_cast<char>(bytes[17] ^ 0x40);
    WriteFile(store, bytes);
    const auto loaded = store.Load();
    ASSERT_FALSE(loaded);
    const auto fatal = PlexoLines(LogLevel::Fatal);
    ASSERT_EQ(fatal.size(), 1u);
    EXPECT_TRUE(fatal[0].Message.starts_with(kDeserializeFailure)) << fatal[0].Message;
}

TEST_F(NewsFileHandlerTest, AFileNamingAnotherLibraryIsOneLoadFailure)
{
    NewsFileHandler store(m_folder.Path().string());
    std::string bytes = NrbfArticleCodec::Encode(SmallList());
    const std::string ours = "Corvane.Platform.Marketing";
    // Both names are 26 characters long, so the length prefix and everything after it stay valid
    // and the name is the one thing that differs.
    bytes.replace(bytes.find(ours), ours.size(), "Corvane.Platform.Evil12345");
    WriteFile(store, bytes);
    const auto loaded = store.Load();
    ASSERT_FALSE(loaded);
    const auto fatal = PlexoLines(LogLevel::Fatal);
    ASSERT_EQ(fatal.size(), 1u);
    // The bytes still decode, so the failure carries the general load message and not the
    // deserialize one.
    EXPECT_TRUE(fatal[0].Message.starts_with(kLoadFailure)) << fatal[0].Message;
}

// The handler takes its write function as an argument, which lets a test fail a save at a chosen
// point. The rule checked is that a failed save leaves the previous file byte for byte as it was.
TEST_F(NewsFileHandlerTest, AWriteCutBeforeTheRenameLeavesTheOldListWhole)
{
    NewsFileHandler store(m_folder.Path().string());
    const auto first = Testing::VariedArticles();
    ASSERT_TRUE(store.Save(first));
    const std::string before = FileStore::Read(store.FullPath()).Bytes;

    // A writer that gets the temporary file down and then fails, as a full disk or a crash before the rename does.
    NewsFileHandler failing(m_folder.Path().string(),
                            [](const std::filesystem::path& file, std::string_view bytes)
                            {
                                // Half the bytes go to a neighbour of the target under another
                                // name, so the target itself is never opened for writing.
                                const auto temporary = file.parent_path() / (file.filename().string() + ".tmp-cut123");
                                EXPECT_TRUE(FileStore::Write(temporary, bytes.substr(0, bytes.size() / 2)).Ok());
                                return Result<void>::Fail(ErrorCode::Io, "no space left on device");
                            });
    const auto saved = failing.Save(SmallList());
    ASSERT_FALSE(saved);
    // Save must pass on the writer's own error code, so that the caller learns why it failed.
    EXPECT_EQ(saved.Error().Code, ErrorCode::Io);

    EXPECT_EQ(FileStore::Read(store.FullPath()).Bytes, before);
    // The unfinished temporary file still lies in the folder, and loading must not be disturbed by
    // it.
    const auto loaded = store.Load();
    ASSERT_TRUE(loaded) << loaded.Error().Message;
    EXPECT_EQ(*loaded, first);
}

} // namespace
} // namespace Plexo::IO
