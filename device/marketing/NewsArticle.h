#pragma once
// The device's record of one newsfeed post or in-app message: what the newsfeed service keeps and stores, what the
// facade filters into its newsfeed and in-app lists, and what the inbox, the news popup and the map show. `ID` is
// the identity of every lookup, merge and mark-read. A missing channel list, attribute dictionary or time metadata
// is kept as missing (empty optional), distinct from an empty one. A plain value; main thread in practice.
//
//     NewsArticle article;
//     article.ID = "post-7";
//     article.Channels = std::vector{Channel::IN_APP_MESSAGE_CHANNEL};
//     if (const std::string* url = article.KeyValuePairs ? article.KeyValuePairs->Find("url") : nullptr) ...

#include "device/marketing/Channel.h"
#include "device/marketing/StringDictionary.h"
#include "device/marketing/TimeMetadata.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Plexo::Newsfeed
{

class NewsArticle
{
public:
    NewsArticle() = default;
    // An article holding these attributes, the rest empty.
    explicit NewsArticle(std::optional<StringDictionary> keyValuePairs) : KeyValuePairs(std::move(keyValuePairs)) {}

    // A deep copy (the record holds values only, so a copy is one).
    [[nodiscard]] static NewsArticle Clone(const NewsArticle& article) { return article; }

    [[nodiscard]] bool HasChannel(Channel channel) const
    {
        return Channels && std::find(Channels->begin(), Channels->end(), channel) != Channels->end();
    }

    // Every field equal: strings exactly, channels in order, attributes whatever their order, times by ticks.
    friend bool operator==(const NewsArticle&, const NewsArticle&) = default;

    std::string ID;
    std::string Title;
    std::string PreviewText;
    std::string ThumbnailImageUrl;
    std::optional<std::vector<Channel>> Channels;
    std::string Content;
    bool IsPriority = false;
    // Set from the server on first arrival, then owned by the device.
    bool IsRead = false;
    // "url" is the article's web page, which the news popup opens.
    std::optional<StringDictionary> KeyValuePairs;
    std::optional<Plexo::Newsfeed::TimeMetadata> TimeMetadata;
};

} // namespace Plexo::Newsfeed
