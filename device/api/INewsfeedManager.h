#pragma once
// The game newsfeed system as screens use it: whether the marketing library took the player, the refreshes the
// inbox registers for new articles, the newsfeed's articles, and the first in-app message the player has not read yet,
// which the map shows as a news popup once nothing else is up. Installed under Core::Singleton<INewsfeedManager> by the
// newsfeed system's boot method; main thread only.
//
//     if (auto article = newsfeed->GetUnreadInAppMessage())
//         popups.ShowNewsPopup(article, {}, false);
//     newsfeed->RegisterFetchCallback(m_refresh);        // m_refresh: a FetchCallback the screen keeps

#include "device/marketing/NewsArticle.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Device
{

class INewsfeedManager
{
public:
    // A callback is known by its pointer: registering the same one twice holds it once.
    using FetchCallback = std::shared_ptr<const std::function<void()>>;

    virtual ~INewsfeedManager() = default;

    [[nodiscard]] virtual bool IsPlexoEnabled() const = 0;
    // Called, in the order registered, each time a fetch brought an article id the device did not hold.
    virtual void RegisterFetchCallback(FetchCallback callback) = 0;
    virtual void UnregisterFetchCallback(const FetchCallback& callback) = 0;
    // The first unread in-app message's article; null when every article has been read or none came.
    [[nodiscard]] virtual std::shared_ptr<const Plexo::Newsfeed::NewsArticle> GetUnreadInAppMessage() = 0;
    // The newsfeed's articles as the device holds them (the facade's NewsFeed); nothing when there is no news
    // service. The inbox's news tab reads it on every refresh.
    [[nodiscard]] virtual std::optional<std::vector<Plexo::Newsfeed::NewsArticle>> NewsFeed() const = 0;
};

} // namespace Ruvadi::Device
