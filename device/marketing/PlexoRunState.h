#pragma once
// The marketing library's state for one run: the facade's login state, RPC manager, language, callbacks, gate, news
// service and poll, the newsfeed data folder and the deep-link subscribers that every listener component shares,
// with the facade's operations on them (IPlexoRunState). The game newsfeed system installs one in the service locator
// (Singleton<IPlexoRunState>) for the run, and tests make their own, so nothing of one run survives into the next.
// Main thread only: the poll's timer posts its tick there through Post.
//
//     auto state = std::make_shared<PlexoRunState>(timers, [&runtime](auto task) { runtime.Post(std::move(task)); });
//     Singleton<IPlexoRunState>::Set(state);
//     PlexoWrapper::EnablePlexo(auth, "en", rpc, onAuthorized, onNewArticles, folder);

#include "device/marketing/DeepLinkingService.h"
#include "device/marketing/IPlexoRunState.h"
#include "device/marketing/NewsfeedService.h"
#include "device/marketing/Poller.h"
#include "login/api/IAuthService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Corvane::Platform::Marketing::Notifications
{

class PlexoRunState final : public IPlexoRunState
{
public:
    PlexoRunState(Plexo::Utilities::Poller::TimerFactory timers, Plexo::Utilities::Poller::MainThreadPost post)
        : Timers(std::move(timers)), Post(std::move(post)),
          DeepLinkSubscribers(std::make_shared<Plexo::DeepLinking::DeepLinkSubscribers>())
    {
    }
    PlexoRunState(const PlexoRunState&) = delete;
    PlexoRunState& operator=(const PlexoRunState&) = delete;

    void Enable(Auth::IAuthService* authService, std::string language, Mirrin::Rpc::IRpcManager* rpcManager,
                std::function<void(bool)> callback, Completion newArticlesAvailableCallback,
                std::string saveFilePath) override;
    void Disable() override;
    void OnAuthConnectionChanged(bool isConnected) override;
    void LogIn() override;
    void KeepNotificationToken(std::string registrationId) override;
    [[nodiscard]] std::optional<Articles> ArticlesOf(Plexo::Newsfeed::Channel channel) const override;
    void FetchNewsfeed(Completion completeCallback) override;
    void FetchInAppMessages(Completion completeCallback) override;
    void FetchAllNews(Completion completeCallback) override;
    void MarkRead(std::string_view operation, std::span<const Plexo::Newsfeed::NewsArticle> articles,
                  std::string_view emptyWarning) override;
    void MarkArticleRead(const Plexo::Newsfeed::NewsArticle& articleToMarkRead) override;
    void ChangePollingInterval(int newIntervalInMinutes) override;
    [[nodiscard]] std::optional<Plexo::Newsfeed::NewsArticle> FindArticleById(std::string_view id) const override;
    void RegisterDeepLinkCallback(std::function<void(const Plexo::DeepLinking::DeepLinkEvent&)> callback) override;
    [[nodiscard]] bool PlexoEnabled() const override { return Enabled; }
    [[nodiscard]] bool IsAuthServiceAvailable() const override { return PlexoAuthService != nullptr; }
    [[nodiscard]] bool IsAuthServiceAvailableAndConnected() const override;
    [[nodiscard]] bool IsRpcManagerAvailable() const override { return RpcManager != nullptr; }
    [[nodiscard]] bool IsLanguageSet() const override;
    [[nodiscard]] bool IsMinor() const override;
    [[nodiscard]] bool NeedsDisabling() const override;
    [[nodiscard]] Plexo::Newsfeed::NewsfeedService* NewsService() const override { return NewsFeedService.get(); }

    // How the poll gets its timer and reaches the main thread.
    Plexo::Utilities::Poller::TimerFactory Timers;
    Plexo::Utilities::Poller::MainThreadPost Post;

    // Borrowed for the run from the login system, which outlives the marketing library.
    Auth::IAuthService* PlexoAuthService = nullptr;
    std::optional<Auth::AuthListenerId> AuthListener; // set while OnConnected reaches the facade
    Mirrin::Rpc::IRpcManager* RpcManager = nullptr;   // the plug-in's, borrowed for the run
    std::string Language;
    // Told true at every accepted login step, false once for a minor.
    std::function<void(bool)> CompletedCallback;
    // A push registration id remembered while the library is off.
    std::string NotificationToken;
    bool Enabled = false; // past the gate
    std::unique_ptr<Plexo::Utilities::Poller> NewsFeedPoller;
    std::unique_ptr<Plexo::Newsfeed::NewsfeedService> NewsFeedService;
    // Diagnostic Info lines of the gates and requests; nothing in the game sets it.
    bool VerboseLogging = false;

    // The listener component on the "DeepLinkingService" object, while that object lives.
    Plexo::DeepLinking::DeepLinkingService* DeepLinkingServiceComponent = nullptr;
    std::weak_ptr<const void> DeepLinkingObjectLife;
    // The folder given at enabling; the local store lives in <FolderPath>/plexo.
    std::string FolderPath;
    std::shared_ptr<Plexo::DeepLinking::DeepLinkSubscribers> DeepLinkSubscribers;

private:
    void LoginInternal();
    void InitializePlexo();
    void InitializeDeepLinkingService();
    void InitializeNewsFeedService(Completion newNewsAvailableCallback);
    [[nodiscard]] bool CanStartNewsFeedService() const;
    // True when a news request may go out; otherwise stops the poll's timer and warns, naming the operation.
    [[nodiscard]] bool CanMakeNewsServiceRequest(std::string_view operation);
    [[nodiscard]] bool CanRegisterDeepLinkCallback() const;
};

} // namespace Corvane::Platform::Marketing::Notifications
