#pragma once
// The game's telemetry as its features report to it: system start-ups, the first point of interaction, the
// experience queue's steps and screen pushes. Installed by the telemetry manager ("telemetry_manager"); callers
// reach it through the service locator. Records made before the manager is up, or after its shutdown, are dropped.
// Main thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry
{
template <typename T> class ClientTelemetryService;
}
namespace Ruvadi::Protos::Telemetry
{
class BootSystemTelemetry;
class BundleDownloadTelemetry;
class GameStartupLoadTelemetry;
class LoadTimeTelemetry;
class PlayerExperienceQueueStepTelemetry;
class PlayerExperienceQueueTelemetry;
class RuvadiClientTelemetryPlexoProto;
class SampleTelemetry;
class SceneTimeTelemetry;
class UIScreenTelemetry;
} // namespace Ruvadi::Protos::Telemetry

namespace Ruvadi::Telemetry
{

using GameTelemetryService =
    Corvane::Platform::Analytics::Telemetry::ClientTelemetryService<Protos::Telemetry::RuvadiClientTelemetryPlexoProto>;

class IRuvadiTelemetry
{
public:
    virtual ~IRuvadiTelemetry() = default;
    // The service, or null before the start-up and after the shutdown.
    [[nodiscard]] virtual GameTelemetryService* GetClientTelemetry() = 0;
    // One game event of each kind the game's wrapper carries.
    virtual void RecordEvent(const Protos::Telemetry::SampleTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::LoadTimeTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::GameStartupLoadTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::SceneTimeTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::UIScreenTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::BootSystemTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueStepTelemetry& value) = 0;
    virtual void RecordEvent(const Protos::Telemetry::BundleDownloadTelemetry& value) = 0;
    virtual void AttemptToSetStartupLoadTelemetry(std::string_view id) = 0;
    virtual void RecordStartupTelemetry() = 0;
    virtual void RecordPlayerExperienceQueueTelemetry(std::string_view experienceId) = 0;
    virtual void RecordPlayerExperienceQueueStepTelemetry(std::string_view experienceId, std::int32_t stepIndex,
                                                          std::string_view eventString, std::string_view stepType,
                                                          std::string_view stepId, std::string_view stepExtendedId) = 0;
    virtual void RecordUIScreenTelemetry(std::string_view screenId, bool isPlayerExperienceQueue,
                                         std::string_view experienceId, std::span<const std::string> sceneNames,
                                         bool showLoadingScreen) = 0;
};

} // namespace Ruvadi::Telemetry
