#pragma once
// The newsfeed's local store: the article list in "Articles.dat" under <folder>/plexo, one MS-NRBF object graph
// whose root is the list (NrbfArticleCodec). A save writes a temporary file in the same folder, flushes it and
// renames it over the old one, so the file always holds exactly the last list saved, also after a crash or a full
// disk. A load that finds no file, a file that does not decode, or one that is not an article list logs on "Plexo"
// (Warn "No local articles to load.", Fatal "Could not deserialize ...", Fatal "Could not load ...") and fails.
// Main thread.
//
//     NewsFileHandler store(state.FolderPath);
//     if (auto articles = store.Load()) list = std::move(*articles);

#include "device/marketing/DataHandler.h"
#include "device/marketing/NewsArticle.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Plexo::IO
{

class NewsFileHandler final : public DataHandler<std::vector<Plexo::Newsfeed::NewsArticle>>
{
public:
    using Articles = std::vector<Plexo::Newsfeed::NewsArticle>;
    // Replaces a file with bytes, atomically: either the whole new content is there afterwards or the old file is
    // as it was. The default is the engine's FileStore::Write; tests put a failing one in its place.
    using AtomicWriter = std::function<Ruvadi::Core::Result<void>(const std::filesystem::path&, std::string_view)>;

    static constexpr std::string_view kFileName = "Articles.dat";
    static constexpr const char* kMissingFile = "Missing NewsFeed save file.";

    // folderPath: the folder given to the facade at enabling (empty: the fallback documents folder).
    explicit NewsFileHandler(std::string_view folderPath, AtomicWriter writer = {});

    [[nodiscard]] std::string_view FileName() const { return kFileName; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return m_filePath; }
    [[nodiscard]] std::filesystem::path FullPath() const override { return m_filePath / kFileName; }

    [[nodiscard]] Ruvadi::Core::Result<void> Save(const Articles& data) override;
    [[nodiscard]] Ruvadi::Core::Result<Articles> Load() override;

private:
    std::filesystem::path m_filePath;
    AtomicWriter m_writer;
};

} // namespace Plexo::IO
