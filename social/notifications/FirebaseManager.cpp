/*
 * Gets this device's push token at login and registers it with the game's servers. A login leads
 * through CheckDependencies, OnDependencyStatus and the token's answer to TakeToken, which stores
 * the token and calls RegisterPushToken; that needs a logged-in player and a service, and once it
 * has sent, UpdatePlayerSocialStatus follows. m_registeredPushToken blocks a second registration
 * until a logout, a failure or Dispose clears it. Answers come later, so their callbacks hold a
 * weak pointer to m_alive and do nothing once Dispose or the destructor has ended it. Outcomes go
 * out as EvtPushRegistry.
 */
#include "social/notifications/FirebaseManager.h"

#include "boot/IAuthManager.h"
#include "core/EvtPlayerLogin.h"
#include "core/EvtPlayerLogout.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "login/api/IAuthService.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/PlayerSocialRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/INotificationService.h"
#include "social/client/NotificationService.h"
#include "social/notifications/EvtPushRegistry.h"
#include "state/api/IPlayerManager.h"

#include <utility>

namespace Ruvadi::Social::Notifications
{
namespace
{
namespace Protos = Corvane::Platform::Internal::Protos;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.firebase", Core::LogLevel::Error);
    return s_log;
}

void Publish(EvtPushRegistry::Step step, std::string outcome)
{
    Core::StaticCh<EvtPushRegistry>::Send(EvtPushRegistry{.Kind = step, .Outcome = std::move(outcome)});
}

bool IsLoggedIn()
{
    const auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: no login system, nobody is logged in
    return auth != nullptr && auth->IsLoggedIn();
}

// Called when a token is taken, not when the manager is made, so the plug-in may be set up after
// the manager. A null result is allowed: RegisterPushToken checks for it and reports a failure.
std::shared_ptr<FirebaseManager::NotificationService> ServiceOverPlugin()
{
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: no plug-in, no service
    if (plugin == nullptr)
        return nullptr;
    return std::make_shared<Corvane::Platform::SocialClientApis::NotificationService>(plugin->RpcManager());
}
} // namespace

// An empty factory stands for ServiceOverPlugin, so TakeToken can call m_factory unchecked.
FirebaseManager::FirebaseManager(NotificationServiceFactory factory)
    : m_factory(factory ? std::move(factory) : NotificationServiceFactory(&ServiceOverPlugin))
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
}

FirebaseManager::~FirebaseManager()
{
    *m_alive = false;
    // The client is shared and may outlive the manager, and its token and message handlers capture
    // this without looking at m_alive, so they have to be taken off.
    RemoveClientHandlers();
}

void FirebaseManager::Create()
{
    Core::Singleton<IFirebaseManager>::Set(std::make_shared<FirebaseManager>());
}

std::string FirebaseManager::PushToken() const
{
    return m_gcmToken ? m_gcmToken->RegistrationId : std::string();
}

// Just subscribes to logout and login; nothing is asked of the push client until a login event
// comes.
Core::RepeatCall FirebaseManager::Startup(float /*deltaTime*/)
{
    Log().Trace("Firebase Manager Startup");
    Log().Trace("Auth Manager Authenticated : {0}", IsLoggedIn());
    m_chList.Move(
        Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { OnPlayerLogout(); }));
    m_chList.Move(
        Core::StaticCh<Core::EvtPlayerLogin>::Subscribe([this](const Core::EvtPlayerLogin&) { OnPlayerLogin(); }));
    return Core::RepeatCall::Done;
}

Core::RepeatCall FirebaseManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

// Ends the login and logout events ahead of Dispose, so a logout from here on no longer
// unregisters the token.
void FirebaseManager::BeforeShutdown()
{
    m_chList.Dispose();
}

void FirebaseManager::Dispose()
{
    m_gcmToken.reset();
    m_registeredPushToken = false;
    m_app.reset();
    m_notificationService.reset();
    m_isReadyToUse.store(false, std::memory_order_release);
    m_chList.Dispose();
    RemoveClientHandlers();
    // Answers still on their way find a new liveness flag, not this one.
    *m_alive = false;
    // With a fresh flag the manager can be started again: new requests watch this one, while weak
    // pointers to the old flag expire.
    m_alive = std::make_shared<bool>(true);
}

void FirebaseManager::OnPlayerLogin()
{
    Log().Trace("Calling OnPlayerLogin");
    const auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: no login system, no provider
    const auto* service = auth != nullptr ? auth->GetAuthService() : nullptr;
    // Guest accounts get no push setup. Without a login system or service the provider is unknown
    // and the check goes ahead.
    if (service != nullptr && service->ActiveAuthProviderId() == kGuestProvider)
        return;
    CheckDependencies();
}

void FirebaseManager::CheckDependencies()
{
    Log().Trace("Checking firebase dependencies");
    // Get: none with the push settings' client None: the dependencies count as missing
    auto client = Core::Singleton<IPushMessagingClient>::GetShared();
    if (!client)
    {
        // Takes the same path as a failed check, so the ready flag is cleared and the error logged
        // in one place.
        OnDependencyStatus(DependencyStatus::UnavailableMissing);
        return;
    }
    client->CheckAndFixDependenciesAsync(
        [this, alive = std::weak_ptr<bool>(m_alive)](DependencyStatus status)
        {
            // The manager may be gone when the answer comes, so the flag is tested before any
            // member is touched.
            if (const auto flag = alive.lock(); flag && *flag)
                OnDependencyStatus(status);
        });
}

void FirebaseManager::OnDependencyStatus(DependencyStatus status)
{
    Log().Trace("Firebase dependency status : {0}", ToString(status));
    // Get: none with the push settings' client None; shared, as the token's answer keeps it
    auto client = Core::Singleton<IPushMessagingClient>::GetShared();
    if (status != DependencyStatus::Available || !client)
    {
        Log().Error("Could not resolve all Firebase dependencies: {0}", ToString(status));
        m_isReadyToUse.store(false, std::memory_order_release);
        return;
    }
    m_app = client->DefaultInstance();
    // Set after m_app and with release order: a thread that reads true with acquire order also
    // sees the instance.
    m_isReadyToUse.store(true, std::memory_order_release);
    client->SetTokenRegistrationOnInitEnabled(true);
    Log().Trace("Getting Firebase Token");
    client->GetTokenAsync(
        [this, alive = std::weak_ptr<bool>(m_alive), client](const std::string& token)
        {
            const auto flag = alive.lock();
            if (!flag || !*flag)
                return;
            // An empty token is dropped inside, yet the handlers below are still added, so a later
            // token event can supply one.
            OnToken(token);
            // One subscription per client: a second login's check does not add another.
            if (m_client != client)
            {
                // Takes the handlers off a former client and resets m_client and both ids, so it
                // must come before they are assigned.
                RemoveClientHandlers();
                m_client = client;
                m_tokenHandler = client->OnTokenReceived([this](const std::string& next) { OnTokenReceived(next); });
                m_messageHandler =
                    client->OnMessageReceived([this](const PushMessage& message) { OnMessageReceived(message); });
            }
            Log().Trace("Firebase: FirebaseApp found no dependency issues.");
        });
}

void FirebaseManager::OnToken(const std::string& token)
{
    // The token identifies the device to the push service: its length only.
    Log().Trace("Firebase Token Result : {0}", token.size());
    if (token.empty())
        return;
    Log().Trace("Got Firebase token async: {0}", token.size());
    TakeToken(token);
}

void FirebaseManager::OnTokenReceived(const std::string& token)
{
    Log().Trace("Firebase token received: {0}", token.size());
    if (m_gcmToken && m_gcmToken->RegistrationId == token)
        return;
    TakeToken(token);
}

void FirebaseManager::TakeToken(const std::string& token)
{
    // Service and token are both in place before RegisterPushToken reads them. The token is kept
    // even if nobody is logged in, and PushToken returns it.
    m_notificationService = m_factory();
    Protos::GcmToken gcmToken;
    gcmToken.RegistrationId = token;
    m_gcmToken = std::move(gcmToken);
    RegisterPushToken();
}

void FirebaseManager::RegisterPushToken()
{
    if (m_registeredPushToken)
    {
        Log().Trace("Skipping register push token coz already registered");
        return;
    }
    if (!IsLoggedIn())
    {
        Log().Trace("Skipping register push token coz player isnt logged in");
        return;
    }
    Log().Trace("Registering push token");
    // m_registeredPushToken is still false here, so the next token taken can try again. The social
    // status is not sent either.
    if (!m_notificationService)
    {
        Log().Error("Token registration failed. Ex:{0}", "no plug-in to send through");
        Publish(EvtPushRegistry::Step::TokenRegistered, "FAILED");
        return;
    }
    // Set before the call, so another token answer cannot register again while this one is on its
    // way, and a failure reported during the call itself is not overwritten.
    m_registeredPushToken = true;
    const auto alive = std::weak_ptr<bool>(m_alive);
    m_notificationService->RegisterPushNotificationGcmToken(m_gcmToken)
        .OnSucceeded(
            [alive](const Protos::PushNotificationRegistryOutProto& reply)
            {
                if (const auto flag = alive.lock(); !flag || !*flag)
                    return;
                const auto result = Ruvadi::Protocol::EnumNameOrNumber(reply.Result);
                Log().Trace("Token registration succeeded. Result:{0}", result);
                Log().Trace("Token registration completed");
                Publish(EvtPushRegistry::Step::TokenRegistered, result);
            })
        .OnFailed(
            [this, alive](const Corvane::Platform::Promises::ExceptionPtr& error)
            {
                if (const auto flag = alive.lock(); !flag || !*flag)
                    return;
                // Allows another attempt, which comes when a token is next taken.
                m_registeredPushToken = false;
                Log().Error("Token registration failed. Ex:{0}", error ? error->what() : "unknown");
                Log().Trace("Token registration completed");
                Publish(EvtPushRegistry::Step::TokenRegistered, "FAILED");
            })
        .Dispose();
    // Does not wait for the registration's answer, so the two outcomes may be published in either
    // order.
    UpdatePlayerSocialStatus();
}

// Three ways to fail publish FAILED: no game client, a send refused at once (sent is false), and
// an error that comes back later.
void FirebaseManager::UpdatePlayerSocialStatus()
{
    Log().Trace("Calling UpdatePlayerSocialStatus RPC");
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: without the game client nothing is sent
    if (rpc == nullptr)
    {
        Log().Error("Update social status RPC failed. Ex:{0}", "no game client");
        Publish(EvtPushRegistry::Step::SocialStatus, "FAILED");
        return;
    }
    Ruvadi::Protos::Rpc::UpdatePlayerSocialStatusRequestProto request;
    if (const auto* player = Core::Singleton<State::IPlayerManager>::Get()) // Get: no player manager, no locale
        request.PlayerLocale = player->GetLocale();
    const auto alive = std::weak_ptr<bool>(m_alive);
    const auto sent = rpc->Send<Ruvadi::Protos::Rpc::UpdatePlayerSocialStatusResponseProto>(
        request,
        [alive](const Ruvadi::Protos::Rpc::UpdatePlayerSocialStatusResponseProto& reply)
        {
            if (const auto flag = alive.lock(); !flag || !*flag)
                return;
            const auto status = Ruvadi::Protocol::EnumNameOrNumber(reply.Status);
            Log().Trace("Update social status RPC succeeded. Code:{0}", status);
            Publish(EvtPushRegistry::Step::SocialStatus, status);
        },
        [alive](const Platform::Network::RpcException& error)
        {
            if (const auto flag = alive.lock(); !flag || !*flag)
                return;
            Log().Error("Update social status RPC failed. Ex:{0}", error.what());
            Publish(EvtPushRegistry::Step::SocialStatus, "FAILED");
        });
    if (!sent)
    {
        Log().Error("Update social status RPC failed. Ex:{0}", sent.Error().Message);
        Publish(EvtPushRegistry::Step::SocialStatus, "FAILED");
    }
}

void FirebaseManager::OnMessageReceived(const PushMessage& message)
{
    Log().Trace("Firebase MessageReceived : {0}", message.MessageId);
    const auto blank = [](const std::string& text)
    {
        // True for empty text and for spaces, tabs and line breaks alone, so a title of two spaces
        // is logged as "No title".
        return text.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    // The description decides, not the Error field. Such a message ends here, before its
    // notification is looked at.
    if (!blank(message.ErrorDescription))
    {
        Log().Error("Firebase message received with error {0}:{1}", message.Error, message.ErrorDescription);
        return;
    }
    if (!message.Notification)
    {
        Log().Error("Firebase message received with no Notification. ID:{0}", message.MessageId);
        return;
    }
    Log().Trace("Firebase message received: {0} - {1}",
                blank(message.Notification->Title) ? std::string("No title") : message.Notification->Title,
                blank(message.Notification->Body) ? std::string("No body") : message.Notification->Body);
}

void FirebaseManager::OnPlayerLogout()
{
    Log().Trace("OnPlayerLogout called");
    // Asks for a token and a service, not for a registration that succeeded. The event goes out
    // without waiting for the servers' reply, and m_gcmToken is kept.
    if (m_gcmToken && m_notificationService)
    {
        m_notificationService->UnregisterPushNotificationGcmToken(m_gcmToken).Dispose();
        Publish(EvtPushRegistry::Step::TokenUnregistered, {});
    }
    // The next account of this run registers the device again.
    m_registeredPushToken = false;
}

// May be called repeatedly: without a client it just clears the ids. The handlers are removed
// before m_client is reset, as the ids belong to that client.
void FirebaseManager::RemoveClientHandlers()
{
    if (m_client)
    {
        m_client->RemoveHandler(m_tokenHandler);
        m_client->RemoveHandler(m_messageHandler);
    }
    m_client.reset();
    m_tokenHandler = 0;
    m_messageHandler = 0;
}

} // namespace Ruvadi::Social::Notifications
