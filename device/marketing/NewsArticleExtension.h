#pragma once
// Articles back to the wire: the post an article came from (without its id, which travels beside it), the ids of
// a list as the mark-read request carries them, and the unread articles of a list. Stateless; main thread in
// practice.

#include "device/marketing/NewsArticle.h"
#include "protocol/device/NewsfeedService.msg.h"

#include <span>
#include <string>
#include <vector>

namespace Plexo::Newsfeed
{

class NewsArticleExtension
{
public:
    // The creation and expiration stamps carry the times' tick counts (0 without time metadata).
    [[nodiscard]] static Corvane::Platform::Protos::NewsfeedPost ToNewsFeedPost(const NewsArticle& article);
    [[nodiscard]] static std::vector<std::string> ToRepeatedField(std::span<const NewsArticle> articles);
    // The articles whose IsRead is false, in order; the pointers borrow from `articles`.
    [[nodiscard]] static std::vector<const NewsArticle*> GetAllUnReadArticles(std::span<const NewsArticle> articles);
};

} // namespace Plexo::Newsfeed
