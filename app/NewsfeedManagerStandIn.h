#pragma once
// The in-app newsfeed until its client exists: the articles it was given, each handed out once as the unread
// article, in the order given; then none. The app's run gets none (its only article is the popup sample's, which
// opens the news popup itself), so the map's prompts end with StrideLink's. Installed by a boot method under
// INewsfeedManager. Main thread only.

#include "device/api/INewsfeedManager.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ruvadi::App
{

class NewsfeedManagerStandIn final : public Device::INewsfeedManager
{
public:
    // The boot method: installs the stand-in without articles.
    static void Create();

    NewsfeedManagerStandIn() = default;
    explicit NewsfeedManagerStandIn(std::vector<std::shared_ptr<const Device::NewsArticle>> articles);

    // A null article is left out.
    void Add(std::shared_ptr<const Device::NewsArticle> article);

    [[nodiscard]] std::shared_ptr<const Device::NewsArticle> GetUnreadInAppMessage() override;

private:
    std::vector<std::shared_ptr<const Device::NewsArticle>> m_articles;
    std::size_t m_next = 0; // the first article not handed out yet
};

} // namespace Ruvadi::App
