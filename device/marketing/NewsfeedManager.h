#pragma once
// The game's system "newsfeed_manager" (after "auth_manager" and "mirrin_manager"): at start-up it installs the
// marketing library's run state and enables the facade with the player's auth service, the plug-in's RPC manager,
// the language "en" and the folder "newsfeed" in the persistent data folder; it remembers whether the facade took
// the player, relays the facade's new-articles notice to the screens that registered for it, and answers the map's
// question for an unread in-app message. Before shutdown it disables the facade. Main thread.

#include "core/ISystem.h"
#include "device/api/INewsfeedManager.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Corvane::Platform::Marketing::Notifications
{
class PlexoRunState;
}

namespace Ruvadi::Device::Marketing
{

class NewsfeedManager final : public Device::INewsfeedManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "newsfeed_manager";
    static constexpr const char* kLanguage = "en";
    static constexpr const char* kFolderName = "newsfeed";

    NewsfeedManager();
    ~NewsfeedManager() override;
    NewsfeedManager(const NewsfeedManager&) = delete;
    NewsfeedManager& operator=(const NewsfeedManager&) = delete;

    // The boot method: makes the manager, registers the system, installs it as INewsfeedManager.
    static void Create();

    [[nodiscard]] bool IsPlexoEnabled() const override { return m_isPlexoEnabled; }
    void RegisterFetchCallback(FetchCallback callback) override;
    void UnregisterFetchCallback(const FetchCallback& callback) override;
    [[nodiscard]] std::shared_ptr<const Plexo::Newsfeed::NewsArticle> GetUnreadInAppMessage() override;
    [[nodiscard]] std::optional<std::vector<Plexo::Newsfeed::NewsArticle>> NewsFeed() const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // How many articles the local store gave the news service at the latest start-up (0 without news).
    [[nodiscard]] std::size_t LoadedArticleCount() const { return m_loadedArticleCount; }

    // The authorisation and new-articles callbacks handed to the facade.
    void OnAuthorization(bool enabled);
    void OnNewArticles();

private:
    std::vector<FetchCallback> m_onSuccessfulFetchCallbacks; // each held once, in the order registered
    bool m_isPlexoEnabled = false;
    std::size_t m_loadedArticleCount = 0;
    // The run's marketing state while it is installed by this system.
    std::shared_ptr<Corvane::Platform::Marketing::Notifications::PlexoRunState> m_runState;
};

} // namespace Ruvadi::Device::Marketing
