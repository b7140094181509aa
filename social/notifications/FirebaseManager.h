#pragma once
// The game's system "firebase_manager": after each login that is not a guest's it checks the push client's
// dependencies, takes the device's push token, registers it with the social notification service and tells the
// game server the player's locale; at logout it unregisters the token, so the next login registers again. Pushed
// messages are only logged. Installed as IFirebaseManager; main thread (IsReadyToUse any thread).

#include "core/ChList.h"
#include "core/ISystem.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "social/notifications/IFirebaseManager.h"
#include "social/notifications/IPushMessagingClient.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::SocialClientApis
{
class INotificationService;
}

namespace Ruvadi::Social::Notifications
{

class FirebaseManager final : public IFirebaseManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "firebase_manager";
    static constexpr const char* kGuestProvider = "guest_login_token";

    using NotificationService = Corvane::Platform::SocialClientApis::INotificationService;
    // Builds the notification service for a new token; empty when there is no plug-in to send through.
    using NotificationServiceFactory = std::function<std::shared_ptr<NotificationService>()>;

    // Without a factory the service is built over the plug-in's RPC manager.
    explicit FirebaseManager(NotificationServiceFactory factory = {});
    ~FirebaseManager() override;
    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    // The boot method: makes the manager, registers the system, installs it as IFirebaseManager.
    static void Create();

    [[nodiscard]] std::string PushToken() const override;
    [[nodiscard]] bool IsReadyToUse() const override { return m_isReadyToUse.load(std::memory_order_acquire); }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // The events' handlers (EvtPlayerLogin, EvtPlayerLogout, the client's two events).
    void OnPlayerLogin();
    void OnPlayerLogout();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);

private:
    void CheckDependencies();
    void OnDependencyStatus(DependencyStatus status);
    void OnToken(const std::string& token);
    void TakeToken(const std::string& token);
    void RegisterPushToken();
    void UpdatePlayerSocialStatus();
    void RemoveClientHandlers();

    NotificationServiceFactory m_factory;
    std::optional<Corvane::Platform::Internal::Protos::GcmToken> m_gcmToken;
    bool m_registeredPushToken = false;
    std::optional<PushApp> m_app;
    std::shared_ptr<NotificationService> m_notificationService;
    std::atomic<bool> m_isReadyToUse{false};
    Core::ChList m_chList;
    std::shared_ptr<IPushMessagingClient> m_client; // the client whose events are subscribed
    IPushMessagingClient::HandlerId m_tokenHandler = 0;
    IPushMessagingClient::HandlerId m_messageHandler = 0;
    // Answers of the client, the registry and the game server check it: none reaches a disposed manager.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Social::Notifications
