/*
 * Converts wire records into articles: the record overload hands its post and id to the overload
 * that copies the fields. Failure travels up as a Result, so one post that cannot be converted
 * ends the list conversion, and callers get either a full list or an error. No state is kept
 * between calls.
 */
#include "device/marketing/NewsFeedPostExtension.h"

#include "device/marketing/ChannelExtension.h"
#include "device/marketing/MetadataExtension.h"
#include "device/marketing/PlexoLog.h"

namespace Plexo::Newsfeed
{

using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

Result<std::vector<NewsArticle>>
NewsFeedPostExtension::ToNewsArticles(std::span<const Corvane::Platform::Protos::NewsfeedPostRecord> records,
                                      Clock::time_point now)
{
    std::vector<NewsArticle> articles;
    articles.reserve(records.size());
    for (const auto& record : records)
    {
        auto article = ToNewsArticle(record, now);
        if (!article)
            return article.Error();
        articles.push_back(std::move(*article));
    }
    return articles;
}

Result<NewsArticle> NewsFeedPostExtension::ToNewsArticle(const Corvane::Platform::Protos::NewsfeedPostRecord& record,
                                                         Clock::time_point now)
{
    return ToNewsArticle(record.NewsfeedPost.Get(), record.NewsfeedPostId, now);
}

Result<NewsArticle> NewsFeedPostExtension::ToNewsArticle(const Corvane::Platform::Protos::NewsfeedPost& post,
                                                         const std::string& id, Clock::time_point now)
{
    auto channels = ChannelExtension::ToChannels(post.NewsfeedChannel);
    if (!channels)
    {
        // ToChannels fails for the post as a whole, so the values are tried again one by one to
        // log each undefined number: with channels 1 and 7, only 7 gets a Warn line.
        for (const auto value : post.NewsfeedChannel)
            if (!ChannelExtension::ToChannel(value))
                PlexoLog::Warn("post {0} has the channel {1}, which is not defined", id, static_cast<int>(value));
        return Result<NewsArticle>::Fail(ErrorCode::InvalidInput, "post " + id + " has a channel that is not defined");
    }
    NewsArticle article;
    article.ID = id;
    article.Title = post.Title;
    article.PreviewText = post.PreviewText;
    article.ThumbnailImageUrl = post.ThumbnailImageUrl;
    article.Channels = std::move(*channels);
    article.Content = post.PostContent;
    article.IsPriority = post.PriorityFlag;
    article.IsRead = post.ReadFlag;
    // Without metadata on the wire, TimeMetadata keeps its default value.
    if (post.NewsfeedMetadata.HasValue())
        article.TimeMetadata = MetadataExtension::ToMetadata(post.NewsfeedMetadata.Get(), id, now);
    StringDictionary pairs;
    for (const auto& entry : post.KeyValuePairs)
        pairs.Set(entry.Key, entry.Value);
    // Assigned even when the post has no pairs, so a converted article holds an empty dictionary
    // rather than none.
    article.KeyValuePairs = std::move(pairs);
    return article;
}

} // namespace Plexo::Newsfeed
