/*
 * Turns a preloaded map transition that carries incident data into two messages: the incident
 * start, sent within the same call, and the loaded report, sent from a later Update. The two steps
 * meet in m_loadedAt, which is empty while no report is owed.
 */
#include "app/IncidentManagerStandIn.h"

#include "activities/api/IncidentTransitionData.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"

namespace Ruvadi::App
{

void IncidentManagerStandIn::Create()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // a boot test has no engine
        runtime->CreateObject("[incident manager]", &runtime->PersistentScene()).AddComponent<IncidentManagerStandIn>();
}

void IncidentManagerStandIn::Awake()
{
    m_subscriptions = Core::StaticCh<Map::EvtEncounterMapTransitionPreloadEvent>::Subscribe(
        [this](const Map::EvtEncounterMapTransitionPreloadEvent& preload)
        {
            const auto* incident =
                dynamic_cast<const Activities::IncidentTransitionData*>(preload.TransitionData.get());
            if (incident == nullptr)
                return; // another kind's transition
            Core::StaticCh<Activities::EvtIncidentStart>::Send(
                {incident->IncidentId, incident->Character, incident->Consumables});
            // A second incident before the report moves the time and adds no report: preloads at
            // 10.0 and 11.0 give one report, at the first Update from 13.0 on.
            m_loadedAt = GetRuntime().GameTime() + kLoadSeconds;
        });
}

void IncidentManagerStandIn::Update()
{
    if (!m_loadedAt || GetRuntime().GameTime() < *m_loadedAt)
        return;
    // Emptied before the send, so that an incident preloaded by a listener during it keeps its own
    // time.
    m_loadedAt.reset();
    Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
}

void IncidentManagerStandIn::OnDestroy()
{
    // The handler captures this, so it must not outlive the component.
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
