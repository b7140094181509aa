/*
 * Prepares articles for requests: ToNewsFeedPost copies one into a wire post, ToRepeatedField
 * reduces a list to its IDs, and GetAllUnReadArticles picks those still unread. The post is not
 * given the article's ID.
 */
#include "device/marketing/NewsArticleExtension.h"

#include "device/marketing/ChannelExtension.h"
#include "device/marketing/MetadataExtension.h"

namespace Plexo::Newsfeed
{

Corvane::Platform::Protos::NewsfeedPost NewsArticleExtension::ToNewsFeedPost(const NewsArticle& article)
{
    Corvane::Platform::Protos::NewsfeedPost post;
    post.Title = article.Title;
    // The post has no mark for a missing list, so missing and empty channels both add nothing.
    if (article.Channels)
        for (const Channel channel : *article.Channels)
            post.NewsfeedChannel.push_back(static_cast<ChannelExtension::WireChannel>(channel));
    if (article.TimeMetadata)
    {
        // The times are written in two units: UTC milliseconds in the metadata, and the raw ticks,
        // with no zone conversion, in the two timestamps.
        post.NewsfeedMetadata = MetadataExtension::ToNewsfeedMetadata(*article.TimeMetadata);
        post.CreationTimestamp = article.TimeMetadata->CreatedTime.Ticks;
        post.ExpirationTimestamp = article.TimeMetadata->ExpiredTime.Ticks;
    }
    post.PostContent = article.Content;
    post.PreviewText = article.PreviewText;
    post.PriorityFlag = article.IsPriority;
    post.ReadFlag = article.IsRead;
    post.ThumbnailImageUrl = article.ThumbnailImageUrl;
    if (article.KeyValuePairs)
        for (const auto& [key, value] : *article.KeyValuePairs)
            post.KeyValuePairs.Set(key, value);
    return post;
}

std::vector<std::string> NewsArticleExtension::ToRepeatedField(std::span<const NewsArticle> articles)
{
    std::vector<std::string> ids;
    ids.reserve(articles.size());
    for (const auto& article : articles)
        ids.push_back(article.ID);
    return ids;
}

std::vector<const NewsArticle*> NewsArticleExtension::GetAllUnReadArticles(std::span<const NewsArticle> articles)
{
    // The pointers refer to the caller's own articles, so they hold only while that storage is
    // neither moved nor destroyed.
    std::vector<const NewsArticle*> unread;
    for (const auto& article : articles)
        if (!article.IsRead)
            unread.push_back(&article);
    return unread;
}

} // namespace Plexo::Newsfeed
