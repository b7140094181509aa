#pragma once
// The one server session of the plug-in client. Every native event and credential answer is moved to the main
// thread before it touches the session; each credential request is tagged with the session it belongs to, so an
// answer that arrives after the session ended is dropped rather than sent for the next one.

#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/AuthBindings.h"
#include "platform/mirrin/IAuthManager.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Mirrin
{

// Made with std::make_shared: its queued work holds it weakly, so work left in the queue after it goes does nothing.
class AuthManager final : public IAuthManager, public std::enable_shared_from_this<AuthManager>
{
public:
    static constexpr std::int32_t AuthTokenRequestsMax = 3;

    AuthManager(Tasks::IAsyncTaskQueue& taskQueue, IAuthBindings& authBindings);
    AuthManager(const AuthManager&) = delete;
    AuthManager& operator=(const AuthManager&) = delete;

    [[nodiscard]] std::shared_ptr<IAuthSource> AuthSource() const override { return m_authSource; }
    [[nodiscard]] std::string ServerHostPort() const override { return m_serverHostPort; }
    ListenerId AddAuthEvents(AuthEventListener listener) override;
    void RemoveAuthEvents(ListenerId listener) override;
    void StartSession(std::optional<std::string> serverHostPort, std::shared_ptr<IAuthSource> authSource) override;
    void StartSession(std::optional<std::string> serverHostPort, std::shared_ptr<IAuthSource> authSource,
                      const SessionOptions* sessionOptions) override;
    void StopSession() override;

    // The account name as the session lines show it: its first character and, for an e-mail address, the domain
    // ("p***@example.com"), so a player's address never reaches the log.
    [[nodiscard]] static std::string MaskedAccountName(std::string_view accountName);

    // The channel-auth receiver (plug-in thread).
    void OnNativeChannelAuthEvent(const std::uint8_t* buffer);
    [[nodiscard]] std::int32_t AuthTokenRequestCount() const { return m_tokenRequestCount; }

private:
    void Raise(AuthEvent event);
    void RequestCredentials();
    void OnCredentials(std::uint64_t generation, std::optional<std::vector<std::uint8_t>> credential);
    void ProcessEvent(NativeChannelAuthEvent event);
    void FullTable(NativeChannelAuthEvent event);
    void DeadEndTable(NativeChannelAuthEvent event);
    void DeadEnd(AuthEvent event);
    void FailureCountdown();

    Tasks::IAsyncTaskQueue& m_taskQueue;
    IAuthBindings& m_authBindings;
    std::string m_serverHostPort;
    std::shared_ptr<IAuthSource> m_authSource;
    Native::SessionOptionsData m_sessionOptions{0};
    std::int32_t m_tokenRequestCount = 0;
    bool m_sessionStarted = false;
    bool m_sessionAuthorized = false;
    bool m_deadEnd = false;         // the event table: full until the first dead end, then for the manager's life
    std::uint64_t m_generation = 0; // counts sessions, so answers of an earlier one are recognised

    struct Listener
    {
        ListenerId Id;
        AuthEventListener Call;
    };
    mutable std::mutex m_listenerLock;
    std::vector<Listener> m_authEvents;
    ListenerId m_nextListener = 1;
};

} // namespace Corvane::Platform::Mirrin
