#pragma once
// The system "incident_manager" (after "gmt_manager"): owns the one incident runner, looks incident templates up by
// name, starts the incident of a tapped incident spawn and answers the map transition's preload into an incident
// with EvtIncidentStart, which moves the runner from its overview to its loading. Installed at boot as
// Singleton<IIncidentManager>; main thread only.
//
//     IncidentManager::Create();                                   // the boot row
//     Singleton<IIncidentManager>::Require().StartIncident(spawn);

#include "activities/api/IIncidentManager.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "platform/mirrin/ViewPoint.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Ruvadi::Map
{
struct EntityInteraction;
struct EvtEncounterMapTransitionPreloadEvent;
} // namespace Ruvadi::Map

namespace Ruvadi::Activities::Incident
{

class IncidentRunner;

class IncidentManager final : public Core::ISystem, public Activities::IIncidentManager
{
public:
    // The map's transition cinematic; the map plays it, the manager only names it.
    static constexpr const char* MAP_TRANS_CINE = "cine_MapTransitionCine";
    // The incident templates' id prefix.
    static constexpr std::string_view kTemplatePrefix = "INC_";

    // "incident_manager", from Error; handed to the runner.
    [[nodiscard]] static const Core::LogGroup& LogGroup();

    // The boot method: a registered system installed under IIncidentManager.
    static void Create();

    // Registers the system when asked (the boot's; a test's manager stays out of the system manager).
    enum class Registration
    {
        System,
        None,
    };
    explicit IncidentManager(Registration registration = Registration::System);
    IncidentManager(const IncidentManager&) = delete;
    IncidentManager& operator=(const IncidentManager&) = delete;
    ~IncidentManager() override;

    // --- ISystem
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // --- IIncidentManager
    [[nodiscard]] std::vector<const Protos::Gmt::IncidentDataProto*> incidentData() const override;
    [[nodiscard]] const Protos::Gmt::IncidentDataProto* GetIncidentData(std::string_view incident) const override;
    bool StartIncident(const Protos::IncidentSpawnProto& incidentSpawnProto) override;
    [[nodiscard]] bool HasActiveIncident() const override;
    [[nodiscard]] bool IsActiveIncidentLoaded() const override;
    void DebugDrawActiveIncident() override;

    [[nodiscard]] IncidentRunner& Runner() const { return *_incidentRunner; }

private:
    void OnEntityInteraction(const Map::EntityInteraction& interaction);
    void OnEncounterEventPreload(const Map::EvtEncounterMapTransitionPreloadEvent& evt) const;

    std::unique_ptr<IncidentRunner> _incidentRunner;
    Core::ChList _channeListeners;
    std::optional<Corvane::Platform::Mirrin::Location> _playerLocation; // kept, not read
};

} // namespace Ruvadi::Activities::Incident
