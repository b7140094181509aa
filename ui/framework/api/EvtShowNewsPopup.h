#pragma once
// Show a news popup of one newsfeed article; OnOpenFull opens the full article. Sent on its StaticCh by the popup
// manager; main thread only.

#include <functional>
#include <memory>

namespace Plexo::Newsfeed
{
class NewsArticle;
}

namespace Ruvadi::UI::Framework
{

struct EvtShowNewsPopup
{
    std::shared_ptr<const Plexo::Newsfeed::NewsArticle> Article;
    std::function<void(const Plexo::Newsfeed::NewsArticle&)> OnOpenFull;
    bool IsOnLaunch = false;
};

} // namespace Ruvadi::UI::Framework
