#pragma once
// The one entry point of the marketing library: its gate (the library works only for a logged-in player who is not
// a minor), the newsfeed service with its local store and hourly poll, the newsfeed and in-app lists, mark-read,
// the deep-link listener, and the user-profile and push operations that exist only as logging stubs. Its
// operations are static and act on the run's state in the service locator (IPlexoRunState); without one they do
// nothing (and the lists read empty). Main thread only.
//
//     PlexoWrapper::EnablePlexo(auth, "en", rpc, [](bool ok) { ... }, [] { RefreshInbox(); }, folder);
//     if (const auto news = PlexoWrapper::NewsFeed()) Show(*news);
//     PlexoWrapper::MarkArticleRead(article);

#include "device/marketing/NewsArticle.h"

#include <cstdint>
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

namespace Corvane::Platform::Marketing::Notifications
{

enum class PlexoNotificationSubscriptionType : std::int32_t
{
    OPTED_IN = 0,
    SUBSCRIBED = 1,
    UNSUBSCRIBED = 2,
};

enum class Gender : std::int32_t
{
    Male = 0,
    Female = 1,
};

class PlexoWrapper
{
public:
    using Articles = std::vector<Plexo::Newsfeed::NewsArticle>;
    using Completion = std::function<void()>;

    PlexoWrapper() = delete;

    // Lifecycle and gate.
    static void EnablePlexo(Auth::IAuthService* authService, std::string language, Mirrin::Rpc::IRpcManager* rpcManager,
                            std::function<void(bool)> callback, Completion newArticlesAvailableCallback,
                            std::string saveFilePath);
    static void DisablePlexo();
    // The id is not stored; the log line gives its length only.
    static void ChangeUser(std::string_view userId, bool subscribed);
    static void RegisterPlexoPushMessages(std::string registrationId);

    // News. Empty when there is no news service.
    [[nodiscard]] static std::optional<Articles> NewsFeed();
    [[nodiscard]] static std::optional<Articles> InAppMessages();
    static void FetchNewsfeed(Completion completeCallback);
    static void FetchInAppMessages(Completion completeCallback);
    // Also the poll's tick.
    static void FetchAllNews(Completion completeCallback);
    static void MarkAllNewsfeedRead();
    static void MarkAllInAppMessagesRead();
    static void MarkArticlesRead(std::span<const Plexo::Newsfeed::NewsArticle> articlesToMarkRead);
    static void MarkArticleRead(const Plexo::Newsfeed::NewsArticle& articleToMarkRead);
    static void ChangePollingInterval(int newIntervalInMinutes);
    [[nodiscard]] static std::optional<Plexo::Newsfeed::NewsArticle> FindArticleById(std::string_view articleId);
    static void RegisterDeepLinkCallback(std::function<void(const Plexo::DeepLinking::DeepLinkEvent&)> callback);

    // Profile and push stubs: each logs Info "Plexo call is unimplemented." while the library is enabled.
    static void SetUserGender(Gender gender);
    static void SetUserDateOfBirth(int year, int month, int day);
    static void SetUserCountry(std::string_view country);
    static void SetUserHomeCity(std::string_view city);
    static void SetUserEmailNotificationSubscriptionType(PlexoNotificationSubscriptionType type);
    static void SetUserPushNotificationSubscriptionType(PlexoNotificationSubscriptionType type);
    static void SetUserPhoneNumber(std::string_view phoneNumber);
    static void SetUserAvatarImageURL(std::string_view imageURL);
    static void SetUserFirstName(std::string_view firstName);
    static void SetUserLastName(std::string_view lastName);
    static void SetUserEmail(std::string_view email);
    static void SetCustomUserAttribute(std::string_view key, std::string_view value);
    static void SetCustomUserAttributeToNow(std::string_view key);
    static void SetCustomUserAttributeToSecondsFromEpoch(std::string_view key, std::int64_t secondsFromEpoch);
    static void UnsetCustomUserAttribute(std::string_view key);
    static void IncrementCustomUserAttribute(std::string_view key, int incrementValue);
    static void SetCustomUserAttributeArray(std::string_view key, const std::vector<std::string>& values, int size);
    static void AddToCustomUserAttributeArray(std::string_view key, std::string_view value);
    static void RemoveFromCustomUserAttributeArray(std::string_view key, std::string_view value);
    static void SetUserFacebookData(std::string_view facebookId, std::string_view firstName, std::string_view lastName,
                                    std::string_view email, std::string_view bio, std::string_view cityName,
                                    std::optional<Gender> gender, std::optional<int> numberOfFriends,
                                    std::string_view birthday);
    static void SetUserTwitterData(std::optional<int> twitterUserId, std::string_view twitterHandle,
                                   std::string_view name, std::string_view description,
                                   std::optional<int> followerCount, std::optional<int> followingCount,
                                   std::optional<int> tweetCount, std::string_view profileImageUrl);
    static void SetUserLocation(double latitude, double longitude, double altitude, double accuracy);
    // These log whether or not the library is enabled; FlushData does nothing.
    static void WipeData();
    [[nodiscard]] static std::string GetInstallTrackingId();
    static void FlushData();

    // Read by the module only.
    [[nodiscard]] static bool PlexoEnabled();
    [[nodiscard]] static bool IsAuthServiceAvailable();
    [[nodiscard]] static bool IsAuthServiceAvailableAndConnected();
    [[nodiscard]] static bool IsRpcManagerAvailable();
    [[nodiscard]] static bool IsLanguageSet();

    // The login listener's entry: connected passes the gate again, disconnected disables.
    static void OnAuthConnectionChanged(bool isConnected);

private:
    static void Unimplemented();
    static void MarkRead(std::string_view operation, std::span<const Plexo::Newsfeed::NewsArticle> articles,
                         std::string_view emptyWarning);
};

} // namespace Corvane::Platform::Marketing::Notifications
