#pragma once
// The common base of the post-login recorders: turns one event of kind U into one record of the wrapper T, sampled
// by the settings, and hands it to the uploader of its scope. Recording may be called from any thread; the
// recorder holds no lock of its own. Its neighbours are borrowed and must outlive it.

#include "core/Format.h"
#include "core/TypeName.h"
#include "login/api/IAuthService.h"
#include "telemetry/ITelemetrySampling.h"
#include "telemetry/ITelemetryUploader.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/RecordOutcome.h"
#include "telemetry/TelemetryEventSetters.h"
#include "telemetry/TelemetryRecorderUtilities.h"

#include <atomic>
#include <exception>
#include <string_view>
#include <utility>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Corvane::Platform::Analytics::Telemetry
{

// The neighbours a recorder reads; the RPC manager and the login state may be missing (the recorder is then
// disabled), the rest are required.
struct RecorderServices
{
    const Corvane::Platform::Mirrin::Rpc::IRpcManager* RpcManager = nullptr;
    const Corvane::Platform::Auth::IAuthService* AuthService = nullptr;
    ITelemetryUploader* Uploader = nullptr;
    const ITelemetrySampling* Sampling = nullptr;
    const TelemetryRecorderUtilities* Utilities = nullptr;
};

// An event kind's name for sampling and flushing: its type name without namespace.
template <typename U> [[nodiscard]] constexpr std::string_view EventKindName()
{
    constexpr std::string_view full = Ruvadi::Core::TypeName<U>();
    constexpr auto colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <typename T> class BaseTelemetryRecorder
{
public:
    using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;

    BaseTelemetryRecorder(RecorderServices services, ScopeId scopeId, Logging::InternalLogHandler logger,
                          TelemetryEventSetters<T> setters)
        : m_services(services), m_scopeId(scopeId), m_logger(logger), m_setters(std::move(setters))
    {
        m_logger.Info("Initialized base recorder. Type: {0}", Ruvadi::Core::TypeName<T>());
    }
    virtual ~BaseTelemetryRecorder() = default;
    BaseTelemetryRecorder(const BaseTelemetryRecorder&) = delete;
    BaseTelemetryRecorder& operator=(const BaseTelemetryRecorder&) = delete;

    [[nodiscard]] bool IsEnabled() const
    {
        const auto* auth = m_services.AuthService;
        return m_services.RpcManager != nullptr && auth != nullptr && auth->IsConnected() && !auth->IsMinor();
    }
    [[nodiscard]] bool IsPaused() const { return m_isPaused.load(); }
    [[nodiscard]] ScopeId Scope() const { return m_scopeId; }

    void Pause()
    {
        m_isPaused.store(true);
        if (m_services.Uploader != nullptr)
            m_services.Uploader->Pause();
    }
    void Resume()
    {
        m_isPaused.store(false);
        if (m_services.Uploader != nullptr)
            m_services.Uploader->Resume();
    }

    template <typename U> RecordOutcome RecordEvent(const U& value)
    {
        if (!IsEnabled())
        {
            m_logger.Info("RecordEvent - disabled.");
            return RecordOutcome::Disabled;
        }
        try
        {
            return RecordEnabled(value);
        }
        catch (const std::exception& e)
        {
            m_logger.Error("RecordEvent", "Recording failed: {0}", Ruvadi::Core::ExceptionText(e));
        }
        catch (...)
        {
            m_logger.Error("RecordEvent", "Recording failed: unknown exception");
        }
        return RecordOutcome::Failed;
    }

    void Flush()
    {
        if (m_services.Uploader != nullptr)
            m_services.Uploader->Flush();
    }

protected:
    [[nodiscard]] const TelemetryEventSetters<T>& Setters() const { return m_setters; }
    [[nodiscard]] const Logging::InternalLogHandler& Logger() const { return m_logger; }

private:
    template <typename U> RecordOutcome RecordEnabled(const U& value)
    {
        constexpr std::string_view kind = EventKindName<U>();
        const SamplingResult sampling = m_services.Sampling->ShouldEventBeSampled(kind);
        RecordOutcome outcome = RecordOutcome::NotSampled;
        if (sampling.ShouldBeSampled)
        {
            T wrapper;
            if (!m_setters.Set(wrapper, value))
            {
                m_logger.Error("RecordEvent", "{0} is not carried by {1}", Ruvadi::Core::TypeName<U>(),
                               Ruvadi::Core::TypeName<T>());
                return RecordOutcome::UnknownKind;
            }
            m_services.Uploader->AddEvent(
                m_services.Utilities->CreateTelemetryRecordProto(wrapper.ToByteArray(), sampling.UsedProbability),
                m_scopeId);
            m_logger.Info("RecordEvent - {0} Sampled", Ruvadi::Core::TypeName<U>());
            outcome = RecordOutcome::Sampled;
        }
        else
        {
            // The probability, not the player's own sampling value: these lines are uploaded with the log.
            m_logger.Info("RecordEvent - {0} is not sampled. {1}", Ruvadi::Core::TypeName<U>(),
                          sampling.UsedProbability);
        }
        if (m_services.Sampling->ShouldEventBeForceFlushed(kind))
            m_services.Uploader->Flush();
        else
            m_services.Uploader->ConditionalFlush();
        return outcome;
    }

    RecorderServices m_services;
    ScopeId m_scopeId;
    Logging::InternalLogHandler m_logger;
    std::atomic<bool> m_isPaused{false};
    TelemetryEventSetters<T> m_setters;
};

} // namespace Corvane::Platform::Analytics::Telemetry
