/*
 * Forwards static calls to the run's state, which it looks up anew each time and never stores.
 * Without a run, queries answer false or no value and most operations do nothing, so game code can
 * call at any point of the program. The traffic goes both ways: PlexoRunState sends its login,
 * polling and mark-read callbacks through here too, so they reach the state installed at that
 * moment. The profile setters at the end do not touch the run; they only log a notice.
 */
#include "device/marketing/PlexoWrapper.h"

#include "core/Singleton.h"
#include "device/marketing/IPlexoRunState.h"
#include "device/marketing/PlexoLog.h"

#include <utility>

namespace Corvane::Platform::Marketing::Notifications
{
namespace
{
using Plexo::PlexoLog;
using Plexo::Newsfeed::Channel;
using Plexo::Newsfeed::NewsArticle;

// The run's state; absent before the game newsfeed system installs it and after the run.
IPlexoRunState* Run()
{
    return Ruvadi::Core::Singleton<IPlexoRunState>::Get(); // Get: every operation is a no-op without a run
}

// No value covers both a missing run and a run without a news service; an empty list means the
// service is there but has nothing for the channel.
std::optional<PlexoWrapper::Articles> Filter(Channel channel)
{
    const auto* run = Run();
    return run != nullptr ? run->ArticlesOf(channel) : std::nullopt;
}
} // namespace

void PlexoWrapper::EnablePlexo(Auth::IAuthService* authService, std::string language,
                               Mirrin::Rpc::IRpcManager* rpcManager, std::function<void(bool)> callback,
                               Completion newArticlesAvailableCallback, std::string saveFilePath)
{
    auto* run = Run();
    // Neither callback is called in this case, so the log line is the only sign that enabling
    // failed.
    if (run == nullptr)
    {
        PlexoLog::Error("EnablePlexo was called without the run's marketing state; Plexo stays off.");
        return;
    }
    run->Enable(authService, std::move(language), rpcManager, std::move(callback),
                std::move(newArticlesAvailableCallback), std::move(saveFilePath));
}

void PlexoWrapper::OnAuthConnectionChanged(bool isConnected)
{
    if (auto* run = Run())
        run->OnAuthConnectionChanged(isConnected);
}

// The line is logged even with no run or with the library already off. LoginInternal also comes
// here for a minor, so it does not always mark a request by the game.
void PlexoWrapper::DisablePlexo()
{
    PlexoLog::Info("Disabling Plexo.");
    if (auto* run = Run())
        run->Disable();
}

// An id of 12 characters is logged as "(12 characters)", and an empty one as "(0 characters)".
void PlexoWrapper::ChangeUser(std::string_view userId, bool subscribed)
{
    // The id is the player's: its length says whether one came without writing it down.
    PlexoLog::Info("Change user id to: {0}", "(" + std::to_string(userId.size()) + " characters)");
    // The id is not handed on: LogIn repeats the minor check on the auth service the run already
    // holds, and reports to the enabling callback again.
    if (auto* run = Run())
        run->LogIn();
    // Placed after LogIn because the notice it ends in is logged only while Plexo is enabled,
    // which the login step may just have changed.
    SetUserPushNotificationSubscriptionType(subscribed ? PlexoNotificationSubscriptionType::SUBSCRIBED
                                                       : PlexoNotificationSubscriptionType::UNSUBSCRIBED);
}

// The run keeps the id only while the library is off.
void PlexoWrapper::RegisterPlexoPushMessages(std::string registrationId)
{
    if (auto* run = Run())
        run->KeepNotificationToken(std::move(registrationId));
}

std::optional<PlexoWrapper::Articles> PlexoWrapper::NewsFeed()
{
    return Filter(Channel::NEWSFEED_MESSAGE_CHANNEL);
}

std::optional<PlexoWrapper::Articles> PlexoWrapper::InAppMessages()
{
    return Filter(Channel::IN_APP_MESSAGE_CHANNEL);
}

// Without a run completeCallback is dropped uncalled, as it is when the run's gate refuses, so a
// caller must not wait for it without a limit. The other two fetches behave the same.
void PlexoWrapper::FetchNewsfeed(Completion completeCallback)
{
    if (auto* run = Run())
        run->FetchNewsfeed(std::move(completeCallback));
}

void PlexoWrapper::FetchInAppMessages(Completion completeCallback)
{
    if (auto* run = Run())
        run->FetchInAppMessages(std::move(completeCallback));
}

void PlexoWrapper::FetchAllNews(Completion completeCallback)
{
    if (auto* run = Run())
        run->FetchAllNews(std::move(completeCallback));
}

// Common path of the three list operations; the operation name and the warning text only feed the
// log. The span is borrowed, so the caller's articles must live until this returns.
void PlexoWrapper::MarkRead(std::string_view operation, std::span<const NewsArticle> articles,
                            std::string_view emptyWarning)
{
    if (auto* run = Run())
        run->MarkRead(operation, articles, emptyWarning);
}

void PlexoWrapper::MarkAllNewsfeedRead()
{
    // The local vector owns the filtered copies that the span in MarkRead points into. A missing
    // news service becomes an empty list here, but the run's gate refuses before it looks at the
    // list, so the empty warning means that the service is running and has no such articles.
    const auto news = NewsFeed().value_or(Articles{});
    MarkRead("MarkAllNewsfeedRead", news, "MarkAllNewsfeedRead was called with empty list.");
}

void PlexoWrapper::MarkAllInAppMessagesRead()
{
    const auto messages = InAppMessages().value_or(Articles{});
    MarkRead("MarkAllInAppMessagesRead", messages, "MarkAllInAppMessagesRead was called with empty list.");
}

// Besides the game, the news service calls this through the callback PlexoRunState gives it.
void PlexoWrapper::MarkArticlesRead(std::span<const NewsArticle> articlesToMarkRead)
{
    MarkRead("MarkArticlesRead", articlesToMarkRead, "MarkArticlesRead was called with an empty list.");
}

void PlexoWrapper::MarkArticleRead(const NewsArticle& articleToMarkRead)
{
    if (auto* run = Run())
        run->MarkArticleRead(articleToMarkRead);
}

void PlexoWrapper::ChangePollingInterval(int newIntervalInMinutes)
{
    if (auto* run = Run())
        run->ChangePollingInterval(newIntervalInMinutes);
}

std::optional<NewsArticle> PlexoWrapper::FindArticleById(std::string_view articleId)
{
    const auto* run = Run();
    return run != nullptr ? run->FindArticleById(articleId) : std::nullopt;
}

// The run logs the same warning when it refuses, so the early return keeps a refusal from being
// logged twice.
void PlexoWrapper::RegisterDeepLinkCallback(std::function<void(const Plexo::DeepLinking::DeepLinkEvent&)> callback)
{
    if (auto* run = Run())
    {
        run->RegisterDeepLinkCallback(std::move(callback));
        return;
    }
    PlexoLog::Warn("Failed to register deeplink callback.");
}

// False can mean no run as well as a library that is off; the four queries below blur the two in
// the same way.
bool PlexoWrapper::PlexoEnabled()
{
    const auto* run = Run();
    return run != nullptr && run->PlexoEnabled();
}

bool PlexoWrapper::IsAuthServiceAvailable()
{
    const auto* run = Run();
    return run != nullptr && run->IsAuthServiceAvailable();
}

bool PlexoWrapper::IsAuthServiceAvailableAndConnected()
{
    const auto* run = Run();
    return run != nullptr && run->IsAuthServiceAvailableAndConnected();
}

bool PlexoWrapper::IsRpcManagerAvailable()
{
    const auto* run = Run();
    return run != nullptr && run->IsRpcManagerAvailable();
}

bool PlexoWrapper::IsLanguageSet()
{
    const auto* run = Run();
    return run != nullptr && run->IsLanguageSet();
}

// Silent while Plexo is off, so setters called before enabling leave no line in the log.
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
// The parameters stay unnamed here and in the setters below: none of the player's details is read
// or logged, just the fixed notice.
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

// Logs directly and not through Unimplemented, so the line appears even while Plexo is off.
// Nothing is erased, neither the run's state nor its stored articles.
void PlexoWrapper::WipeData()
{
    PlexoLog::Info("Plexo call is unimplemented.");
}

// The result is always empty, which callers have to take as no id; the notice is logged whether or
// not Plexo is on.
std::string PlexoWrapper::GetInstallTrackingId()
{
    PlexoLog::Info("Plexo call is unimplemented.");
    return {};
}

// Does nothing and logs nothing, so frequent calls do not fill the log.
void PlexoWrapper::FlushData() {}

} // namespace Corvane::Platform::Marketing::Notifications
