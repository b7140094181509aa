#pragma once
// The wire's posts to articles: one article per record, in order, with the record's id. A record whose channel
// number is outside 0 to 2 fails the whole conversion (the reply is then dropped by the newsfeed service), with a
// Warn line naming the post. The post's start, expiry and creation stamps and its preview are not read.
// Stateless; main thread in practice.
//
//     auto articles = NewsFeedPostExtension::ToNewsArticles(reply.PostRecord);
//     if (!articles) { /* the reply is dropped */ }

#include "core/Result.h"
#include "device/marketing/NewsArticle.h"
#include "protocol/device/NewsfeedService.msg.h"

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace Plexo::Newsfeed
{

class NewsFeedPostExtension
{
public:
    using Clock = std::chrono::system_clock;

    [[nodiscard]] static Ruvadi::Core::Result<std::vector<NewsArticle>>
    ToNewsArticles(std::span<const Corvane::Platform::Protos::NewsfeedPostRecord> records,
                   Clock::time_point now = Clock::now());
    [[nodiscard]] static Ruvadi::Core::Result<NewsArticle>
    ToNewsArticle(const Corvane::Platform::Protos::NewsfeedPostRecord& record, Clock::time_point now = Clock::now());
    [[nodiscard]] static Ruvadi::Core::Result<NewsArticle>
    ToNewsArticle(const Corvane::Platform::Protos::NewsfeedPost& post, const std::string& id,
                  Clock::time_point now = Clock::now());
};

} // namespace Plexo::Newsfeed
