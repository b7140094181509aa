#pragma once
// Article lists for the marketing library's tests: one of each shape the store and the model must keep apart.

#include "device/marketing/NewsArticle.h"

#include <string>
#include <vector>

namespace Plexo::IO::Testing
{

// Five articles: both channels with pairs and times; an in-app message read, with no channel list; one with an
// empty channel list, an empty dictionary and no times; one with texts needing multi-byte length prefixes and
// non-ASCII text; and one with a local and an unspecified time.
inline std::vector<Plexo::Newsfeed::NewsArticle> VariedArticles()
{
    using namespace Plexo::Newsfeed;
    std::vector<NewsArticle> articles(5);
    articles[0].ID = "news-1";
    articles[0].Title = "Harbour festival";
    articles[0].PreviewText = "Lanterns tonight";
    articles[0].ThumbnailImageUrl = "https://example.org/t.png";
    articles[0].Channels = std::vector{Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL};
    articles[0].Content = "Come along";
    articles[0].IsPriority = true;
    articles[0].KeyValuePairs = StringDictionary{{"url", "https://example.org/n/1"}, {"b", "2"}, {"a", "1"}};
    articles[0].TimeMetadata =
        TimeMetadata{DateTime{DateTime::kUnixEpochTicks, DateTimeKind::Utc},
                     DateTime{DateTime::kUnixEpochTicks + DateTime::kTicksPerDay, DateTimeKind::Utc}};
    articles[1].ID = "inapp-1";
    articles[1].Title = "Welcome";
    articles[1].IsRead = true;
    articles[1].KeyValuePairs = StringDictionary{{"k", "v"}};
    articles[2].ID = "news-2";
    articles[2].Channels = std::vector<Channel>{};
    articles[2].KeyValuePairs = StringDictionary{};
    articles[3].ID = "news-3";
    articles[3].Title = std::string(300, 'x');
    articles[3].Content = "Caf\xC3\xA9 \xE2\x98\x95 " + std::string(20000, 'c');
    articles[3].Channels =
        std::vector{Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::NOT_DEFINED,
                    Channel::IN_APP_MESSAGE_CHANNEL, Channel::NEWSFEED_MESSAGE_CHANNEL};
    articles[4].ID = "news-4";
    articles[4].TimeMetadata =
        TimeMetadata{DateTime{DateTime::kMaxTicks, DateTimeKind::Local}, DateTime{0, DateTimeKind::Unspecified}};
    return articles;
}

} // namespace Plexo::IO::Testing
