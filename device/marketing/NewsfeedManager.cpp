#include "device/marketing/NewsfeedManager.h"

#include "boot/IAuthManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "device/marketing/PlexoRunState.h"
#include "device/marketing/PlexoWrapper.h"
#include "device/marketing/PlexoWrapperService.h"
#include "engine/Runtime.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/PoolPeriodicTimer.h"

#include <algorithm>
#include <filesystem>

namespace Ruvadi::Device::Marketing
{
namespace
{
using Corvane::Platform::Marketing::Notifications::IPlexoRunState;
using Corvane::Platform::Marketing::Notifications::PlexoRunState;
using Corvane::Platform::Marketing::Notifications::PlexoWrapper;
namespace Telemetry = Corvane::Platform::Analytics::Telemetry;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.newsfeed_manager", Core::LogLevel::Error);
    return s_log;
}

// The poll's timers run on the plug-in client's pool; a client without one (deterministic runs) drives time by hand,
// so there the poll never falls due.
Plexo::Utilities::Poller::TimerFactory TimersOf(Corvane::Platform::Mirrin::Rpc::IRpcManager* rpc)
{
    Corvane::Platform::Mirrin::Tasks::TimedExecutor executor;
    if (rpc != nullptr)
        if (const auto* queue =
                dynamic_cast<const Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl*>(&rpc->TaskQueue()))
            executor = queue->TimedBackgroundExecutor();
    return [executor](Plexo::Utilities::Poller::TimerCallback callback) -> std::unique_ptr<Telemetry::IPeriodicTimer>
    {
        if (executor)
            return std::make_unique<Telemetry::PoolPeriodicTimer>(executor, std::move(callback));
        auto manual = std::make_unique<Telemetry::ManualPeriodicTimer>();
        manual->SetCallback(std::move(callback));
        return manual;
    };
}
} // namespace

NewsfeedManager::NewsfeedManager()
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "auth_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

// The facade is disabled by Dispose, while the login system it listens to is still there.
NewsfeedManager::~NewsfeedManager() = default;

void NewsfeedManager::Create()
{
    Core::Singleton<Device::INewsfeedManager>::Set(std::make_shared<NewsfeedManager>());
    Core::Singleton<Device::IPlexoWrapper>::Set(
        std::make_shared<Corvane::Platform::Marketing::Notifications::PlexoWrapperService>());
}

void NewsfeedManager::RegisterFetchCallback(FetchCallback callback)
{
    if (callback == nullptr || std::find(m_onSuccessfulFetchCallbacks.begin(), m_onSuccessfulFetchCallbacks.end(),
                                         callback) != m_onSuccessfulFetchCallbacks.end())
        return;
    m_onSuccessfulFetchCallbacks.push_back(std::move(callback));
}

void NewsfeedManager::UnregisterFetchCallback(const FetchCallback& callback)
{
    std::erase(m_onSuccessfulFetchCallbacks, callback);
}

std::shared_ptr<const Plexo::Newsfeed::NewsArticle> NewsfeedManager::GetUnreadInAppMessage()
{
    const auto messages = PlexoWrapper::InAppMessages();
    if (!messages)
        return nullptr;
    const auto unread = std::find_if(messages->begin(), messages->end(),
                                     [](const Plexo::Newsfeed::NewsArticle& article) { return !article.IsRead; });
    return unread == messages->end() ? nullptr : std::make_shared<const Plexo::Newsfeed::NewsArticle>(*unread);
}

std::optional<std::vector<Plexo::Newsfeed::NewsArticle>> NewsfeedManager::NewsFeed() const
{
    return PlexoWrapper::NewsFeed();
}

Core::RepeatCall NewsfeedManager::Startup(float /*deltaTime*/)
{
    Log().Info("Enabling PlexoWrapper");
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    auto* auth = Core::Singleton<Boot::IAuthManager>::Require().GetAuthService();
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: logged by the facade
    auto* rpc = plugin != nullptr ? &plugin->RpcManager() : nullptr;
    // One state per start: a restart of the systems starts the library afresh.
    m_runState = std::make_shared<PlexoRunState>(TimersOf(rpc), [&runtime](std::function<void()> task)
                                                 { runtime.Post(std::move(task)); });
    Core::Singleton<IPlexoRunState>::Set(m_runState);
    const auto folder = std::filesystem::path(runtime.App().PersistentDataPath) / kFolderName;
    PlexoWrapper::EnablePlexo(
        auth, kLanguage, rpc, [this](bool enabled) { OnAuthorization(enabled); }, [this] { OnNewArticles(); },
        folder.string());
    // Replies come on later frames: what the service holds now came from the local store.
    m_loadedArticleCount =
        m_runState->NewsFeedService != nullptr ? m_runState->NewsFeedService->NewsArticles().size() : 0;
    return Core::RepeatCall::Done;
}

Core::RepeatCall NewsfeedManager::Shutdown(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

void NewsfeedManager::BeforeShutdown()
{
    Dispose();
}

void NewsfeedManager::Dispose()
{
    // Once: BeforeShutdown and the system manager's disposal both come here, and a run that never enabled the
    // library has nothing to disable.
    const auto* state = Core::Singleton<IPlexoRunState>::Get(); // Get: none before the first start-up
    if (state != nullptr && state->NeedsDisabling())
        PlexoWrapper::DisablePlexo();
    m_isPlexoEnabled = false;
    m_onSuccessfulFetchCallbacks.clear();
}

void NewsfeedManager::OnAuthorization(bool enabled)
{
    Log().Info("Authorization Successful? {0}", enabled ? "True" : "False");
    m_isPlexoEnabled = enabled;
}

void NewsfeedManager::OnNewArticles()
{
    // A copy: a callback may register or unregister others.
    const auto callbacks = m_onSuccessfulFetchCallbacks;
    for (const auto& callback : callbacks)
        (*callback)();
}

} // namespace Ruvadi::Device::Marketing
