#include "device/marketing/PlexoWrapper.h"

#include "core/Singleton.h"
#include "device/marketing/DeepLinkingService.h"
#include "device/marketing/NewsFileHandler.h"
#include "device/marketing/NewsfeedConstants.h"
#include "device/marketing/PlexoLog.h"
#include "device/marketing/PlexoRunState.h"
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

// The run's state; absent before the game newsfeed system installs it and after the run.
PlexoRunState* State()
{
    return Ruvadi::Core::Singleton<PlexoRunState>::Get(); // Get: every operation is a no-op without a run
}

std::string Bool(bool value)
{
    return value ? "True" : "False";
}

// Neither empty nor white space only.
bool IsSet(const std::string& language)
{
    return std::any_of(language.begin(), language.end(),
                       [](unsigned char c) { return c != ' ' && (c < '\t' || c > '\r'); });
}

std::optional<std::vector<NewsArticle>> Filter(Channel channel)
{
    auto* state = State();
    if (state == nullptr || state->NewsFeedService == nullptr)
        return std::nullopt;
    std::vector<NewsArticle> filtered;
    for (const auto& article : state->NewsFeedService->NewsArticles())
        if (article.HasChannel(channel))
            filtered.push_back(article);
    return filtered;
}
} // namespace

void PlexoWrapper::EnablePlexo(Auth::IAuthService* authService, std::string language,
                               Mirrin::Rpc::IRpcManager* rpcManager, std::function<void(bool)> callback,
                               Completion newArticlesAvailableCallback, std::string saveFilePath)
{
    auto* state = State();
    if (state == nullptr)
    {
        PlexoLog::Error("EnablePlexo was called without the run's marketing state; Plexo stays off.");
        return;
    }
    state->FolderPath = std::move(saveFilePath);
    // A second enabling must not leave the first subscription behind: it would run the login step twice.
    if (state->PlexoAuthService != nullptr && state->AuthListener)
        state->PlexoAuthService->RemoveOnConnected(*state->AuthListener);
    state->AuthListener.reset();
    state->PlexoAuthService = authService;
    if (authService != nullptr)
        state->AuthListener = authService->AddOnConnected([](bool connected) { OnAuthConnectionChanged(connected); });
    state->CompletedCallback = std::move(callback);
    state->Language = std::move(language);
    state->RpcManager = rpcManager;
    InitializeDeepLinkingService(*state);
    LoginInternal(*state);
    if (state->PlexoEnabled)
        InitializeNewsFeedService(*state, std::move(newArticlesAvailableCallback));
}

void PlexoWrapper::InitializeDeepLinkingService(PlexoRunState& state)
{
    try
    {
        auto* runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Get(); // Get: absence is logged below
        if (runtime != nullptr)
        {
            // One listener object at a time: the Android side addresses it by name.
            if (state.DeepLinkingServiceComponent != nullptr && !state.DeepLinkingObjectLife.expired() &&
                !state.DeepLinkingServiceComponent->Owner().IsDestroyed())
                runtime->Destroy(state.DeepLinkingServiceComponent->Owner());
            state.DeepLinkingServiceComponent = nullptr;
            auto& object =
                runtime->CreateObject(Plexo::DeepLinking::DeepLinkingService::kObjectName, &runtime->PersistentScene());
            state.DeepLinkingObjectLife = object.LifeToken();
            state.DeepLinkingServiceComponent = &object.AddComponent<Plexo::DeepLinking::DeepLinkingService>();
            state.DeepLinkingServiceComponent->ShareSubscribers(state.DeepLinkSubscribers);
        }
    }
    catch (const std::exception& e)
    {
        PlexoLog::Error("Exception caused in InitializeDeepLinkingService: {0}", e.what());
    }
    if (state.DeepLinkingServiceComponent == nullptr || state.DeepLinkingObjectLife.expired())
    {
        state.DeepLinkingServiceComponent = nullptr;
        PlexoLog::Error("DeepLinkingService object is null.");
        return;
    }
    try
    {
        state.DeepLinkingServiceComponent->Initialize();
    }
    catch (const std::exception& e)
    {
        PlexoLog::Error("Exception caused Initializing DeepLinkingService. {0}", e.what());
    }
}

void PlexoWrapper::LoginInternal(PlexoRunState& state)
{
    try
    {
        if (state.PlexoAuthService != nullptr && state.PlexoAuthService->IsMinor())
        {
            PlexoLog::Info("Logging in as minor, disabling Plexo");
            DisablePlexo();
            if (auto callback = std::exchange(state.CompletedCallback, {}))
                callback(false);
            return;
        }
        InitializePlexo(state);
    }
    catch (const std::exception& e)
    {
        PlexoLog::Fatal("Exception Occurred in Login Internal. Message: {0}, Stack Trace: {1}", e.what(), "");
    }
}

void PlexoWrapper::InitializePlexo(PlexoRunState& state)
{
    state.PlexoEnabled = true;
    if (state.CompletedCallback)
        state.CompletedCallback(true);
    if (!state.NotificationToken.empty())
        RegisterPlexoPushMessages(state.NotificationToken);
}

void PlexoWrapper::OnAuthConnectionChanged(bool isConnected)
{
    auto* state = State();
    if (state == nullptr)
        return;
    if (isConnected)
        LoginInternal(*state);
    else
        DisablePlexo();
}

void PlexoWrapper::DisablePlexo()
{
    PlexoLog::Info("Disabling Plexo.");
    auto* state = State();
    if (state == nullptr)
        return;
    state->PlexoEnabled = false;
    if (state->PlexoAuthService != nullptr && state->AuthListener)
        state->PlexoAuthService->RemoveOnConnected(*state->AuthListener);
    state->AuthListener.reset();
    state->NotificationToken.clear();
    state->NewsFeedService.reset();
    if (state->NewsFeedPoller != nullptr)
    {
        state->NewsFeedPoller->Disable();
        state->NewsFeedPoller.reset();
    }
}

void PlexoWrapper::ChangeUser(std::string_view userId, bool subscribed)
{
    // The id is the player's: its length says whether one came without writing it down.
    PlexoLog::Info("Change user id to: {0}", "(" + std::to_string(userId.size()) + " characters)");
    if (auto* state = State())
        LoginInternal(*state);
    SetUserPushNotificationSubscriptionType(subscribed ? PlexoNotificationSubscriptionType::SUBSCRIBED
                                                       : PlexoNotificationSubscriptionType::UNSUBSCRIBED);
}

void PlexoWrapper::RegisterPlexoPushMessages(std::string registrationId)
{
    auto* state = State();
    if (state != nullptr && !state->PlexoEnabled)
        state->NotificationToken = std::move(registrationId);
}

void PlexoWrapper::InitializeNewsFeedService(PlexoRunState& state, Completion newNewsAvailableCallback)
{
    if (!CanStartNewsFeedService(state))
    {
        PlexoLog::Warn("Could not initialize Newsfeed service.");
        return;
    }
    try
    {
        if (state.NewsFeedService == nullptr)
            state.NewsFeedService = std::make_unique<Plexo::Newsfeed::NewsfeedService>([](std::vector<NewsArticle> read)
                                                                                       { MarkArticlesRead(read); });
        state.NewsFeedService->Initialize(std::make_shared<Plexo::IO::NewsFileHandler>(state.FolderPath),
                                          state.VerboseLogging, std::move(newNewsAvailableCallback));
        FetchAllNews({});
        auto poller = std::make_unique<Plexo::Utilities::Poller>(
            Plexo::NewsfeedConstants::DEFAULT_FETCH_NEWSFEED_POLLING_INTERVAL, state.Timers, state.Post);
        poller->Enable([](Completion completion) { FetchAllNews(std::move(completion)); });
        state.NewsFeedPoller = std::move(poller);
    }
    catch (const std::exception& e)
    {
        PlexoLog::Fatal("Exception Occurred Initializing Newsfeed Service. Message: {0}, Stack Trace: {1}", e.what(),
                        "");
    }
}

bool PlexoWrapper::CanStartNewsFeedService(const PlexoRunState& state)
{
    const bool auth = state.PlexoAuthService != nullptr;
    if (state.VerboseLogging)
        PlexoLog::Info("RpcManager Available: {0},\n                                AuthService Available: {1}, \n   "
                       "                             AuthService IsConnected: {2}, \n                                "
                       "IsMinor: {3}, \n                                Language: {4}",
                       Bool(state.RpcManager != nullptr), Bool(auth),
                       auth ? Bool(state.PlexoAuthService->IsConnected()) : std::string(),
                       auth ? Bool(state.PlexoAuthService->IsMinor()) : std::string(), state.Language);
    return state.RpcManager != nullptr && auth && state.PlexoAuthService->IsConnected() && IsSet(state.Language);
}

bool PlexoWrapper::CanMakeNewsServiceRequest(PlexoRunState& state, std::string_view operation)
{
    if (state.VerboseLogging)
        PlexoLog::Info("NewsFeed Service Active: {0}, \n                                PlexoEnabled: {1},\n         "
                       "                       Auth Service Available and Connected:{2},\n                           "
                       "     RpcManager Available: {3}",
                       Bool(state.NewsFeedService != nullptr), Bool(state.PlexoEnabled),
                       Bool(state.PlexoAuthService != nullptr && state.PlexoAuthService->IsConnected()),
                       Bool(state.RpcManager != nullptr));
    if (state.NewsFeedService != nullptr && state.PlexoEnabled && CanStartNewsFeedService(state))
        return true;
    // The poller object stays, without a timer: the poll ends until the next enabling.
    if (state.NewsFeedPoller != nullptr && state.NewsFeedPoller->IsActive())
        state.NewsFeedPoller->Disable();
    PlexoLog::Warn("Could not initiate {0} request.", operation);
    return false;
}

bool PlexoWrapper::CanRegisterDeepLinkCallback(const PlexoRunState& state)
{
    const bool auth = state.PlexoAuthService != nullptr;
    if (state.VerboseLogging)
        PlexoLog::Info("AuthService Available: {0}, \n                                AuthService IsConnected: {1}",
                       Bool(auth), auth ? Bool(state.PlexoAuthService->IsConnected()) : std::string());
    return auth && state.PlexoAuthService->IsConnected();
}

std::optional<PlexoWrapper::Articles> PlexoWrapper::NewsFeed()
{
    return Filter(Channel::NEWSFEED_MESSAGE_CHANNEL);
}

std::optional<PlexoWrapper::Articles> PlexoWrapper::InAppMessages()
{
    return Filter(Channel::IN_APP_MESSAGE_CHANNEL);
}

void PlexoWrapper::FetchNewsfeed(Completion completeCallback)
{
    auto* state = State();
    if (state == nullptr || !CanMakeNewsServiceRequest(*state, "FetchNewsfeed"))
        return;
    state->NewsFeedService->FetchNewsfeed(*state->RpcManager, state->Language, std::move(completeCallback));
    if (state->NewsFeedPoller != nullptr)
        state->NewsFeedPoller->Restart();
}

void PlexoWrapper::FetchInAppMessages(Completion completeCallback)
{
    auto* state = State();
    if (state == nullptr || !CanMakeNewsServiceRequest(*state, "FetchInAppMessages"))
        return;
    state->NewsFeedService->FetchInAppMessaging(*state->RpcManager, state->Language, std::move(completeCallback));
    if (state->NewsFeedPoller != nullptr)
        state->NewsFeedPoller->Restart();
}

void PlexoWrapper::FetchAllNews(Completion completeCallback)
{
    auto* state = State();
    if (state == nullptr || !CanMakeNewsServiceRequest(*state, "FetchAllNews"))
        return;
    state->NewsFeedService->FetchAllNews(*state->RpcManager, state->Language, std::move(completeCallback));
    if (state->NewsFeedPoller != nullptr)
        state->NewsFeedPoller->Restart();
}

void PlexoWrapper::MarkRead(std::string_view operation, std::span<const NewsArticle> articles,
                            std::string_view emptyWarning)
{
    auto* state = State();
    if (state == nullptr || !CanMakeNewsServiceRequest(*state, operation))
        return;
    if (articles.empty())
    {
        PlexoLog::Warn(emptyWarning);
        return;
    }
    state->NewsFeedService->MarkArticlesRead(*state->RpcManager, articles);
}

void PlexoWrapper::MarkAllNewsfeedRead()
{
    const auto news = NewsFeed().value_or(Articles{});
    MarkRead("MarkAllNewsfeedRead", news, "MarkAllNewsfeedRead was called with empty list.");
}

void PlexoWrapper::MarkAllInAppMessagesRead()
{
    const auto messages = InAppMessages().value_or(Articles{});
    MarkRead("MarkAllInAppMessagesRead", messages, "MarkAllInAppMessagesRead was called with empty list.");
}

void PlexoWrapper::MarkArticlesRead(std::span<const NewsArticle> articlesToMarkRead)
{
    MarkRead("MarkArticlesRead", articlesToMarkRead, "MarkArticlesRead was called with an empty list.");
}

void PlexoWrapper::MarkArticleRead(const NewsArticle& articleToMarkRead)
{
    auto* state = State();
    if (state == nullptr || !CanMakeNewsServiceRequest(*state, "MarkArticleRead"))
        return;
    if (articleToMarkRead.ID.empty())
    {
        PlexoLog::Warn("MarkArticleRead was called with empty news article.");
        return;
    }
    state->NewsFeedService->MarkArticleRead(*state->RpcManager, articleToMarkRead);
}

void PlexoWrapper::ChangePollingInterval(int newIntervalInMinutes)
{
    auto* state = State();
    if (state != nullptr && state->NewsFeedPoller != nullptr)
        state->NewsFeedPoller->ChangePollingInterval(std::chrono::minutes(newIntervalInMinutes));
}

std::optional<NewsArticle> PlexoWrapper::FindArticleById(std::string_view articleId)
{
    auto* state = State();
    if (state == nullptr || state->NewsFeedService == nullptr)
        return std::nullopt;
    for (const auto& article : state->NewsFeedService->NewsArticles())
        if (article.ID == articleId)
            return article;
    return std::nullopt;
}

void PlexoWrapper::RegisterDeepLinkCallback(std::function<void(const Plexo::DeepLinking::DeepLinkEvent&)> callback)
{
    auto* state = State();
    if (state != nullptr && callback && CanRegisterDeepLinkCallback(*state) &&
        state->DeepLinkingServiceComponent != nullptr && !state->DeepLinkingObjectLife.expired())
    {
        state->DeepLinkingServiceComponent->RegisterDeepLinking(std::move(callback));
        return;
    }
    PlexoLog::Warn("Failed to register deeplink callback.");
}

bool PlexoWrapper::PlexoEnabled()
{
    const auto* state = State();
    return state != nullptr && state->PlexoEnabled;
}

bool PlexoWrapper::IsAuthServiceAvailable()
{
    const auto* state = State();
    return state != nullptr && state->PlexoAuthService != nullptr;
}

bool PlexoWrapper::IsAuthServiceAvailableAndConnected()
{
    return IsAuthServiceAvailable() && State()->PlexoAuthService->IsConnected();
}

bool PlexoWrapper::IsRpcManagerAvailable()
{
    const auto* state = State();
    return state != nullptr && state->RpcManager != nullptr;
}

bool PlexoWrapper::IsLanguageSet()
{
    const auto* state = State();
    return state != nullptr && IsSet(state->Language);
}

void PlexoWrapper::Unimplemented()
{
    if (PlexoEnabled())
        PlexoLog::Info("Plexo call is unimplemented.");
}

// The profile and push operations of the maker's library have no server behind them on this platform.
void PlexoWrapper::SetUserGender(Gender)
{
    Unimplemented();
}
void PlexoWrapper::SetUserDateOfBirth(int, int, int)
{
    Unimplemented();
}
void PlexoWrapper::SetUserCountry(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserHomeCity(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserEmailNotificationSubscriptionType(PlexoNotificationSubscriptionType)
{
    Unimplemented();
}
void PlexoWrapper::SetUserPushNotificationSubscriptionType(PlexoNotificationSubscriptionType)
{
    Unimplemented();
}
void PlexoWrapper::SetUserPhoneNumber(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserAvatarImageURL(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserFirstName(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserLastName(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserEmail(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetCustomUserAttribute(std::string_view, std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetCustomUserAttributeToNow(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetCustomUserAttributeToSecondsFromEpoch(std::string_view, std::int64_t)
{
    Unimplemented();
}
void PlexoWrapper::UnsetCustomUserAttribute(std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::IncrementCustomUserAttribute(std::string_view, int)
{
    Unimplemented();
}
void PlexoWrapper::SetCustomUserAttributeArray(std::string_view, const std::vector<std::string>&, int)
{
    Unimplemented();
}
void PlexoWrapper::AddToCustomUserAttributeArray(std::string_view, std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::RemoveFromCustomUserAttributeArray(std::string_view, std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserFacebookData(std::string_view, std::string_view, std::string_view, std::string_view,
                                       std::string_view, std::string_view, std::optional<Gender>, std::optional<int>,
                                       std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserTwitterData(std::optional<int>, std::string_view, std::string_view, std::string_view,
                                      std::optional<int>, std::optional<int>, std::optional<int>, std::string_view)
{
    Unimplemented();
}
void PlexoWrapper::SetUserLocation(double, double, double, double)
{
    Unimplemented();
}

void PlexoWrapper::WipeData()
{
    PlexoLog::Info("Plexo call is unimplemented.");
}

std::string PlexoWrapper::GetInstallTrackingId()
{
    PlexoLog::Info("Plexo call is unimplemented.");
    return {};
}

void PlexoWrapper::FlushData() {}

} // namespace Corvane::Platform::Marketing::Notifications
