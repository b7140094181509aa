#pragma once
// The pre-login transport on the engine's web request (libcurl): POST "/gateway/client-telemetry-v2" and GET
// ".../settings" below the endpoint, with the API key header. Each transport has its own endpoint and key (a second
// transport, such as the AR-kit one, never redirects this one's uploads). Only https:// endpoints are used: any
// other is refused at every exchange, nothing is sent. TLS verification is always on (the CA file given, or the
// system's roots); redirects are never followed; connect and total time-outs end a stalled exchange. Attempts run
// on the executor (the shared worker pool); the wait between attempts is a one-shot timer of the factory (the
// telemetry clock). Any thread.
//
//     PreLoginRpcManager transport(options, pool, timers.Factory(), logService);
//     transport.SendAsync<ClientTelemetryResponseProto>(request, [](auto reply) { ... });
//     std::stop_source cancel;
//     transport.Get(cancel.get_token(), [](auto body) { ... });   // cancel.request_stop() ends it as Cancelled

#include "platform/mirrin/AsyncTaskQueue.h"
#include "telemetry/IPreLoginRpcManager.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/TimerFactory.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Analytics::Telemetry
{

struct PreLoginTransportOptions
{
    std::string EndpointUrl;     // base URL of the gateway, "https://host[:port]"
    std::string Key;             // the analytics API key; sent in a header, never logged
    std::int32_t RetryCount = 0; // retries after the first attempt
    std::int32_t RetryDelayMs = 1000;
    std::string CaFile;           // PEM file of the certificates to trust; empty: the system's roots
    long ConnectTimeoutMs = 5000; // TCP and TLS handshake
    long TotalTimeoutMs = 10000;  // the whole exchange
    // The runtime whose requests in flight a frame waits for, when the exchanges should count among them.
    Ruvadi::Engine::Runtime* CountedOn = nullptr;
};

class PreLoginRpcManager final : public IPreLoginRpcManager
{
public:
    static constexpr std::string_view GATEWAY_PATH = "/gateway/client-telemetry-v2";
    static constexpr std::string_view GET_SETTINGS_PATH = "/settings";
    static constexpr std::string_view API_KEY_HEADER = "cvx-analytics-api-key";
    static constexpr std::string_view CONTENT_TYPE = "application/protobuf";
    static constexpr std::int32_t DEFAULT_RETRY_COUNT = 0;
    static constexpr std::int32_t DEFAULT_RETRY_DELAY_MS = 1000;
    // After an HTTP 500 answer to a POST, this transport allows this many retries for every later exchange.
    static constexpr std::int32_t kRetryCountAfterServerError = 3;
    // Gateway answers are a few bytes; a larger one is not a gateway answer.
    static constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

    PreLoginRpcManager(PreLoginTransportOptions options, Corvane::Platform::Mirrin::Tasks::Executor executor,
                       TimerFactory timers, const Logging::LogService* logService);
    // Stops the waits between attempts (their exchanges never complete); an attempt in flight ends by itself. To
    // end an exchange with an answer to its caller, request a stop on its cancelToken instead.
    ~PreLoginRpcManager() override;
    PreLoginRpcManager(const PreLoginRpcManager&) = delete;
    PreLoginRpcManager& operator=(const PreLoginRpcManager&) = delete;

    // Stops the waits between attempts now (their exchanges never complete), as the destructor does.
    void Close();

    void SendAsync(std::string requestBytes, BodyCheck check, std::stop_token cancelToken, Completion done) override;
    void Get(std::stop_token cancelToken, Completion done) override;
    using IPreLoginRpcManager::Get;
    using IPreLoginRpcManager::SendAsync;
    // What a cancelled exchange gives (ErrorCode::Cancelled).
    static constexpr std::string_view kCancelledMessage = "The operation was canceled.";

    [[nodiscard]] std::int32_t RetryCount() const;
    [[nodiscard]] const std::string& EndpointUrl() const;
    // Why no exchange can be made (not https://, or no endpoint), or empty.
    [[nodiscard]] std::string Refusal() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Corvane::Platform::Analytics::Telemetry
