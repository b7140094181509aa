#pragma once
// The device's copy of the player's newsfeed articles and in-app messages: fetched by platform action 5049, each
// reply merged into the local list (read flags stay the device's), the list saved to the local store when a fetch
// changed it, read flags the server lacks pushed back, and new article ids reported through a callback. Every
// request is tracked by the RPC id Send returns until its reply has been handled, whatever the reply; a request
// whose Send gives no id (0) is logged and not tracked, since no reply will come. Replies that arrive after the
// service is gone are dropped. Owned by the marketing facade's run state; main thread only (the poll's tick is
// posted there).
//
//     NewsfeedService service([&](std::vector<NewsArticle> read) { PlexoWrapper::MarkArticlesRead(read); });
//     service.Initialize(std::make_shared<IO::NewsFileHandler>(folder), false, [] { RefreshInbox(); });
//     service.FetchAllNews(rpc, "en", {});

#include "device/marketing/INewsfeedService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin::Rpc
{
class IActionResponse;
}

namespace Plexo::Requests
{

// A fetch awaiting its reply: the channels asked for and the caller's completion callback (may be empty).
struct FetchNewsRequest
{
    std::vector<Plexo::Newsfeed::Channel> Channels;
    std::string Language;
    std::function<void()> Callback;
};

// A mark-read awaiting its reply: the ids sent.
struct MarkNewsRequest
{
    std::vector<std::string> PostIds;
    bool UseVerboseLogging = false;
};

} // namespace Plexo::Requests

namespace Plexo::Newsfeed
{

// The list comparison of the merge: equal when both hold the same articles (every field, the read flag included),
// whatever their order.
struct DataReconciler
{
    [[nodiscard]] static bool AreEqual(const std::vector<NewsArticle>& existing, const std::vector<NewsArticle>& fresh);
    [[nodiscard]] static bool AreNotEqual(const std::vector<NewsArticle>& existing,
                                          const std::vector<NewsArticle>& fresh)
    {
        return !AreEqual(existing, fresh);
    }
    // Updates existing from fresh: articles of a known id take every field but ID and IsRead, new ids are appended
    // in fresh's order, ids fresh lacks are removed; surviving articles keep their places. Linear in the sizes.
    static void ReconcileArticles(std::vector<NewsArticle>& existing, const std::vector<NewsArticle>& fresh);
};

class NewsfeedService final : public INewsfeedService
{
public:
    // Hands the server copies of articles read on the device but not on the server to the facade's mark-read,
    // which sends through its gate.
    using ReadFlagPush = std::function<void(std::vector<NewsArticle> articles)>;

    explicit NewsfeedService(ReadFlagPush pushReadFlags);
    ~NewsfeedService() override;
    NewsfeedService(const NewsfeedService&) = delete;
    NewsfeedService& operator=(const NewsfeedService&) = delete;

    [[nodiscard]] const Articles& NewsArticles() const override { return m_newsArticles; }
    void Initialize(std::shared_ptr<IO::DataHandler<Articles>> dataHandler, bool useVerboseLogging,
                    Callback newArticlesAvailableCallback) override;
    void FetchNewsfeed(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager, std::string_view language,
                       Callback clientCallback) override;
    void FetchInAppMessaging(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager, std::string_view language,
                             Callback clientCallback) override;
    void FetchAllNews(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager, std::string_view language,
                      Callback clientCallback);
    void MarkArticlesRead(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager,
                          std::span<const NewsArticle> articles) override;
    void MarkArticleRead(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager, const NewsArticle& article) override;

    // Requests awaiting their reply, by RPC id.
    [[nodiscard]] const std::map<std::int32_t, Requests::FetchNewsRequest>& FetchRequestTracking() const
    {
        return m_fetchRequestTracking;
    }
    [[nodiscard]] const std::map<std::int32_t, Requests::MarkNewsRequest>& MarkRequestTracking() const
    {
        return m_markRequestTracking;
    }

    // Told of each mark-read reply handled: the ids sent and the outcome's name (the RPC status's when the RPC
    // failed, otherwise the reply's result, "SUCCESS" for success). For the app's road; empty: none told.
    using MarkReplyObserver = std::function<void(const std::vector<std::string>& ids, const std::string& outcome)>;
    void SetMarkReplyObserver(MarkReplyObserver observer) { m_markReplyObserver = std::move(observer); }

    // The reply handlers, as the RPC manager's completions call them on the main thread.
    void OnFetchReply(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response);
    void OnMarkReply(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response);

private:
    void Fetch(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpcManager, std::string_view language,
               std::vector<Channel> channels, Callback clientCallback);
    void ManageArticleData(std::vector<NewsArticle> serverData, Requests::FetchNewsRequest* request);

    Articles m_newsArticles;
    std::map<std::int32_t, Requests::FetchNewsRequest> m_fetchRequestTracking;
    std::map<std::int32_t, Requests::MarkNewsRequest> m_markRequestTracking;
    std::shared_ptr<IO::DataHandler<Articles>> m_newsFileHandler;
    bool m_useVerboseLogging = false;
    Callback m_newNewsAvailableCallback;
    ReadFlagPush m_pushReadFlags;
    MarkReplyObserver m_markReplyObserver;
    // The replies' completions hold a weak view of this: a reply that comes after the service is gone is dropped.
    std::shared_ptr<NewsfeedService*> m_life;
};

} // namespace Plexo::Newsfeed
