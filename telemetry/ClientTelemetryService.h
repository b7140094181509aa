#pragma once
// The post-login telemetry service of a host whose event wrapper is T (the game's RuvadiClientTelemetryPlexoProto):
// the core's common machinery plus the recorder of the host's own events, built through its Builder once the
// plug-in and the login service exist. Pause spools the open envelopes (uploads wait until Resume); the end of the
// service ends everything it subscribed. Main thread, except RecordEvent, which any thread may call.
//
//     auto service = ClientTelemetryService<Wrapper>::Builder(rpc, auth, ScopeId::GAME, folder)
//                        .SetPlatformInformation(info).SetHost(host).SetEventSetters(setters).Build();
//     service->RecordEvent(bootSystemEvent);

#include "telemetry/ClientTelemetryServiceCore.h"
#include "telemetry/CustomClientTelemetryRecorder.h"

#include <memory>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

template <typename T> class ClientTelemetryService final : public ClientTelemetryServiceCore
{
public:
    using ScopeId = ClientTelemetryServiceOptions::ScopeId;

    class Builder
    {
    public:
        Builder(Corvane::Platform::Mirrin::Rpc::IRpcManager* rpcManager,
                Corvane::Platform::Auth::IAuthService* authService, ScopeId scopeId, std::string directoryOnDisk)
        {
            m_options.RpcManager = rpcManager;
            m_options.AuthService = authService;
            m_options.Scope = scopeId;
            m_options.DirectoryOnDisk = std::move(directoryOnDisk);
        }
        Builder& SetAlwaysSampledEvents(std::set<std::string> eventTypeNames)
        {
            m_options.AdditionalAlwaysSampledEvents = std::move(eventTypeNames);
            return *this;
        }
        Builder& SetAlwaysFlushedEvents(std::set<std::string> eventTypeNames)
        {
            m_options.AdditionalAlwaysFlushedEvents = std::move(eventTypeNames);
            return *this;
        }
        // Borrowed; must outlive the service.
        Builder& SetPlexoTelemetryConfig(const IPlexoTelemetryConfig* plexoTelemetryConfig)
        {
            m_options.PlexoTelemetryConfig = plexoTelemetryConfig;
            return *this;
        }
        // Accepted and not kept: the marketing library sends its own events.
        Builder& SetPlexo(const IPlexoSender* /*plexoSender*/, std::string_view /*plexoValidationFilePath*/)
        {
            return *this;
        }
        Builder& SetDebugOptions(InitialDebugOptions debugOptions)
        {
            m_options.DebugOptions = std::move(debugOptions);
            return *this;
        }
        Builder& SetPlatformInformation(PlatformInformation platformInformation)
        {
            m_options.PlatformInformation = std::move(platformInformation);
            return *this;
        }
        Builder& SetNetworkConnectivityType(std::string networkConnectivityType)
        {
            m_options.NetworkConnectivityType = std::move(networkConnectivityType);
            return *this;
        }
        Builder& SetGameContext(std::string gameContext)
        {
            m_options.GameContext = std::move(gameContext);
            return *this;
        }
        // The process-wide pieces and the pool (required: clock, utilities, settings).
        Builder& SetHost(ClientTelemetryHost host)
        {
            m_options.Host = std::move(host);
            return *this;
        }
        // The members of T; without them no event of the host is recorded.
        Builder& SetEventSetters(TelemetryEventSetters<T> setters)
        {
            m_setters = std::move(setters);
            return *this;
        }
        [[nodiscard]] std::unique_ptr<ClientTelemetryService> Build()
        {
            return std::unique_ptr<ClientTelemetryService>(new ClientTelemetryService(std::move(*this)));
        }

    private:
        friend class ClientTelemetryService;
        ClientTelemetryServiceOptions m_options;
        TelemetryEventSetters<T> m_setters;
    };

    // Only kinds that T carries are recorded; any thread.
    template <typename U> RecordOutcome RecordEvent(const U& value) { return m_custom->Recorder.RecordEvent(value); }

    [[nodiscard]] CustomClientTelemetryRecorder<T>& CustomRecorder() { return m_custom->Recorder; }

private:
    class Slot final : public ICustomRecorderSlot
    {
    public:
        Slot(const RecorderServices& services, ScopeId scope, TelemetryEventSetters<T> setters,
             const Logging::LogService* logService)
            : Recorder(services, scope, std::move(setters), logService)
        {
        }
        void Pause() override { Recorder.Pause(); }
        void Resume() override { Recorder.Resume(); }
        void Flush() override { Recorder.Flush(); }
        CustomClientTelemetryRecorder<T> Recorder;
    };

    explicit ClientTelemetryService(Builder builder)
        : ClientTelemetryServiceCore(
              std::move(builder.m_options),
              [&builder](const RecorderServices& services, ScopeId scope, const Logging::LogService* logService)
              { return std::make_unique<Slot>(services, scope, std::move(builder.m_setters), logService); }),
          m_custom(&static_cast<Slot&>(CustomSlot()))
    {
    }

    Slot* m_custom;
};

} // namespace Corvane::Platform::Analytics::Telemetry
