#pragma once
// The telemetry of the age gate and the first login steps, before the platform RPC exists: each step becomes a
// tracking message in one of two queues (age gate, login screens), batched, stored and posted to the analytics
// gateway over HTTPS. The age-gate records are kept for every player (a minor's with Minor set and not queryable);
// the login-screen records only after an age-gate result in this run and only for a player who is not a minor.
// Built by its Builder; owned by the game's pre-login manager. Recording on the main thread; uploads on the pool.
//
//     auto service = PreLoginTelemetryService::Builder(endpoint, folder, key).SetHost(host).Build();
//     service->RecordAgeGateStartup();

#include "telemetry/DebugOptions.h"
#include "telemetry/PlatformInformation.h"
#include "telemetry/PreLoginRpcManager.h"
#include "telemetry/PreLoginTelemetryQueue.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry
{

class PlatformPreAgeGateTrackingPlexoproto;
class PlatformPreLoginTrackingPlexoproto;
template <typename T> class PreLoginTelemetryRecorder;
class PreLoginTelemetrySettingsDownloader;
class PreLoginTelemetryStorage;
class TelemetryRecorderUtilities;
namespace Utils
{
class TimeUtil;
}

enum class AnalyticsEnvironment
{
    ANALYTICS_INT = 0,
    ANALYTICS_REL = 1,
};

// What the host gives the service: the process-wide log, utilities and clock, the pool, the timers, and how the
// transport reaches the gateway (trust, time-outs, the frame's count of requests in flight).
struct PreLoginServiceHost
{
    std::shared_ptr<Logging::LogService> Log;
    TelemetryRecorderUtilities* Utilities = nullptr; // borrowed; must outlive the service
    const Utils::TimeUtil* Time = nullptr;           // borrowed; must outlive the service
    Corvane::Platform::Mirrin::Tasks::Executor Executor;
    TimerFactory Timers;
    std::string CaFile;
    long ConnectTimeoutMs = 5000;
    long TotalTimeoutMs = 10000;
    Ruvadi::Engine::Runtime* CountedOn = nullptr;
};

class PreLoginTelemetryService final
{
public:
    static constexpr std::string_view AGE_GATE_STARTUP = "STARTUP";
    static constexpr std::string_view AGE_GATE_RESULT = "AGE_GATE_RESULT";
    static constexpr std::string_view LOGIN_STARTUP = "STARTUP";
    static constexpr std::string_view LOGIN_NEW_PLAYER = "NEW_PLAYER";
    static constexpr std::string_view LOGIN_RETURNING_PLAYER = "RETURNING_PLAYER";
    static constexpr std::string_view LOGIN_NEW_PLAYER_CREATE_ACCOUNT = "NEW_PLAYER_CREATE_ACCOUNT";
    static constexpr std::string_view LOGIN_RETURNING_PLAYER_SIGN_IN = "RETURNING_PLAYER_SIGN_IN";

    // The base URL of an environment: a build setting (empty when the build names none).
    [[nodiscard]] static std::string EndpointOf(AnalyticsEnvironment environment);

    class Builder
    {
    public:
        // The endpoint of the environment (none for a value that names no environment).
        Builder(AnalyticsEnvironment environment, std::string directory, std::string key);
        Builder(std::string endpoint, std::string directory, std::string key);
        Builder& SetPlatformInformation(PlatformInformation info);
        Builder& SetDebugOptions(StartupDebugOptions options);
        Builder& SetPlatformInformationParameters(std::string applicationIdentifier, std::string operatingSystemName,
                                                  std::string deviceModel, std::string localeCountryCode,
                                                  std::string localeLanguageCode, std::string qualityLevel,
                                                  std::string timezone, std::string graphicsDeviceVendor,
                                                  std::string graphicsDeviceName, std::string graphicsDeviceType,
                                                  std::string graphicsShaderLevel);
        Builder& SetHost(PreLoginServiceHost host);
        [[nodiscard]] std::unique_ptr<PreLoginTelemetryService> Build();

        [[nodiscard]] const std::optional<std::string>& Endpoint() const { return m_endpoint; }

    private:
        friend class PreLoginTelemetryService;
        std::optional<std::string> m_endpoint;
        std::string m_directory;
        std::string m_key;
        std::optional<PlatformInformation> m_platformInformation;
        std::optional<StartupDebugOptions> m_debugOptions;
        PreLoginServiceHost m_host;
    };

    // Waits (bounded by the transport's time-outs) for the uploads and settings downloads in flight.
    ~PreLoginTelemetryService();
    PreLoginTelemetryService(const PreLoginTelemetryService&) = delete;
    PreLoginTelemetryService& operator=(const PreLoginTelemetryService&) = delete;

    [[nodiscard]] bool IsUploadEnabled() const;
    void RecordAgeGateStartup();
    void RecordAgeGateResult(bool minor);
    void RecordLoginStartup();
    void RecordLoginNewPlayer();
    void RecordLoginReturningPlayer();
    void RecordLoginCreateAccountOrTrySignIn();
    void RecordLoginCreateNewAccount();
    void RecordLoginReturningPlayerSignIn();
    void UpdateIsMinor(bool isMinor);
    void Flush();
    // Writes what both queues hold in memory to stored files now, then starts their upload runs: for a quit, a
    // pause or the owner's end, so the records are on disk before the process may end.
    void StoreAndFlush();
    // Whether an upload, a run or a settings download is in flight.
    [[nodiscard]] bool IsBusy() const;
    // Waits in real time, at most bound, for the uploads in flight to end; true when none is left.
    bool WaitUntilIdle(std::chrono::milliseconds bound) const;

    [[nodiscard]] PreLoginTelemetryQueue& AgeGateQueue();
    [[nodiscard]] PreLoginTelemetryQueue& LoginQueue();
    [[nodiscard]] PreLoginTelemetrySettingsDownloader& Settings();
    [[nodiscard]] PreLoginRpcManager& Transport();

private:
    explicit PreLoginTelemetryService(Builder builder);
    void RecordPreAgeGate(std::string_view methodName, bool minor);
    void RecordPreLogin(std::string_view methodName);

    PreLoginServiceHost m_host;
    Logging::InternalLogHandler m_basicLogger;
    std::shared_ptr<PreLoginRpcManager> m_rpcManager;
    std::shared_ptr<PreLoginTelemetryStorage> m_storage;
    std::shared_ptr<PreLoginTelemetrySettingsDownloader> m_settings;
    std::unique_ptr<PreLoginTelemetryRecorder<PlatformPreAgeGateTrackingPlexoproto>> m_preAgeGateTelemetryRecorder;
    std::unique_ptr<PreLoginTelemetryRecorder<PlatformPreLoginTrackingPlexoproto>> m_preLoginTelemetryRecorder;
    bool m_isNewPlayer = false;
    bool m_isNewPlayerSet = false;
    bool m_isRecordAgeGateResultCalled = false;
};

} // namespace Corvane::Platform::Analytics::Telemetry
