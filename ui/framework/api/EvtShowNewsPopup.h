#pragma once
// Show a news popup of one newsfeed article; OnOpenFull opens the full article. Sent on its StaticCh by the popup
// manager; main thread only.

#include <functional>
#include <memory>

namespace Ruvadi::Device
{
class NewsArticle;
}

namespace Ruvadi::UI::Framework
{

struct EvtShowNewsPopup
{
    std::shared_ptr<const Device::NewsArticle> Article;
    std::function<void(const Device::NewsArticle&)> OnOpenFull;
    bool IsOnLaunch = false;
};

} // namespace Ruvadi::UI::Framework
