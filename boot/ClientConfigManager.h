#pragma once
// The system "ccs_manager": asks the client-configuration service, once per start of the systems, which game
// server to use and whether play is possible. It retries every 60 s while the service cannot be reached (three
// attempts in all) or reports the server as not set or offline (without limit), and stops for good, with a message
// for the player, when the client must be restarted or upgraded. The answer's host becomes the base of every server
// address (EnvironmentManager); only a host with an optional port is ever taken. Status changes and messages go out
// as the sticky CCSMessage. Installed under IClientConfigService; main thread only.
//
//     ClientConfigManager manager(ClientConfigWebRequest::Sender());   // what Create does
//     manager.Startup(0.0f);                                          // then once per frame until Done

#include "boot/CCSMessage.h"
#include "boot/IClientConfigRequest.h"
#include "boot/IClientConfigService.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Boot
{

class ClientConfigManager final : public IClientConfigService, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "ccs_manager";
    static constexpr float RetryInterval = 60.0f; // seconds
    static constexpr int RequestTimeout = 10;     // seconds
    static constexpr int ErrorRetries = 2;
    static constexpr const char* ServerUrl = "serverURL";
    static constexpr const char* ServerStatusKey = "serverStatus";
    static constexpr const char* MessageKey = "message";
    // The largest answer taken in; a configuration answer is a few hundred bytes.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

    explicit ClientConfigManager(ClientConfigSender send);
    ClientConfigManager(const ClientConfigManager&) = delete;
    ClientConfigManager& operator=(const ClientConfigManager&) = delete;
    ~ClientConfigManager() override;
    // Boot method: installs the manager, sending through the engine's web requests, under IClientConfigService.
    static void Create();

    [[nodiscard]] std::string GetServerUrl() const override { return m_serverUrl; }
    [[nodiscard]] ServerStatus GetServerStatus() const override { return m_serverStatus; }

    Core::RepeatCall Startup(float frameTime) override;
    Core::RepeatCall Shutdown(float) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override { Dispose(); }
    void Dispose() override;

    [[nodiscard]] bool IsWaitingForClientRestart() const { return m_waitingForClientRestart; }
    [[nodiscard]] bool IsWaitingForRetry() const { return m_waitingForRetry; }
    [[nodiscard]] int ErrorRetryCount() const { return m_errorRetryCount; }

    // The query as it is sent to the address: POST, the JSON headers, the body of BuildBody.
    [[nodiscard]] static ClientConfigQuery BuildQuery(std::string url);
    // {"clientOs":"android","clientVersion":"<build version>"}, members in that order.
    [[nodiscard]] static std::string BuildBody();
    // A host with an optional port and nothing else: letters, digits, "." and "-" (or an IPv6 address in
    // brackets), then optionally ":" and a decimal port from 1 to 65535.
    [[nodiscard]] static bool IsServerHost(std::string_view text);
    // A status text as the answer gives it: a value's exact name or a decimal integer; anything else is NOT_SET.
    [[nodiscard]] static ServerStatus ParseServerStatus(std::string_view text);

private:
    // What the step does after reading a finished request.
    Core::RepeatCall ReadAnswer();
    Core::RepeatCall ReadSuccess(const std::string& body);
    void StartRetry();
    void WaitForClientRestart(CCSMessage message, std::string_view logLine);

    ClientConfigSender m_send;
    std::unique_ptr<IClientConfigRequest> m_request;
    std::string m_serverUrl;
    ServerStatus m_serverStatus = ServerStatus::NOT_SET;
    bool m_waitingForClientRestart = false;
    bool m_waitingForRetry = false;
    float m_timeWaiting = 0; // seconds
    int m_errorRetryCount = 0;
};

} // namespace Ruvadi::Boot
