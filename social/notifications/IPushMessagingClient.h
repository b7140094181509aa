#pragma once
// The push messaging client of the platform library, as the push-token system uses it: the dependency check, the
// default application, the automatic registration switch, the token request, and the token-received and
// message-received events. Asynchronous answers and events reach their handlers on the main thread. Installed by
// the app (FakePushMessagingClient on this machine, chosen by PushPlatformSettings); main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Social::Notifications
{

// The dependency check's answer; 0 means every dependency is available.
enum class DependencyStatus : std::int32_t
{
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
[[nodiscard]] std::string_view ToString(DependencyStatus status);

struct PushNotification
{
    std::string Title;
    std::string Body;
};

struct PushMessage
{
    std::string MessageId;
    std::string Error;
    std::string ErrorDescription;
    std::optional<PushNotification> Notification;
};

// The client's application object: what the push check keeps once the dependencies are there.
struct PushApp
{
    std::string Name;
};

class IPushMessagingClient
{
public:
    using StatusHandler = std::function<void(DependencyStatus)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage&)>;
    using HandlerId = std::int32_t;

    virtual ~IPushMessagingClient() = default;

    virtual void CheckAndFixDependenciesAsync(StatusHandler onStatus) = 0;
    [[nodiscard]] virtual PushApp DefaultInstance() const = 0;
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual void GetTokenAsync(TokenHandler onToken) = 0;
    virtual HandlerId OnTokenReceived(TokenHandler handler) = 0;
    virtual HandlerId OnMessageReceived(MessageHandler handler) = 0;
    virtual void RemoveHandler(HandlerId id) = 0;
};

} // namespace Ruvadi::Social::Notifications
