#pragma once
// The newsfeed service as the marketing facade drives it: the device's copy of the newsfeed articles and in-app
// messages, its fetches by platform action 5049 and its mark-read by 5050. Main thread.

#include "device/marketing/DataHandler.h"
#include "device/marketing/NewsArticle.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Plexo::Newsfeed
{

class INewsfeedService
{
public:
    using Articles = std::vector<NewsArticle>;
    using Callback = std::function<void()>;

    virtual ~INewsfeedService() = default;

    // Both channels together, in the order the merges left them.
    [[nodiscard]] virtual const Articles& NewsArticles() const = 0;
    // Takes the store and loads the local copy from it; a store that has nothing leaves the list as it is.
    virtual void Initialize(std::shared_ptr<IO::DataHandler<Articles>> dataHandler, bool useVerboseLogging,
                            Callback newArticlesAvailableCallback) = 0;
    virtual void FetchNewsfeed(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager, std::string_view language,
                               Callback clientCallback) = 0;
    virtual void FetchInAppMessaging(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager, std::string_view language,
                                     Callback clientCallback) = 0;
    // Sends one request only when at least one of the articles is unread.
    virtual void MarkArticlesRead(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager,
                                  std::span<const NewsArticle> articles) = 0;
    virtual void MarkArticleRead(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager,
                                 const NewsArticle& article) = 0;
};

} // namespace Plexo::Newsfeed
