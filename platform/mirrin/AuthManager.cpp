#include "platform/mirrin/AuthManager.h"

#include "platform/mirrin/IAuthSource.h"
#include "platform/mirrin/LogApi.h"

#include <algorithm>
#include <cstring>

namespace Corvane::Platform::Mirrin
{
namespace
{
constexpr const char* kGroup = "Auth";

template <typename... Args> void Info(std::string_view message, const Args&... args)
{
    LogApi::LogTo(kGroup, LogLevelInternal::Info, message, args...);
}
template <typename... Args> void Error(std::string_view message, const Args&... args)
{
    LogApi::LogTo(kGroup, LogLevelInternal::Error, message, args...);
}
} // namespace

std::string AuthManager::MaskedAccountName(std::string_view accountName)
{
    if (accountName.empty())
    {
        return {};
    }
    // The whole first character: a UTF-8 lead byte and its continuation bytes.
    std::size_t first = 1;
    while (first < accountName.size() && (static_cast<unsigned char>(accountName[first]) & 0xC0) == 0x80)
    {
        ++first;
    }
    std::string masked(accountName.substr(0, first));
    masked += "***";
    if (const auto at = accountName.rfind('@'); at != std::string_view::npos && at >= first)
    {
        masked += accountName.substr(at);
    }
    return masked;
}

const char* ToString(AuthEvent event)
{
    switch (event)
    {
    case AuthEvent::Undefined:
        return "Undefined";
    case AuthEvent::Unauthorized:
        return "Unauthorized";
    case AuthEvent::DeviceIncompatible:
        return "DeviceIncompatible";
    case AuthEvent::AuthorizationPending:
        return "AuthorizationPending";
    case AuthEvent::Authorized:
        return "Authorized";
    case AuthEvent::UserNotFound:
        return "UserNotFound";
    case AuthEvent::AccessDenied:
        return "AccessDenied";
    case AuthEvent::AccessSuspended:
        return "AccessSuspended";
    case AuthEvent::SessionStarted:
        return "SessionStarted";
    case AuthEvent::SessionStopped:
        return "SessionStopped";
    }
    return "Unknown";
}

std::string ToString(NativeChannelAuthEvent event)
{
    static constexpr const char* kNames[] = {
        "Undefined",    "AuthTokenRequestFailed", "AuthTokenRequested", "GotAuthToken",      "DeviceIncompatible",
        "UserNotFound", "AccessDenied",           "AccessSuspended",    "SessionTerminated", "SessionFailed"};
    const auto value = static_cast<std::uint32_t>(event);
    return value < std::size(kNames) ? std::string(kNames[value]) : std::to_string(value);
}

AuthManager::AuthManager(Tasks::IAsyncTaskQueue& taskQueue, IAuthBindings& authBindings)
    : m_taskQueue(taskQueue), m_authBindings(authBindings)
{
}

ListenerId AuthManager::AddAuthEvents(AuthEventListener listener)
{
    std::lock_guard lock(m_listenerLock);
    m_authEvents.push_back(Listener{m_nextListener, std::move(listener)});
    return m_nextListener++;
}

void AuthManager::RemoveAuthEvents(ListenerId listener)
{
    std::lock_guard lock(m_listenerLock);
    const auto found = std::find_if(m_authEvents.begin(), m_authEvents.end(),
                                    [listener](const Listener& entry) { return entry.Id == listener; });
    if (found != m_authEvents.end())
        m_authEvents.erase(found);
}

void AuthManager::Raise(AuthEvent event)
{
    m_taskQueue.DispatchOnMain(
        [this, alive = weak_from_this(), event]
        {
            if (alive.expired())
                return; // the manager went before the main thread got here
            std::vector<AuthEventListener> listeners;
            {
                std::lock_guard lock(m_listenerLock);
                for (const auto& entry : m_authEvents)
                    listeners.push_back(entry.Call);
            }
            for (const auto& listener : listeners)
                listener(event);
        },
        {});
}

void AuthManager::StartSession(std::optional<std::string> serverHostPort, std::shared_ptr<IAuthSource> authSource)
{
    const SessionOptions defaults;
    StartSession(std::move(serverHostPort), std::move(authSource), &defaults);
}

void AuthManager::StartSession(std::optional<std::string> serverHostPort, std::shared_ptr<IAuthSource> authSource,
                               const SessionOptions* sessionOptions)
{
    if (!authSource)
    {
        Error("The auth source cannot be null");
        return;
    }
    if (!serverHostPort)
    {
        Error("The server name cannot be null");
        return;
    }
    if (m_sessionStarted)
    {
        Error("Session [server: {0}, auth source: {1}, acct name: {2}] already in progress", m_serverHostPort,
              m_authSource ? m_authSource->AuthenticationProviderId() : std::string(),
              MaskedAccountName(m_authSource ? m_authSource->AccountName() : std::string()));
        return;
    }
    m_serverHostPort = std::move(*serverHostPort);
    m_authSource = std::move(authSource);
    m_sessionOptions = sessionOptions != nullptr ? sessionOptions->Data() : Native::SessionOptionsData{0};
    ++m_generation;
    Info("Session start [server: {0}, auth source: {1}, acct name: {2}]", m_serverHostPort,
         m_authSource->AuthenticationProviderId(), MaskedAccountName(m_authSource->AccountName()));
    m_authBindings.SetServer(m_serverHostPort);
    m_tokenRequestCount = AuthTokenRequestsMax;
    m_sessionStarted = true;
    Raise(AuthEvent::SessionStarted);
    RequestCredentials();
}

void AuthManager::RequestCredentials()
{
    if (!m_sessionAuthorized && m_tokenRequestCount == AuthTokenRequestsMax)
        Raise(AuthEvent::AuthorizationPending);
    if (!m_authSource)
        return;
    const auto generation = m_generation;
    m_authSource->GetCredentials(
        [this, alive = weak_from_this(), generation](std::optional<std::vector<std::uint8_t>> credential)
        {
            const auto self = alive.lock(); // any thread: keep the manager while queueing
            if (!self)
                return;
            m_taskQueue.DispatchOnMain(
                [this, alive, generation, credential = std::move(credential)]() mutable
                {
                    if (!alive.expired())
                        OnCredentials(generation, std::move(credential));
                },
                {});
        });
}

void AuthManager::OnCredentials(std::uint64_t generation, std::optional<std::vector<std::uint8_t>> credential)
{
    if (generation != m_generation || !m_sessionStarted)
    {
        // Asked for by a session that has ended: never sent with another session's provider and options.
        Info("Dropping a credential answer of an ended session");
        return;
    }
    if (!credential)
    {
        Info("Failed to get credentials. Ending the session");
        StopSession();
        return;
    }
    if (!m_authSource)
    {
        Info("AuthSource is null. Ending the session");
        StopSession();
        return;
    }
    m_authBindings.RequestAuthToken(m_authSource->AuthenticationProviderId(), *credential, m_sessionOptions);
}

void AuthManager::OnNativeChannelAuthEvent(const std::uint8_t* buffer)
{
    if (buffer == nullptr)
        return;
    Native::MarshallableChannelAuthEventParams params{};
    std::memcpy(&params, buffer, sizeof(params));
    const auto status = static_cast<NativeChannelAuthEvent>(params.status_);
    m_taskQueue.DispatchOnMain(
        [this, alive = weak_from_this(), status]
        {
            if (alive.expired())
                return; // the manager went before the main thread got here
            if (!m_sessionStarted)
                return; // no session listens: dropped without a line
            try
            {
                ProcessEvent(status);
            }
            catch (...)
            {
                LogApi::LogError(std::current_exception());
            }
        },
        {});
}

void AuthManager::ProcessEvent(NativeChannelAuthEvent event)
{
    if (m_deadEnd)
        DeadEndTable(event);
    else
        FullTable(event);
}

void AuthManager::FullTable(NativeChannelAuthEvent event)
{
    switch (event)
    {
    case NativeChannelAuthEvent::AuthTokenRequestFailed:
        FailureCountdown();
        return;
    case NativeChannelAuthEvent::AuthTokenRequested:
        RequestCredentials();
        return;
    case NativeChannelAuthEvent::GotAuthToken:
        if (m_sessionAuthorized)
            return;
        m_sessionAuthorized = true;
        m_tokenRequestCount = AuthTokenRequestsMax;
        Raise(AuthEvent::Authorized);
        return;
    case NativeChannelAuthEvent::DeviceIncompatible:
        DeadEnd(AuthEvent::DeviceIncompatible);
        return;
    case NativeChannelAuthEvent::UserNotFound:
        Raise(AuthEvent::UserNotFound);
        return;
    case NativeChannelAuthEvent::AccessDenied:
        DeadEnd(AuthEvent::AccessDenied);
        return;
    case NativeChannelAuthEvent::AccessSuspended:
        DeadEnd(AuthEvent::AccessSuspended);
        return;
    case NativeChannelAuthEvent::SessionTerminated:
        StopSession();
        return;
    case NativeChannelAuthEvent::SessionFailed:
        Raise(AuthEvent::Unauthorized);
        return;
    case NativeChannelAuthEvent::Undefined:
        break;
    }
    Error("Unhandled Event: {0} IGNORED", ToString(event));
}

void AuthManager::DeadEndTable(NativeChannelAuthEvent event)
{
    switch (event)
    {
    case NativeChannelAuthEvent::DeviceIncompatible:
        Raise(AuthEvent::DeviceIncompatible);
        StopSession();
        return;
    case NativeChannelAuthEvent::AccessDenied:
        Raise(AuthEvent::AccessDenied);
        StopSession();
        return;
    case NativeChannelAuthEvent::AccessSuspended:
        Raise(AuthEvent::AccessSuspended);
        StopSession();
        return;
    case NativeChannelAuthEvent::SessionTerminated:
        StopSession();
        return;
    default:
        Info("Event: {0} IGNORED", ToString(event));
        return;
    }
}

void AuthManager::DeadEnd(AuthEvent event)
{
    m_deadEnd = true;
    if (m_authSource)
        m_authSource->ClearCredentials();
    Raise(event);
    StopSession();
}

void AuthManager::FailureCountdown()
{
    const auto old = m_tokenRequestCount;
    m_tokenRequestCount = old - 1;
    if (old <= 0)
    {
        Raise(AuthEvent::Unauthorized);
        StopSession();
    }
}

void AuthManager::StopSession()
{
    if (!m_sessionStarted)
        return;
    Info("Session stop");
    m_authBindings.TerminateSession();
    m_serverHostPort.clear();
    m_authBindings.SetServer(m_serverHostPort);
    m_authSource.reset();
    Raise(AuthEvent::SessionStopped);
    m_sessionStarted = false;
    m_sessionAuthorized = false;
}

} // namespace Corvane::Platform::Mirrin
