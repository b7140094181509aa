/*
 * Builds the pre-login telemetry set-up and decides which age-gate and login steps may be
 * recorded. The Builder gathers the endpoint, key, directory and host parts; the constructor then
 * creates the transport, the storage, the settings downloader and two recorders that share them. A
 * Record call passes its gate, fills metadata, lets CreatePlexo pick the payload by method name
 * and hands the message to a recorder. Login steps pass only after RecordAgeGateResult was called
 * and while the user is not marked as a minor. Shutdown waits for work in flight, closes the
 * transport and waits once more.
 */
#include "telemetry/PreLoginTelemetryService.h"

#include "core/BuildConstants.h"
#include "core/TypeName.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "protocol/telemetry/CommonTelemetryPrelogin.msg.h"
#include "telemetry/PreLoginTelemetryRecorder.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/PreLoginTelemetryStorage.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TimeUtil.h"

#include <thread>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{
using ScopeId = PreLoginTelemetryQueue::ScopeId;

// Sets the payload of a step: its message with the method name as its only field.
template <typename Payload, typename Message, typename Setter>
bool SetPayload(Message& message, std::string_view methodName, Setter set)
{
    // Payload is named by the caller, while Message and Setter are deduced, so one helper serves
    // both message types. The setter is a pointer to the member function that stores this payload.
    Payload payload;
    payload.MethodName = std::string(methodName);
    (message.*set)(std::move(payload));
    return true;
}

// The metadata type selects between the two overloads. An unknown method name gives an empty
// optional, which the recorder reports as "Message cannot be sent." and does not queue.
std::optional<PlatformPreAgeGateTrackingPlexoproto> CreatePlexo(std::string_view methodName,
                                                                const PreAgeGateMetadata& metadata,
                                                                const TelemetryRecorderUtilities& utilities)
{
    using M = PlatformPreAgeGateTrackingPlexoproto;
    M message;
    if (methodName == PreLoginTelemetryService::AGE_GATE_STARTUP)
        SetPayload<AgeGateStartup>(message, methodName, &M::SetAgeGateStartup);
    else if (methodName == PreLoginTelemetryService::AGE_GATE_RESULT)
        SetPayload<AgeGateResult>(message, methodName, &M::SetAgeGateResult);
    else
        return std::nullopt;
    message.PreAgeGateMetadata.Mutable() = metadata;
    message.CommonFilters.Mutable() = utilities.CreateCommonFiltersProto();
    return message;
}

// The login counterpart. A new step needs its own branch here; without one its events are dropped
// at the final else.
std::optional<PlatformPreLoginTrackingPlexoproto>
CreatePlexo(std::string_view methodName, const PreLoginMetadata& metadata, const TelemetryRecorderUtilities& utilities)
{
    using M = PlatformPreLoginTrackingPlexoproto;
    using S = PreLoginTelemetryService;
    M message;
    if (methodName == S::LOGIN_STARTUP)
        SetPayload<LoginStartup>(message, methodName, &M::SetLoginStartup);
    else if (methodName == S::LOGIN_NEW_PLAYER)
        SetPayload<LoginNewPlayer>(message, methodName, &M::SetLoginNewPlayer);
    else if (methodName == S::LOGIN_RETURNING_PLAYER)
        SetPayload<LoginReturningPlayer>(message, methodName, &M::SetLoginReturningPlayer);
    else if (methodName == S::LOGIN_NEW_PLAYER_CREATE_ACCOUNT)
        SetPayload<LoginNewPlayerCreateAccount>(message, methodName, &M::SetLoginNewPlayerCreateAccount);
    else if (methodName == S::LOGIN_RETURNING_PLAYER_SIGN_IN)
        SetPayload<LoginReturningPlayerSignIn>(message, methodName, &M::SetLoginReturningPlayerSignIn);
    else
        return std::nullopt;
    // Filled only after a payload was chosen, so a message that is returned has its payload,
    // metadata and common filters set.
    message.PreLoginMetadata.Mutable() = metadata;
    message.CommonFilters.Mutable() = utilities.CreateCommonFiltersProto();
    return message;
}
} // namespace

std::string PreLoginTelemetryService::EndpointOf(AnalyticsEnvironment environment)
{
    switch (environment)
    {
    case AnalyticsEnvironment::ANALYTICS_INT:
        return std::string(Ruvadi::Core::BuildConstants::PreLoginAnalyticsIntURL());
    case AnalyticsEnvironment::ANALYTICS_REL:
        return std::string(Ruvadi::Core::BuildConstants::PreLoginAnalyticsRelURL());
    }
    // Reached for a value that matches neither case; the caller then gets an empty address.
    return {};
}

PreLoginTelemetryService::Builder::Builder(AnalyticsEnvironment environment, std::string directory, std::string key)
    : m_directory(std::move(directory)), m_key(std::move(key))
{
    // For another environment value the endpoint stays unset, and the service constructor later
    // passes an empty address to the transport.
    if (environment == AnalyticsEnvironment::ANALYTICS_INT || environment == AnalyticsEnvironment::ANALYTICS_REL)
        m_endpoint = EndpointOf(environment);
}

// Takes the endpoint as given, without looking up an environment.
PreLoginTelemetryService::Builder::Builder(std::string endpoint, std::string directory, std::string key)
    : m_endpoint(std::move(endpoint)), m_directory(std::move(directory)), m_key(std::move(key))
{
}

PreLoginTelemetryService::Builder& PreLoginTelemetryService::Builder::SetPlatformInformation(PlatformInformation info)
{
    m_platformInformation = std::move(info);
    return *this;
}

PreLoginTelemetryService::Builder& PreLoginTelemetryService::Builder::SetDebugOptions(StartupDebugOptions options)
{
    m_debugOptions = std::move(options);
    return *this;
}

// Writes the same member as SetPlatformInformation, so the later of the two calls wins. All eleven
// arguments are strings, so the compiler does not notice two that are swapped; their order has to
// match the PlatformInformation constructor.
PreLoginTelemetryService::Builder& PreLoginTelemetryService::Builder::SetPlatformInformationParameters(
    std::string applicationIdentifier, std::string operatingSystemName, std::string deviceModel,
    std::string localeCountryCode, std::string localeLanguageCode, std::string qualityLevel, std::string timezone,
    std::string graphicsDeviceVendor, std::string graphicsDeviceName, std::string graphicsDeviceType,
    std::string graphicsShaderLevel)
{
    m_platformInformation =
        PlatformInformation(std::move(applicationIdentifier), std::move(operatingSystemName), std::move(deviceModel),
                            std::move(localeCountryCode), std::move(localeLanguageCode), std::move(qualityLevel),
                            std::move(timezone), std::move(graphicsDeviceVendor), std::move(graphicsDeviceName),
                            std::move(graphicsDeviceType), std::move(graphicsShaderLevel));
    return *this;
}

PreLoginTelemetryService::Builder& PreLoginTelemetryService::Builder::SetHost(PreLoginServiceHost host)
{
    m_host = std::move(host);
    return *this;
}

// Returns null when a required host part is missing and leaves the builder as it was, so SetHost
// can be called and Build tried again. A successful call moves the builder's contents into the
// service, which leaves the builder used up.
std::unique_ptr<PreLoginTelemetryService> PreLoginTelemetryService::Builder::Build()
{
    if (m_host.Utilities == nullptr || m_host.Time == nullptr || !m_host.Log || !m_host.Executor || !m_host.Timers)
        return nullptr;
    return std::unique_ptr<PreLoginTelemetryService>(new PreLoginTelemetryService(std::move(*this)));
}

// The logger's initialiser reads m_host.Log, so m_host has to be declared before m_basicLogger in
// the class.
PreLoginTelemetryService::PreLoginTelemetryService(Builder builder)
    : m_host(std::move(builder.m_host)), m_basicLogger(Logging::LogOptions::Basic, m_host.Log.get())
{
    auto& log = *m_host.Log;
    // Debug options are applied first, so the log lines of the remaining set-up already follow the
    // chosen options and reach the registered handler.
    if (builder.m_debugOptions)
    {
        log.SetEnabledLogOptions(builder.m_debugOptions->LogOptions);
        if (const auto& handler = builder.m_debugOptions->LogHandler)
        {
            log.RegisterLogHandler(handler);
            m_basicLogger.Info("Registered Logging Handler: {0}", Ruvadi::Core::TypeNameOf(*handler));
        }
    }
    m_basicLogger.Info("Initializing Client Telemetry V2");
    if (builder.m_platformInformation)
        m_host.Utilities->SetPlatformInformation(std::move(*builder.m_platformInformation));
    else
    {
        m_basicLogger.Warn("Platform Information not set.");
        // The utilities get a platform value in either case, so information from an earlier
        // service on the same utilities does not linger.
        m_host.Utilities->SetPlatformInformation(PlatformInformation());
    }

    PreLoginTransportOptions transport;
    transport.EndpointUrl = builder.m_endpoint.value_or(std::string());
    transport.Key = std::move(builder.m_key);
    transport.RetryCount = 0;
    transport.RetryDelayMs = 1000;
    transport.CaFile = m_host.CaFile;
    transport.ConnectTimeoutMs = m_host.ConnectTimeoutMs;
    transport.TotalTimeoutMs = m_host.TotalTimeoutMs;
    transport.CountedOn = m_host.CountedOn;
    // Created before the settings downloader and the recorders, because both are given this
    // pointer.
    m_rpcManager =
        std::make_shared<PreLoginRpcManager>(std::move(transport), m_host.Executor, m_host.Timers, m_host.Log.get());
    m_storage = std::make_shared<PreLoginTelemetryStorage>(builder.m_directory, *m_host.Time, m_host.Log.get());

    // The directory is set before the user id is first requested, so that call already works with
    // it. The id is not needed here; each recorded event asks for it again.
    m_host.Utilities->SetRelativeDirectoryPath(builder.m_directory);
    (void)m_host.Utilities->CreatePreLoginUserId();

    m_settings = std::make_shared<PreLoginTelemetrySettingsDownloader>(*m_host.Time, m_host.Log.get(), m_host.Timers);
    // Has to come before the recorders: each queue subscribes to the settings and starts an upload
    // run in its constructor, and that run may ask at once whether uploading is enabled.
    m_settings->Initialize(m_rpcManager, {}, {}, false);

    // Each recorder receives its own copy of this struct, but the pointers in it lead to the same
    // transport, storage and settings.
    PreLoginQueueServices services{m_rpcManager, m_storage,       m_settings,    m_host.Utilities,
                                   m_host.Log,   m_host.Executor, m_host.Timers, m_host.CountedOn};
    // Both recorders use the scope GAME_CLIENT, so the message type's name is what tells the file
    // prefixes of the two queues apart.
    m_preAgeGateTelemetryRecorder = std::make_unique<PreLoginTelemetryRecorder<PlatformPreAgeGateTrackingPlexoproto>>(
        services, ScopeId::GAME_CLIENT);
    m_preLoginTelemetryRecorder =
        std::make_unique<PreLoginTelemetryRecorder<PlatformPreLoginTrackingPlexoproto>>(services, ScopeId::GAME_CLIENT);
}

// Can block for up to twice the bound: with time-outs of 5000 and 10000 ms each wait lasts at most
// about 15 s, both together about 30 s. Records still pending in memory are not written here, so
// the owner calls StoreAndFlush beforehand to keep them.
PreLoginTelemetryService::~PreLoginTelemetryService()
{
    m_settings->Stop();
    // An attempt in flight ends by its own time-out; a wait between attempts is stopped once that bound passed.
    const auto bound = std::chrono::milliseconds(m_host.ConnectTimeoutMs + m_host.TotalTimeoutMs);
    (void)WaitUntilIdle(bound);
    // Closed only after the first wait, which gives uploads in flight the chance to finish. The
    // second wait lets work ended by the closing report back.
    m_rpcManager->Close();
    (void)WaitUntilIdle(bound);
    // The recorders go last because WaitUntilIdle reads both of their queues.
    m_preAgeGateTelemetryRecorder.reset();
    m_preLoginTelemetryRecorder.reset();
}

bool PreLoginTelemetryService::IsUploadEnabled() const
{
    return m_settings->IsUploadEnabled();
}

void PreLoginTelemetryService::RecordAgeGateStartup()
{
    // The answer is not known at this step, so the event carries false for minor.
    RecordPreAgeGate(AGE_GATE_STARTUP, false);
}

void PreLoginTelemetryService::RecordAgeGateResult(bool minor)
{
    // The minor flag is stored before the gate is opened, so a login step recorded afterwards is
    // judged by this answer.
    m_host.Utilities->SetIsMinor(minor);
    m_isRecordAgeGateResultCalled = true;
    RecordPreAgeGate(AGE_GATE_RESULT, minor);
    // The result goes without the batching wait.
    m_preAgeGateTelemetryRecorder->Flush();
}

// Has no gate: age-gate events are recorded for minors too. The timestamp is the time of
// recording, not of upload.
void PreLoginTelemetryService::RecordPreAgeGate(std::string_view methodName, bool minor)
{
    PreAgeGateMetadata metadata;
    metadata.PreLoginUserId = m_host.Utilities->CreatePreLoginUserId();
    metadata.Minor = minor;
    metadata.ClientTimestampMs = m_host.Time->NowMs();
    m_basicLogger.Info("PreLoginTelemetryService: Record pre-AgeGate telemetry: {0}", methodName);
    m_preAgeGateTelemetryRecorder->RecordEvent(CreatePlexo(methodName, metadata, *m_host.Utilities));
}

void PreLoginTelemetryService::RecordLoginStartup()
{
    RecordPreLogin(LOGIN_STARTUP);
}

void PreLoginTelemetryService::RecordLoginNewPlayer()
{
    // Both flags are set before the gate in RecordPreLogin, so the choice is remembered even when
    // this event itself is dropped.
    m_isNewPlayer = true;
    m_isNewPlayerSet = true;
    RecordPreLogin(LOGIN_NEW_PLAYER);
}

void PreLoginTelemetryService::RecordLoginReturningPlayer()
{
    m_isNewPlayer = false;
    m_isNewPlayerSet = true;
    RecordPreLogin(LOGIN_RETURNING_PLAYER);
}

// Picks the step from the latest choice: after RecordLoginNewPlayer it records
// LOGIN_NEW_PLAYER_CREATE_ACCOUNT, after RecordLoginReturningPlayer
// LOGIN_RETURNING_PLAYER_SIGN_IN. With no choice made it warns and records nothing.
void PreLoginTelemetryService::RecordLoginCreateAccountOrTrySignIn()
{
    if (!m_isNewPlayerSet)
    {
        m_basicLogger.Warn("PreLoginTelemetryService: Must set if player is new before recording create account/trying "
                           "to sign in.");
        return;
    }
    RecordPreLogin(m_isNewPlayer ? LOGIN_NEW_PLAYER_CREATE_ACCOUNT : LOGIN_RETURNING_PLAYER_SIGN_IN);
}

// Names its step directly, so it needs no earlier choice between new and returning player and does
// not change one.
void PreLoginTelemetryService::RecordLoginCreateNewAccount()
{
    RecordPreLogin(LOGIN_NEW_PLAYER_CREATE_ACCOUNT);
}

void PreLoginTelemetryService::RecordLoginReturningPlayerSignIn()
{
    RecordPreLogin(LOGIN_RETURNING_PLAYER_SIGN_IN);
}

void PreLoginTelemetryService::RecordPreLogin(std::string_view methodName)
{
    // RecordAgeGateResult opens this gate; UpdateIsMinor alone does not.
    if (!m_isRecordAgeGateResultCalled)
    {
        m_basicLogger.Warn(
            "PreLoginTelemetryService: Cannot record prelogin prior to determining pre-age gate results.");
        return;
    }
    // Checked for each event, so a user marked as a minor later on stops further login steps.
    // Records already queued are not withdrawn.
    if (m_host.Utilities->IsMinor())
    {
        m_basicLogger.Info("PreLoginTelemetryService: Will not record pre-login telemetry on minor user.");
        return;
    }
    PreLoginMetadata metadata;
    metadata.PreLoginUserId = m_host.Utilities->CreatePreLoginUserId();
    metadata.ClientTimestampMs = m_host.Time->NowMs();
    m_basicLogger.Info("PreLoginTelemetryService: Record pre-login telemetry: {0}", methodName);
    m_preLoginTelemetryRecorder->RecordEvent(CreatePlexo(methodName, metadata, *m_host.Utilities));
}

// Changes the flag without recording an event; the next login step is judged by the new value.
void PreLoginTelemetryService::UpdateIsMinor(bool isMinor)
{
    m_host.Utilities->SetIsMinor(isMinor);
}

void PreLoginTelemetryService::Flush()
{
    m_preAgeGateTelemetryRecorder->Flush();
    m_preLoginTelemetryRecorder->Flush();
}

// Each queue writes its pending records on the calling thread before its run is started. Despite
// the name of the method called, the recorders stay usable afterwards.
void PreLoginTelemetryService::StoreAndFlush()
{
    m_preAgeGateTelemetryRecorder->FlushOnDestroy();
    m_preLoginTelemetryRecorder->FlushOnDestroy();
}

// A settings download counts as work too, although neither queue knows about it.
bool PreLoginTelemetryService::IsBusy() const
{
    return m_preAgeGateTelemetryRecorder->Queue().IsBusy() || m_preLoginTelemetryRecorder->Queue().IsBusy() ||
           m_settings->DownloadsInFlight() > 0;
}

bool PreLoginTelemetryService::WaitUntilIdle(std::chrono::milliseconds bound) const
{
    // One deadline is shared by all the waits. With a bound of 1000 ms, if the first queue takes
    // 700 ms, the second queue and the download have 300 ms left between them.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const auto left = [&]
    {
        // Never negative: once the deadline has passed the remaining waits get 0 ms and just check
        // the current state.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero()));
    };
    bool idle = m_preAgeGateTelemetryRecorder->Queue().WaitUntilIdle(left());
    // The wait stands before the earlier result in the expression, so the second queue is waited
    // for even when the first one timed out.
    idle = m_preLoginTelemetryRecorder->Queue().WaitUntilIdle(left()) && idle;
    // A settings download is one attempt per transport time-out at most; it has no signal of its own.
    while (m_settings->DownloadsInFlight() > 0 && left().count() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Everything is checked again at the end, because new settings can start a run in a queue that
    // had already been found idle.
    return idle && m_settings->DownloadsInFlight() == 0 && !IsBusy();
}

// The reference stays valid only as long as the service; its destructor destroys the recorder that
// holds the queue.
PreLoginTelemetryQueue& PreLoginTelemetryService::AgeGateQueue()
{
    return m_preAgeGateTelemetryRecorder->Queue();
}

PreLoginTelemetryQueue& PreLoginTelemetryService::LoginQueue()
{
    return m_preLoginTelemetryRecorder->Queue();
}

PreLoginTelemetrySettingsDownloader& PreLoginTelemetryService::Settings()
{
    return *m_settings;
}

PreLoginRpcManager& PreLoginTelemetryService::Transport()
{
    return *m_rpcManager;
}

} // namespace Corvane::Platform::Analytics::Telemetry
