// A newsfeed fetch reply of 100, 1,000 and 5,000 posts of about 1 KB each: parsed, converted to articles, compared
// with a local list of the same size (same ids, every title changed, so the lists differ) and reconciled into it,
// as the newsfeed service does with each reply. The reconcile alone is measured beside it.

#include "device/marketing/NewsFeedPostExtension.h"
#include "device/marketing/NewsfeedService.h"
#include "protocol/device/NewsfeedService.msg.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
namespace Protos = Corvane::Platform::Protos;
using Plexo::Newsfeed::DataReconciler;
using Plexo::Newsfeed::NewsArticle;
using Plexo::Newsfeed::NewsFeedPostExtension;

// About 1 KB per post: the body, a preview, a thumbnail address and five key-value pairs.
std::string ReplyBytes(int posts, const std::string& titlePrefix)
{
    Protos::FetchNewsfeedResponse reply;
    reply.Result = Protos::FetchNewsfeedResponse::Types::Result::SUCCESS;
    for (int i = 0; i < posts; ++i)
    {
        Protos::NewsfeedPostRecord record;
        record.NewsfeedPostId = "post-" + std::to_string(i);
        auto& post = record.NewsfeedPost.Mutable();
        post.Title = titlePrefix + std::to_string(i);
        post.PreviewText = std::string(120, 'p');
        post.PostContent = std::string(640, 'c');
        post.ThumbnailImageUrl = "https://cdn.example.com/news/" + std::to_string(i) + ".png";
        post.NewsfeedChannel.push_back(i % 4 == 0
                                           ? Protos::NewsfeedPost::Types::NewsfeedChannel::IN_APP_MESSAGE_CHANNEL
                                           : Protos::NewsfeedPost::Types::NewsfeedChannel::NEWSFEED_MESSAGE_CHANNEL);
        for (int k = 0; k < 5; ++k)
            post.KeyValuePairs.Set("key" + std::to_string(k), "value-" + std::to_string(i) + "-" + std::to_string(k));
        auto& times = post.NewsfeedMetadata.Mutable();
        times.CreatedTimeMs = 1'790'000'000'000 + i;
        times.ExpiredTimeMs = 1'800'000'000'000 + i;
        record.NewsfeedPost.Mutable().ReadFlag = i % 3 == 0;
        reply.PostRecord.push_back(std::move(record));
    }
    return reply.ToByteArray();
}

std::vector<NewsArticle> Articles(const std::string& bytes)
{
    const auto reply = Protos::FetchNewsfeedResponse::ParseFrom(bytes);
    auto articles = NewsFeedPostExtension::ToNewsArticles(reply->PostRecord);
    return std::move(*articles);
}

void FetchReplyEndToEnd(benchmark::State& state)
{
    const int posts = static_cast<int>(state.range(0));
    const std::string bytes = ReplyBytes(posts, "Title ");
    const std::vector<NewsArticle> local = Articles(ReplyBytes(posts, "Old title "));
    for (auto _ : state)
    {
        auto existing = local;
        const auto reply = Protos::FetchNewsfeedResponse::ParseFrom(bytes);
        auto fresh = NewsFeedPostExtension::ToNewsArticles(reply->PostRecord);
        if (DataReconciler::AreNotEqual(existing, *fresh))
            DataReconciler::ReconcileArticles(existing, *fresh);
        benchmark::DoNotOptimize(existing.data());
    }
    state.SetItemsProcessed(state.iterations() * posts);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(FetchReplyEndToEnd)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void ReconcileOnly(benchmark::State& state)
{
    const int posts = static_cast<int>(state.range(0));
    const std::vector<NewsArticle> fresh = Articles(ReplyBytes(posts, "Title "));
    const std::vector<NewsArticle> local = Articles(ReplyBytes(posts, "Old title "));
    for (auto _ : state)
    {
        auto existing = local;
        DataReconciler::ReconcileArticles(existing, fresh);
        benchmark::DoNotOptimize(existing.data());
    }
    state.SetItemsProcessed(state.iterations() * posts);
}
BENCHMARK(ReconcileOnly)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
