#pragma once
// The marketing library for one run: its state (the login state, the RPC manager, the language, the news service
// and its poll, the deep-link listener) and the operations of its static facade on that state. PlexoWrapper's
// operations act on the one in the service locator (Singleton<IPlexoRunState>), which the game newsfeed system
// installs fresh at each start-up; without one they do nothing (and the lists read empty). Main thread only.
//
//     if (auto* run = Singleton<IPlexoRunState>::Get()) // Get: the newsfeed has not started
//         Show(run->ArticlesOf(Channel::NEWSFEED_MESSAGE_CHANNEL).value_or(IPlexoRunState::Articles{}));

#include "device/marketing/Channel.h"
#include "device/marketing/NewsArticle.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{
class IAuthService;
}
namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Plexo::DeepLinking
{
struct DeepLinkEvent;
}
namespace Plexo::Newsfeed
{
class NewsfeedService;
}

namespace Corvane::Platform::Marketing::Notifications
{

class IPlexoRunState
{
public:
    using Articles = std::vector<Plexo::Newsfeed::NewsArticle>;
    using Completion = std::function<void()>;

    virtual ~IPlexoRunState() = default;

    // --- The gate
    // Takes the login and RPC services for the run, starts the deep-link listener, passes the gate (the player may
    // not be a minor) and, once through it, starts the news service with its local store in saveFilePath.
    virtual void Enable(Auth::IAuthService* authService, std::string language, Mirrin::Rpc::IRpcManager* rpcManager,
                        std::function<void(bool)> callback, Completion newArticlesAvailableCallback,
                        std::string saveFilePath) = 0;
    // Off: stops listening to the login, forgets the push token and drops the news service and its poll.
    virtual void Disable() = 0;
    // The login's connection changed: connected passes the gate again, disconnected disables.
    virtual void OnAuthConnectionChanged(bool isConnected) = 0;
    // Passes the gate again (a change of user).
    virtual void LogIn() = 0;
    // Remembers a push registration id while the library is off.
    virtual void KeepNotificationToken(std::string registrationId) = 0;

    // --- News
    // The news service's articles of the channel; empty when there is no news service.
    [[nodiscard]] virtual std::optional<Articles> ArticlesOf(Plexo::Newsfeed::Channel channel) const = 0;
    virtual void FetchNewsfeed(Completion completeCallback) = 0;
    virtual void FetchInAppMessages(Completion completeCallback) = 0;
    virtual void FetchAllNews(Completion completeCallback) = 0;
    // Marks the articles read through the request gate (operation names the request in its warnings); an empty
    // list is the emptyWarning.
    virtual void MarkRead(std::string_view operation, std::span<const Plexo::Newsfeed::NewsArticle> articles,
                          std::string_view emptyWarning) = 0;
    virtual void MarkArticleRead(const Plexo::Newsfeed::NewsArticle& articleToMarkRead) = 0;
    virtual void ChangePollingInterval(int newIntervalInMinutes) = 0;
    [[nodiscard]] virtual std::optional<Plexo::Newsfeed::NewsArticle> FindArticleById(std::string_view id) const = 0;
    virtual void RegisterDeepLinkCallback(std::function<void(const Plexo::DeepLinking::DeepLinkEvent&)> callback) = 0;

    // --- What the run holds
    [[nodiscard]] virtual bool PlexoEnabled() const = 0;
    [[nodiscard]] virtual bool IsAuthServiceAvailable() const = 0;
    [[nodiscard]] virtual bool IsAuthServiceAvailableAndConnected() const = 0;
    [[nodiscard]] virtual bool IsRpcManagerAvailable() const = 0;
    [[nodiscard]] virtual bool IsLanguageSet() const = 0;
    // The login service the library was enabled with says the player is a minor.
    [[nodiscard]] virtual bool IsMinor() const = 0;
    // Enabled, listening to the login or holding a news service: something for a disabling to undo.
    [[nodiscard]] virtual bool NeedsDisabling() const = 0;
    // The news service, or null while the library is off or not connected.
    [[nodiscard]] virtual Plexo::Newsfeed::NewsfeedService* NewsService() const = 0;
};

} // namespace Corvane::Platform::Marketing::Notifications
