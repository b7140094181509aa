/*
 * Puts the marketing library behind one login gate. Enable stores its inputs, sets up the
 * deep-link listener, runs the gate in LoginInternal and, if that leaves Enabled set, starts the
 * news service and its poll. Later connects and user changes run the gate again but build no news
 * service. Each news request first passes CanMakeNewsServiceRequest, which also guarantees the
 * RpcManager pointer that the requests dereference. Control often leaves through the static facade
 * and comes back to the state in the locator, so this object must be installed there before Enable
 * runs.
 */
#include "device/marketing/PlexoRunState.h"

#include "core/Singleton.h"
#include "core/TypeName.h"
#include "device/marketing/NewsFileHandler.h"
#include "device/marketing/NewsfeedConstants.h"
#include "device/marketing/PlexoLog.h"
#include "device/marketing/PlexoWrapper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "login/api/IAuthService.h"
#include "platform/mirrin/IRpcManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace Corvane::Platform::Marketing::Notifications
{
namespace
{
using Plexo::PlexoLog;
using Plexo::Newsfeed::Channel;
using Plexo::Newsfeed::NewsArticle;

// Log text for a flag. CanStartNewsFeedService and CanRegisterDeepLinkCallback pass empty text
// instead where there is no auth service to ask, so a blank field means something other than
// False.
std::string Bool(bool value)
{
    return value ? "True" : "False";
}

// Neither empty nor white space only.
bool IsSet(const std::string& language)
{
    // Space and the codes 9 to 13 (tab to carriage return) are blank: a space and a tab give
    // false, "en" gives true. An empty string has no character to test and gives false too.
    return std::any_of(language.begin(), language.end(),
                       [](unsigned char c) { return c != ' ' && (c < '\t' || c > '\r'); });
}

// What a caught failure carries for the "Stack Trace" of a Fatal line: C++ exceptions hold no stack, so the line
// names the exception's dynamic type and its message ("std::runtime_error: no disk"). Nothing is captured for lines
// that print no trace.
std::string Trace(const std::exception& failure)
{
    return Ruvadi::Core::TypeNameOf(failure) + ": " + failure.what();
}

// Serves as both message and trace, since catch (...) has no exception object to ask.
constexpr const char* kUnknownFailure = "an exception of unknown type";
} // namespace

// The callbacks that the login, the news service and the poll keep go through the facade, which finds the run's
// state in the locator at each call: one that comes after the run finds none and does nothing.

void PlexoRunState::Enable(Auth::IAuthService* authService, std::string language, Mirrin::Rpc::IRpcManager* rpcManager,
                           std::function<void(bool)> callback, Completion newArticlesAvailableCallback,
                           std::string saveFilePath)
{
    FolderPath = std::move(saveFilePath);
    // A second enabling must not leave the first subscription behind: it would run the login step twice.
    if (PlexoAuthService != nullptr && AuthListener)
        PlexoAuthService->RemoveOnConnected(*AuthListener);
    // Cleared even when the new service is null: an id left from the former service would make
    // NeedsDisabling report a subscription that is gone.
    AuthListener.reset();
    PlexoAuthService = authService;
    if (authService != nullptr)
        AuthListener =
            authService->AddOnConnected([](bool connected) { PlexoWrapper::OnAuthConnectionChanged(connected); });
    CompletedCallback = std::move(callback);
    Language = std::move(language);
    RpcManager = rpcManager;
    InitializeDeepLinkingService();
    // Runs to its end before the next line: for a minor, Disable has already cleared Enabled by
    // then and no news service is started.
    LoginInternal();
    if (Enabled)
        InitializeNewsFeedService(std::move(newArticlesAvailableCallback));
}

// Replaces the listener object and keeps its subscribers, whose list belongs to this state. Enable
// calls this before the login gate, so a listener is set up for a minor as well. Failures are
// logged and do not stop the enabling.
void PlexoRunState::InitializeDeepLinkingService()
{
    try
    {
        auto* runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Get(); // Get: absence is logged below
        if (runtime != nullptr)
        {
            // One listener object at a time: the Android side addresses it by name.
            if (DeepLinkingServiceComponent != nullptr && !DeepLinkingObjectLife.expired() &&
                !DeepLinkingServiceComponent->Owner().IsDestroyed())
                runtime->Destroy(DeepLinkingServiceComponent->Owner());
            // Cleared before the new object is made: if creating it or adding the component
            // throws, the check after the try block finds null and not a pointer into the
            // destroyed object.
            DeepLinkingServiceComponent = nullptr;
            auto& object =
                runtime->CreateObject(Plexo::DeepLinking::DeepLinkingService::kObjectName, &runtime->PersistentScene());
            DeepLinkingObjectLife = object.LifeToken();
            DeepLinkingServiceComponent = &object.AddComponent<Plexo::DeepLinking::DeepLinkingService>();
            DeepLinkingServiceComponent->ShareSubscribers(DeepLinkSubscribers);
        }
    }
    catch (const std::exception& e)
    {
        PlexoLog::Error("Exception caused in InitializeDeepLinkingService: {0}", e.what());
    }
    // The component is a plain pointer that does not notice its object's end, so the life token
    // has to be asked as well before anything is called through it.
    if (DeepLinkingServiceComponent == nullptr || DeepLinkingObjectLife.expired())
    {
        DeepLinkingServiceComponent = nullptr;
        PlexoLog::Error("DeepLinkingService object is null.");
        return;
    }
    // A try block of its own: when Initialize throws, the component stays set and callbacks can
    // still be registered on it.
    try
    {
        DeepLinkingServiceComponent->Initialize();
    }
    catch (const std::exception& e)
    {
        PlexoLog::Error("Exception caused Initializing DeepLinkingService. {0}", e.what());
    }
}

// The gate, run by Enable, by each connect and by LogIn. It also catches what CompletedCallback
// throws, so a failing callback does not reach the login system that raised the event.
void PlexoRunState::LoginInternal()
{
    try
    {
        if (PlexoAuthService != nullptr && PlexoAuthService->IsMinor())
        {
            PlexoLog::Info("Logging in as minor, disabling Plexo");
            // Returns to Disable through the facade, so the subscription, the news service and the
            // poll are gone before the caller is told false.
            PlexoWrapper::DisablePlexo();
            // Taken out of the member before the call: a later login step for the same minor
            // reports nothing, and a callback that calls Enable again does not have its new
            // callback wiped.
            if (auto callback = std::exchange(CompletedCallback, {}))
                callback(false);
            return;
        }
        InitializePlexo();
    }
    catch (const std::exception& e)
    {
        PlexoLog::Fatal("Exception Occurred in Login Internal. Message: {0}, Stack Trace: {1}", e.what(), Trace(e));
    }
    catch (...)
    {
        PlexoLog::Fatal("Exception Occurred in Login Internal. Message: {0}, Stack Trace: {1}", kUnknownFailure,
                        kUnknownFailure);
    }
}

void PlexoRunState::InitializePlexo()
{
    // Set ahead of the callback, so that code called from it already sees the library as enabled.
    // On a first enabling the news service does not exist at that moment, and a fetch made there
    // is refused with a warning.
    Enabled = true;
    if (CompletedCallback)
        CompletedCallback(true);
    if (!NotificationToken.empty())
        PlexoWrapper::RegisterPlexoPushMessages(NotificationToken);
}

// A disconnect drops the subscription along with the rest, so later connects arrive here only
// after another Enable.
void PlexoRunState::OnAuthConnectionChanged(bool isConnected)
{
    if (isConnected)
        LoginInternal();
    else
        PlexoWrapper::DisablePlexo();
}

// Can be called repeatedly, as each step copes with what is already gone. The auth service, RPC
// manager, language, CompletedCallback and deep-link listener are kept, so LogIn can pass the gate
// afterwards; the news service returns only with Enable.
void PlexoRunState::Disable()
{
    Enabled = false;
    if (PlexoAuthService != nullptr && AuthListener)
        PlexoAuthService->RemoveOnConnected(*AuthListener);
    AuthListener.reset();
    NotificationToken.clear();
    NewsFeedService.reset();
    if (NewsFeedPoller != nullptr)
    {
        NewsFeedPoller->Disable();
        NewsFeedPoller.reset();
    }
}

void PlexoRunState::LogIn()
{
    LoginInternal();
}

void PlexoRunState::KeepNotificationToken(std::string registrationId)
{
    // While off, the latest id replaces the one before; while on, the id is ignored. Disable
    // forgets it.
    if (!Enabled)
        NotificationToken = std::move(registrationId);
}

void PlexoRunState::InitializeNewsFeedService(Completion newNewsAvailableCallback)
{
    if (!CanStartNewsFeedService())
    {
        PlexoLog::Warn("Could not initialize Newsfeed service.");
        return;
    }
    try
    {
        // A second enabling reuses the service and initializes it again with the new folder and
        // callback. The articles arrive by value, so the span made from them stays valid during
        // the call whatever the service does with its own list.
        if (NewsFeedService == nullptr)
            NewsFeedService = std::make_unique<Plexo::Newsfeed::NewsfeedService>(
                [](std::vector<NewsArticle> read) { PlexoWrapper::MarkArticlesRead(read); });
        NewsFeedService->Initialize(std::make_shared<Plexo::IO::NewsFileHandler>(FolderPath), VerboseLogging,
                                    std::move(newNewsAvailableCallback));
        // On a first enabling there is no poller yet, so the Restart in FetchAllNews is skipped
        // and this request goes out ahead of the poll.
        PlexoWrapper::FetchAllNews({});
        auto poller = std::make_unique<Plexo::Utilities::Poller>(
            Plexo::NewsfeedConstants::DEFAULT_FETCH_NEWSFEED_POLLING_INTERVAL, Timers, Post);
        poller->Enable([](Completion completion) { PlexoWrapper::FetchAllNews(std::move(completion)); });
        // Stored only once it is enabled: if something above throws, the member keeps what it held
        // before.
        NewsFeedPoller = std::move(poller);
    }
    catch (const std::exception& e)
    {
        PlexoLog::Fatal("Exception Occurred Initializing Newsfeed Service. Message: {0}, Stack Trace: {1}", e.what(),
                        Trace(e));
    }
    catch (...)
    {
        PlexoLog::Fatal("Exception Occurred Initializing Newsfeed Service. Message: {0}, Stack Trace: {1}",
                        kUnknownFailure, kUnknownFailure);
    }
}

// Being a minor is logged here but does not decide the result; LoginInternal is where minors are
// turned away.
bool PlexoRunState::CanStartNewsFeedService() const
{
    const bool auth = PlexoAuthService != nullptr;
    if (VerboseLogging)
        PlexoLog::Info("RpcManager Available: {0},\n                                AuthService Available: {1}, \n   "
                       "                             AuthService IsConnected: {2}, \n                                "
                       "IsMinor: {3}, \n                                Language: {4}",
                       Bool(RpcManager != nullptr), Bool(auth),
                       auth ? Bool(PlexoAuthService->IsConnected()) : std::string(),
                       auth ? Bool(PlexoAuthService->IsMinor()) : std::string(), Language);
    return RpcManager != nullptr && auth && PlexoAuthService->IsConnected() && IsSet(Language);
}

// Asked again at every request, because the connection may have dropped since the last one. A poll
// tick comes through here too, so the first tick after a drop ends the poll.
bool PlexoRunState::CanMakeNewsServiceRequest(std::string_view operation)
{
    if (VerboseLogging)
        PlexoLog::Info("NewsFeed Service Active: {0}, \n                                PlexoEnabled: {1},\n         "
                       "                       Auth Service Available and Connected:{2},\n                           "
                       "     RpcManager Available: {3}",
                       Bool(NewsFeedService != nullptr), Bool(Enabled),
                       Bool(PlexoAuthService != nullptr && PlexoAuthService->IsConnected()),
                       Bool(RpcManager != nullptr));
    if (NewsFeedService != nullptr && Enabled && CanStartNewsFeedService())
        return true;
    // The poller object stays, without a timer: the poll ends until the next enabling.
    if (NewsFeedPoller != nullptr && NewsFeedPoller->IsActive())
        NewsFeedPoller->Disable();
    PlexoLog::Warn("Could not initiate {0} request.", operation);
    return false;
}

// Needs a connected login but not Enabled, a language or an RPC manager: deep links do not depend
// on the news service.
bool PlexoRunState::CanRegisterDeepLinkCallback() const
{
    const bool auth = PlexoAuthService != nullptr;
    if (VerboseLogging)
        PlexoLog::Info("AuthService Available: {0}, \n                                AuthService IsConnected: {1}",
                       Bool(auth), auth ? Bool(PlexoAuthService->IsConnected()) : std::string());
    return auth && PlexoAuthService->IsConnected();
}

// No value means there is no news service; an empty list means the service has no article for this
// channel. The articles are copies, and one with both channels appears in both lists.
std::optional<IPlexoRunState::Articles> PlexoRunState::ArticlesOf(Channel channel) const
{
    if (NewsFeedService == nullptr)
        return std::nullopt;
    Articles filtered;
    for (const auto& article : NewsFeedService->NewsArticles())
        if (article.HasChannel(channel))
            filtered.push_back(article);
    return filtered;
}

// When the gate refuses, completeCallback is dropped without being called; the same holds for the
// two fetches below.
void PlexoRunState::FetchNewsfeed(Completion completeCallback)
{
    if (!CanMakeNewsServiceRequest("FetchNewsfeed"))
        return;
    NewsFeedService->FetchNewsfeed(*RpcManager, Language, std::move(completeCallback));
    if (NewsFeedPoller != nullptr)
        NewsFeedPoller->Restart();
}

void PlexoRunState::FetchInAppMessages(Completion completeCallback)
{
    if (!CanMakeNewsServiceRequest("FetchInAppMessages"))
        return;
    NewsFeedService->FetchInAppMessaging(*RpcManager, Language, std::move(completeCallback));
    if (NewsFeedPoller != nullptr)
        NewsFeedPoller->Restart();
}

void PlexoRunState::FetchAllNews(Completion completeCallback)
{
    if (!CanMakeNewsServiceRequest("FetchAllNews"))
        return;
    NewsFeedService->FetchAllNews(*RpcManager, Language, std::move(completeCallback));
    if (NewsFeedPoller != nullptr)
        NewsFeedPoller->Restart();
}

void PlexoRunState::MarkRead(std::string_view operation, std::span<const NewsArticle> articles,
                             std::string_view emptyWarning)
{
    // The gate comes before the empty check, so with the library off an empty list gives the
    // refusal warning and not emptyWarning.
    if (!CanMakeNewsServiceRequest(operation))
        return;
    if (articles.empty())
    {
        PlexoLog::Warn(emptyWarning);
        return;
    }
    NewsFeedService->MarkArticlesRead(*RpcManager, articles);
}

void PlexoRunState::MarkArticleRead(const NewsArticle& articleToMarkRead)
{
    if (!CanMakeNewsServiceRequest("MarkArticleRead"))
        return;
    if (articleToMarkRead.ID.empty())
    {
        PlexoLog::Warn("MarkArticleRead was called with empty news article.");
        return;
    }
    NewsFeedService->MarkArticleRead(*RpcManager, articleToMarkRead);
}

// Acts on the current poller only. Without one the value is lost, and the poller of the next
// enabling starts from the default interval again.
void PlexoRunState::ChangePollingInterval(int newIntervalInMinutes)
{
    if (NewsFeedPoller != nullptr)
        NewsFeedPoller->ChangePollingInterval(std::chrono::minutes(newIntervalInMinutes));
}

// Compares ids exactly and returns a copy of the first match. No value can mean an unknown id or
// no news service.
std::optional<NewsArticle> PlexoRunState::FindArticleById(std::string_view id) const
{
    if (NewsFeedService == nullptr)
        return std::nullopt;
    for (const auto& article : NewsFeedService->NewsArticles())
        if (article.ID == id)
            return article;
    return std::nullopt;
}

void PlexoRunState::RegisterDeepLinkCallback(std::function<void(const Plexo::DeepLinking::DeepLinkEvent&)> callback)
{
    // One warning covers four cases: an empty callback, no connected login, no listener, or a
    // listener whose object has died.
    if (callback && CanRegisterDeepLinkCallback() && DeepLinkingServiceComponent != nullptr &&
        !DeepLinkingObjectLife.expired())
    {
        DeepLinkingServiceComponent->RegisterDeepLinking(std::move(callback));
        return;
    }
    PlexoLog::Warn("Failed to register deeplink callback.");
}

bool PlexoRunState::IsAuthServiceAvailableAndConnected() const
{
    return PlexoAuthService != nullptr && PlexoAuthService->IsConnected();
}

bool PlexoRunState::IsLanguageSet() const
{
    return IsSet(Language);
}

// False also when there is no auth service to ask.
bool PlexoRunState::IsMinor() const
{
    return PlexoAuthService != nullptr && PlexoAuthService->IsMinor();
}

// The subscription counts by itself, since it can exist while Enabled is still false, for example
// after IsMinor threw. The poll needs no test: it is created only once the news service exists,
// and Disable drops both.
bool PlexoRunState::NeedsDisabling() const
{
    return Enabled || AuthListener || NewsFeedService != nullptr;
}

} // namespace Corvane::Platform::Marketing::Notifications
