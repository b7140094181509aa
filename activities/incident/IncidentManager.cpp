/*
 * Connects map events to a single incident runner and answers template lookups. Startup subscribes
 * to three channels: a tap on an incident spawn starts the runner, a transition preload is turned
 * into EvtIncidentStart, and location updates are stored. The subscriptions capture this, so they
 * are dropped before shutdown, on Dispose and again in the destructor. The runner lives as long as
 * the manager, so the query methods use it without a null check.
 */
#include "activities/incident/IncidentManager.h"

#include "activities/api/IncidentTransitionData.h"
#include "activities/incident/IncidentRunner.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/api/EntityInteraction.h"
#include "map/entities/MapHelper.h"
#include "protocol/world/Incident.msg.h"
#include "state/api/IGmtManager.h"

#include <string>

namespace Ruvadi::Activities::Incident
{

const Core::LogGroup& IncidentManager::LogGroup()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(Activities::IIncidentManager::kSystemName, Core::LogLevel::Error);
    return s_log;
}

void IncidentManager::Create()
{
    Core::Singleton<Activities::IIncidentManager>::Set(std::make_shared<IncidentManager>(Registration::System));
}

// With Registration::None the manager still gets its runner but stays unknown to the system
// manager. Unless Startup is then called by hand, it hears no events, and incidents start only
// through StartIncident.
IncidentManager::IncidentManager(Registration registration)
{
    if (registration == Registration::System)
    {
        Core::SystemHelper::Register(*this, kSystemName);
        // Declared because the incident templates come from the gmt manager.
        Core::SystemHelper::AddDependency(*this, "gmt_manager");
    }
    _incidentRunner = std::make_unique<IncidentRunner>(*this, LogGroup());
}

IncidentManager::~IncidentManager()
{
    // Ends the subscriptions while the runner still exists, since a tap arriving later would reach
    // it through a destroyed manager.
    _channeListeners.Dispose();
}

Core::RepeatCall IncidentManager::Startup(float /*deltaTime*/)
{
    // Drops subscriptions from an earlier Startup, so a repeated start does not handle each tap
    // twice.
    _channeListeners.Dispose();
    _channeListeners = Core::StaticCh<Map::EntityInteraction>::Subscribe(
        [this](const Map::EntityInteraction& interaction) { OnEntityInteraction(interaction); });
    // Move adds to the list that the first assignment filled; a second plain assignment would
    // replace the tap subscription.
    _channeListeners.Move(Core::StaticCh<Map::EvtEncounterMapTransitionPreloadEvent>::Subscribe(
        [this](const Map::EvtEncounterMapTransitionPreloadEvent& evt) { OnEncounterEventPreload(evt); }));
    _channeListeners.Move(Core::StaticCh<Corvane::Platform::Mirrin::Location>::Subscribe(
        [this](const Corvane::Platform::Mirrin::Location& location) { _playerLocation = location; }));
    return Core::RepeatCall::Done;
}

Core::RepeatCall IncidentManager::Shutdown(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

void IncidentManager::BeforeShutdown()
{
    // Taps and transitions stop here, ahead of Shutdown, which has nothing left to do. An incident
    // already running is not cancelled by this.
    _channeListeners.Dispose();
}

void IncidentManager::Dispose()
{
    _channeListeners.Dispose();
}

std::vector<const Protos::Gmt::IncidentDataProto*> IncidentManager::incidentData() const
{
    std::vector<const Protos::Gmt::IncidentDataProto*> all;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no incidents
    if (gmt == nullptr)
        return all;
    // The list holds borrowed pointers to the templates; the caller must not delete them.
    for (const auto& [id, data] : gmt->GetAll<Protos::Gmt::IncidentDataProto>())
        all.push_back(&data);
    return all;
}

const Protos::Gmt::IncidentDataProto* IncidentManager::GetIncidentData(std::string_view incident) const
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no incident
    if (gmt == nullptr)
        return nullptr;
    // The caller passes the name without the prefix: "Foo" is searched as "INC_Foo", while
    // "INC_Foo" would be searched as "INC_INC_Foo" and normally find nothing.
    std::string wanted(kTemplatePrefix);
    wanted += incident;
    // Compares each template's id in turn, so the cost grows with the number of templates; better
    // looked up once than on every frame.
    for (const auto& [id, data] : gmt->GetAll<Protos::Gmt::IncidentDataProto>())
        if (id == wanted)
            return &data;
    return nullptr;
}

bool IncidentManager::StartIncident(const Protos::IncidentSpawnProto& incidentSpawnProto)
{
    return _incidentRunner->Start(incidentSpawnProto);
}

bool IncidentManager::HasActiveIncident() const
{
    return _incidentRunner->ActiveIncident() != nullptr;
}

bool IncidentManager::IsActiveIncidentLoaded() const
{
    // The active check comes first, so the runner is asked about loading only while it has an
    // incident.
    return HasActiveIncident() && _incidentRunner->IsIncidentLoaded();
}

void IncidentManager::DebugDrawActiveIncident()
{
    _incidentRunner->DrawDebugGui();
}

// Every map tap arrives here, so other entity kinds are dropped first. The result of StartIncident
// is ignored on purpose: a tap while another incident runs simply changes nothing.
void IncidentManager::OnEntityInteraction(const Map::EntityInteraction& interaction)
{
    if (interaction.EntityType != Map::MapEntityKind::IncidentSpawn)
        return;
    const auto spawn = Map::Entities::MapHelper::GetIncidentEntity(interaction.EntityId);
    if (!spawn)
    {
        LogGroup().Warning("The tapped incident {0} has no spawn record", interaction.EntityId);
        return;
    }
    (void)StartIncident(*spawn);
}

void IncidentManager::OnEncounterEventPreload(const Map::EvtEncounterMapTransitionPreloadEvent& evt) const
{
    // The null test must stay first, as the type is read through the same pointer. Transitions to
    // other encounter types are normal traffic and leave without a log line.
    if (evt.TransitionData == nullptr ||
        evt.TransitionData->TargetEncounterType() != Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident)
        return;
    // The declared type alone does not prove the object's class, so the cast is checked; a
    // mismatch is logged and no start event is sent.
    const auto* incident = dynamic_cast<const Activities::IncidentTransitionData*>(evt.TransitionData.get());
    if (incident == nullptr)
    {
        LogGroup().Error("An incident's transition came without the incident's data");
        return;
    }
    // Passes on the incident, character and consumables chosen for the transition. The manager
    // does not call its runner here; the event reaches whoever subscribes to the channel.
    Core::StaticCh<Activities::EvtIncidentStart>::Send(
        {incident->IncidentId, incident->Character, incident->Consumables, false});
}

} // namespace Ruvadi::Activities::Incident
