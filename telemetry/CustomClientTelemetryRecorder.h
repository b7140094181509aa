#pragma once
// The recorder of the host's own events (the game's wrapper message): an event kind the wrapper does not carry is
// dropped quietly, as is every event while the recorder is disabled. Any thread.

#include "telemetry/BaseTelemetryRecorder.h"

namespace Corvane::Platform::Analytics::Telemetry
{

template <typename T> class CustomClientTelemetryRecorder final : public BaseTelemetryRecorder<T>
{
public:
    using typename BaseTelemetryRecorder<T>::ScopeId;

    CustomClientTelemetryRecorder(RecorderServices services, ScopeId scopeId, TelemetryEventSetters<T> setters,
                                  const Logging::LogService* logService)
        : BaseTelemetryRecorder<T>(services, scopeId,
                                   Logging::InternalLogHandler(Logging::LogOptions::GameTelemetry, logService),
                                   std::move(setters)),
          m_plexoLogger(Logging::LogOptions::Plexo | Logging::LogOptions::GameTelemetry, logService)
    {
        this->Logger().Info("Initialized Game TelemetryRecorder");
    }

    template <typename U> RecordOutcome RecordEvent(const U& value)
    {
        if (!this->Setters().template Has<U>() || !this->IsEnabled())
        {
            this->Logger().Info("RecordEvent - Disabled");
            return RecordOutcome::Disabled;
        }
        return BaseTelemetryRecorder<T>::RecordEvent(value);
    }

private:
    Logging::InternalLogHandler m_plexoLogger;
};

} // namespace Corvane::Platform::Analytics::Telemetry
