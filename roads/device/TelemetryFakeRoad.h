#pragma once
// What the fake of the telemetry upload action receives, printed as it arrives: one line per batch, naming the
// action, the envelope's scope and the event type of each record ("telemetry fake: 5018 COMMON 1 record:
// CommonTelemetryLogIn"). Records' contents are never printed. Not a step of the road: it only watches. A component
// on a persistent object; main thread.
//
//     TelemetryFakeRoad::Attach(runtime, &services.Scenario());   // after the boot methods ran

#include "engine/Component.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"

#include <cstddef>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Ruvadi::App
{

class IScenarioServer;

class TelemetryFakeRoad final : public Engine::Component
{
public:
    static constexpr const char* kObjectName = "[telemetry-fake-road]";

    // scenario: the server whose received telemetry is printed; null against a real server (nothing is attached).
    static void Attach(Engine::Runtime& runtime, const IScenarioServer* scenario);

    // The line of one received batch.
    [[nodiscard]] static std::string
    BatchLine(const Corvane::Platform::Analytics::Telemetry::ClientTelemetryBatchProto& batch);

    void Update() override;

private:
    const IScenarioServer* m_scenario = nullptr;
    std::size_t m_printed = 0;
};

} // namespace Ruvadi::App
