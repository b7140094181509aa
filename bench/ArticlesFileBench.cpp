// The newsfeed's local store with 1,000 articles of five key-value pairs each: a save (encode, temporary file,
// flush, rename) and a load (read, strict decode) through NewsFileHandler in a fresh temporary folder, and the
// MS-NRBF encoding and decoding alone. The file's size is reported as the counter FileBytes.

#include "device/marketing/NewsFileHandler.h"
#include "device/marketing/NrbfArticleCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Plexo::IO::NewsFileHandler;
using Plexo::IO::NrbfArticleCodec;
using namespace Plexo::Newsfeed;

std::vector<NewsArticle> Articles(int count)
{
    std::vector<NewsArticle> articles(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        auto& article = articles[static_cast<std::size_t>(i)];
        article.ID = "post-" + std::to_string(i);
        article.Title = "Harbour festival " + std::to_string(i);
        article.PreviewText = std::string(120, 'p');
        article.ThumbnailImageUrl = "https://cdn.example.com/news/" + std::to_string(i) + ".png";
        article.Channels =
            std::vector{i % 4 == 0 ? Channel::IN_APP_MESSAGE_CHANNEL : Channel::NEWSFEED_MESSAGE_CHANNEL};
        article.Content = std::string(640, 'c');
        article.IsRead = i % 3 == 0;
        StringDictionary pairs;
        for (int k = 0; k < 5; ++k)
            pairs.Set("key" + std::to_string(k), "value-" + std::to_string(i) + "-" + std::to_string(k));
        article.KeyValuePairs = std::move(pairs);
        article.TimeMetadata =
            TimeMetadata{DateTime{DateTime::kUnixEpochTicks + i * DateTime::kTicksPerDay, DateTimeKind::Utc},
                         DateTime{DateTime::kUnixEpochTicks + (i + 30) * DateTime::kTicksPerDay, DateTimeKind::Utc}};
    }
    return articles;
}

// A folder of its own under the system's temporary folder, removed at the end.
class Folder
{
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "articles-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~Folder()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void SaveArticles(benchmark::State& state)
{
    const auto articles = Articles(static_cast<int>(state.range(0)));
    Folder folder;
    NewsFileHandler store(folder.Path().string());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save(articles).HasValue());
    state.counters["FileBytes"] = static_cast<double>(std::filesystem::file_size(store.FullPath()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveArticles)->Arg(1000)->Unit(benchmark::kMillisecond);

void LoadArticles(benchmark::State& state)
{
    Folder folder;
    NewsFileHandler store(folder.Path().string());
    if (!store.Save(Articles(static_cast<int>(state.range(0)))))
    {
        state.SkipWithError("the articles could not be saved");
        return;
    }
    for (auto _ : state)
    {
        auto loaded = store.Load();
        benchmark::DoNotOptimize(loaded.HasValue());
    }
    state.counters["FileBytes"] = static_cast<double>(std::filesystem::file_size(store.FullPath()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadArticles)->Arg(1000)->Unit(benchmark::kMillisecond);

void EncodeArticles(benchmark::State& state)
{
    const auto articles = Articles(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(NrbfArticleCodec::Encode(articles));
}
BENCHMARK(EncodeArticles)->Arg(1000)->Unit(benchmark::kMillisecond);

void DecodeArticles(benchmark::State& state)
{
    const std::string bytes = NrbfArticleCodec::Encode(Articles(static_cast<int>(state.range(0))));
    for (auto _ : state)
    {
        auto decoded = NrbfArticleCodec::Decode(bytes);
        benchmark::DoNotOptimize(decoded.HasValue());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(DecodeArticles)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
