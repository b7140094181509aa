#pragma once
// The typed face of a pre-login queue: records tracking messages of type T (the age gate's or the login steps')
// as V1 event records named after T. The pre-login service owns two; the AR-kit service would own one with its own
// scope. Recording on the caller's thread; see PreLoginTelemetryQueue for the rest.
//
//     PreLoginTelemetryRecorder<PlatformPreLoginTrackingPlexoproto> queue(services, ScopeId::GAME_CLIENT);
//     queue.RecordEvent(message);

#include "telemetry/BaseTelemetryRecorder.h"
#include "telemetry/PreLoginTelemetryQueue.h"

#include <string>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

template <typename T> class PreLoginTelemetryRecorder final
{
public:
    using ScopeId = PreLoginTelemetryQueue::ScopeId;

    PreLoginTelemetryRecorder(PreLoginQueueServices services, ScopeId scopeId)
        : m_queue(std::move(services), scopeId, std::string(EventKindName<T>()))
    {
    }

    // Queues the message; false when it is missing or encodes to nothing ("Message cannot be sent.").
    template <typename U> bool RecordEvent(const std::optional<U>& message)
    {
        if (!message)
            return m_queue.RecordEncoded({});
        return m_queue.RecordEncoded(message->ToByteArray());
    }
    void Flush() { m_queue.Flush(); }
    void FlushOnDestroy() { m_queue.FlushOnDestroy(); }
    void OnApplicationPause(bool paused) { m_queue.OnApplicationPause(paused); }

    [[nodiscard]] PreLoginTelemetryQueue& Queue() { return m_queue; }
    [[nodiscard]] const PreLoginTelemetryQueue& Queue() const { return m_queue; }

private:
    PreLoginTelemetryQueue m_queue;
};

} // namespace Corvane::Platform::Analytics::Telemetry
