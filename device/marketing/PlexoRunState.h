#pragma once
// The marketing library's state for one run: the facade's login state, RPC manager, language, callbacks, gate, news
// service and poll, the newsfeed data folder and the deep-link subscribers that every listener component shares.
// The game newsfeed system installs one in the service locator (Singleton<PlexoRunState>) for the run, and tests make
// their own, so nothing of one run survives into the next. Main thread only: the poll's timer posts its tick there
// through Post.
//
//     auto state = std::make_shared<PlexoRunState>(timers, [&runtime](auto task) { runtime.Post(std::move(task)); });
//     Singleton<PlexoRunState>::Set(state);
//     PlexoWrapper::EnablePlexo(auth, "en", rpc, onAuthorized, onNewArticles, folder);

#include "device/marketing/DeepLinkingService.h"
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

class PlexoRunState
{
public:
    PlexoRunState(Plexo::Utilities::Poller::TimerFactory timers, Plexo::Utilities::Poller::MainThreadPost post)
        : Timers(std::move(timers)), Post(std::move(post)),
          DeepLinkSubscribers(std::make_shared<Plexo::DeepLinking::DeepLinkSubscribers>())
    {
    }
    PlexoRunState(const PlexoRunState&) = delete;
    PlexoRunState& operator=(const PlexoRunState&) = delete;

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
    bool PlexoEnabled = false;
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
};

} // namespace Corvane::Platform::Marketing::Notifications
