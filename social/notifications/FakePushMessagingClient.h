#pragma once
// The push messaging client of this machine: the dependency check answers a set status (0, available, by default),
// the token is made from the data folder (one per installation, the same on every start), and tests or the app's
// road push a new token or a message. Every answer and event is posted to the main thread, as the platform library
// continues there. Main thread.
//
//     FakePushMessagingClient client(post, "/data/folder");
//     client.GetTokenAsync([](const std::string& token) { ... });   // runs on a later main-thread task

#include "social/notifications/IPushMessagingClient.h"
#include "social/notifications/PushPlatformSettings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Social::Notifications
{

class FakePushMessagingClient final : public IPushMessagingClient
{
public:
    FakePushMessagingClient(MainThreadPost post, std::string_view dataFolder,
                            DependencyStatus status = DependencyStatus::Available);

    // The token this installation gets: "fake-push-" and 16 hexadecimal digits of the folder's hash.
    [[nodiscard]] static std::string TokenFor(std::string_view dataFolder);

    void CheckAndFixDependenciesAsync(StatusHandler onStatus) override;
    [[nodiscard]] PushApp DefaultInstance() const override { return PushApp{.Name = "[DEFAULT]"}; }
    void SetTokenRegistrationOnInitEnabled(bool enabled) override { m_autoRegistration = enabled; }
    void GetTokenAsync(TokenHandler onToken) override;
    HandlerId OnTokenReceived(TokenHandler handler) override;
    HandlerId OnMessageReceived(MessageHandler handler) override;
    void RemoveHandler(HandlerId id) override;

    // What a device would do on its own: a new token (it replaces the one GetTokenAsync answers) or a pushed message.
    void RefreshToken(std::string token);
    void Push(PushMessage message);

    void SetDependencyStatus(DependencyStatus status) { m_status = status; }
    [[nodiscard]] bool AutoRegistrationEnabled() const { return m_autoRegistration; }
    [[nodiscard]] const std::string& Token() const { return m_token; }

private:
    MainThreadPost m_post;
    std::string m_token;
    DependencyStatus m_status;
    bool m_autoRegistration = false;
    // Shared with the posted events, so a handler removed before its event runs is not called.
    std::shared_ptr<std::vector<std::pair<HandlerId, TokenHandler>>> m_tokenHandlers;
    std::shared_ptr<std::vector<std::pair<HandlerId, MessageHandler>>> m_messageHandlers;
    HandlerId m_nextHandler = 1;
};

} // namespace Ruvadi::Social::Notifications
