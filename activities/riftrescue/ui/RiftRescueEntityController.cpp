/*
 * Joins two independent signals, the player's confirmed tap and the announcement of a started
 * encounter, into a single start event for a rift rescue. Taps come in through CheckForModalUpdate
 * and channel events through the two subscriptions, and both sides meet in
 * CheckAndStartRiftRescueWhenReady by way of two flags. A remembered spawn id is the third piece
 * of state: while it is set, the next announcement is answered with a decline.
 */
#include "activities/riftrescue/ui/RiftRescueEntityController.h"

#include "activities/SpawnEncounter.h"
#include "activities/api/RiftRescueEvents.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/EntityInteraction.h"

namespace Ruvadi::Activities::RiftRescue::UI
{

const Core::LogGroup& RiftRescueEntityController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.rift_rescue_entity_controller", Core::LogLevel::Error);
    return s_log;
}

RiftRescueEntityController::RiftRescueEntityController() : MapEntityScreenController(CONTROLLER_ID)
{
    _chList = Core::StaticCh<Combat::Presentation::EvtEncounterStarted>::Subscribe(
        [this](const Combat::Presentation::EvtEncounterStarted&) { OnRiftRescueReadyToStart(); });
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueCancelled>::Subscribe(
        [this](const Activities::EvtRiftRescueCancelled&) { OnRiftRescueCancelled(); }));
}

RiftRescueEntityController::~RiftRescueEntityController()
{
    // The subscriptions capture this, so they end first and no event can reach the object while
    // its screen is being torn down.
    _chList.Dispose();
    DisposeEntityScreen();
}

void RiftRescueEntityController::CheckForModalUpdate(const Map::EntityInteraction& interaction)
{
    // The three early returns leave the flags and the declined id as they are; only a rift rescue
    // spawn begins a new visit.
    const auto found = Activities::FindSpawnEncounter(interaction);
    if (!found)
        return;
    if (!found->Encounter)
    {
        Log().Error("{0}{1}", kMissingEncounterError, found->EncounterId);
        return;
    }
    if (found->Encounter->TypeCase() != Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue)
        return;
    // A new visit: nothing of an earlier one may start it. Its run announces its loading only after this delivery.
    _riftRescueStartTriggered = false;
    _riftRescueReadyToStart = false;
    m_declinedSpawnId.clear();
    // Comes after the clearing, so a confirmation or decline made during this call is not wiped.
    UpdateModalConfirmation(interaction);
}

void RiftRescueEntityController::SetModalConfirmation(bool status)
{
    if (status)
    {
        OnModalConfirmed();
        return;
    }
    // Read before the tracking ends with the modal.
    const std::string spawnId = TrackedEntityId();
    ShowMoveCloserNotice();
    HideModal();
    if (spawnId.empty())
        return;
    // The run of this tap may have announced itself already (it is started by the same tap); if not, it is
    // declined again when it does.
    m_declinedSpawnId = spawnId;
    // The id is stored before this goes out: if the run's cancellation arrives during the send,
    // OnRiftRescueCancelled clears it, whereas storing it afterwards would leave it behind to
    // decline a later run.
    DeclineStart(spawnId);
}

void RiftRescueEntityController::DeclineStart(const std::string& spawnId) const
{
    Log().Trace("[RiftRescueManager] Declined the start of the rift rescue of {0}: too far", spawnId);
    Core::StaticCh<Activities::EvtRiftRescueStartDeclined>::Send(Activities::EvtRiftRescueStartDeclined{spawnId});
}

void RiftRescueEntityController::OnModalConfirmed()
{
    _riftRescueStartTriggered = true;
    CheckAndStartRiftRescueWhenReady();
}

void RiftRescueEntityController::HideModal()
{
    Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
    EndEntityTracking();
}

void RiftRescueEntityController::CheckAndStartRiftRescueWhenReady()
{
    // Each side sets its own flag and then calls this. Tap first: triggered is true and ready
    // false, so it returns; the announcement then makes both true and the start is sent.
    if (!_riftRescueStartTriggered || !_riftRescueReadyToStart)
        return;
    Log().Trace("[RiftRescueManager] Triggered EvtRiftRescueStart");
    Core::StaticCh<Activities::EvtRiftRescueStart>::Send(Activities::EvtRiftRescueStart{});
    EndEntityTracking();
    _riftRescueStartTriggered = false;
    _riftRescueReadyToStart = false;
}

void RiftRescueEntityController::OnRiftRescueReadyToStart()
{
    if (!m_declinedSpawnId.empty())
    {
        // The announcement of the run the far tap started: it is declined, not made ready.
        const std::string spawnId = std::move(m_declinedSpawnId);
        // A moved-from string has unspecified content, so clear() makes sure that just one
        // announcement is declined.
        m_declinedSpawnId.clear();
        DeclineStart(spawnId);
        return;
    }
    _riftRescueReadyToStart = true;
    CheckAndStartRiftRescueWhenReady();
}

void RiftRescueEntityController::OnRiftRescueCancelled()
{
    m_declinedSpawnId.clear();
    _riftRescueStartTriggered = false;
    _riftRescueReadyToStart = false;
    if (auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get()) // none without combat
        encounters->ClearActiveEncounter();
    Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
}

} // namespace Ruvadi::Activities::RiftRescue::UI
