#pragma once
// The in-app newsfeed as the map screen reads it: the first article the player has not read yet, which the map shows
// as a news popup once nothing else is up. Installed under Core::Singleton<INewsfeedManager> (by app/ until the
// newsfeed exists); main thread only.
//
//     if (auto article = newsfeed->GetUnreadInAppMessage())
//         popups.ShowNewsPopup(article, {}, false);

#include "device/api/NewsArticle.h"

#include <memory>

namespace Ruvadi::Device
{

class INewsfeedManager
{
public:
    virtual ~INewsfeedManager() = default;

    // The first unread in-app message's article; null when every article has been read or none came.
    [[nodiscard]] virtual std::shared_ptr<const NewsArticle> GetUnreadInAppMessage() = 0;
};

} // namespace Ruvadi::Device
