#pragma once
// One article of the in-app newsfeed, as the news service hands it over: what the news popup and the inbox show.
// "url" in KeyValuePairs is the article's web page. A plain record; main thread only.

#include <chrono>
#include <map>
#include <string>

namespace Ruvadi::Device
{

class NewsArticle
{
public:
    struct Times
    {
        std::chrono::system_clock::time_point CreatedTime; // UTC
    };

    std::string ID;
    std::string Title;
    std::string PreviewText;
    std::string Content;
    std::string ThumbnailImageUrl;
    Times TimeMetadata;
    std::map<std::string, std::string, std::less<>> KeyValuePairs;
};

} // namespace Ruvadi::Device
