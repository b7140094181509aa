#pragma once
// The map side of a rift rescue: answers the tap on an encounter spawn whose encounter is a rift rescue. Too far
// away, the player sees the move-closer notice and the map's interaction ends; near, the tap itself is the player's
// confirmation. The start (EvtRiftRescueStart) goes out once both the confirmation and the run's announcement that it
// is loading (EvtEncounterStarted) are there, in either order; then both return to unset. A cancelled run clears the
// active encounter and ends the interaction.
//
// Where this departs from the plain form, on purpose:
//   - both flags clear when a run is cancelled and at each new rift rescue interaction, so a confirmation or a loading
//     announcement left over from an earlier visit can never start a later rift rescue before that one has loaded;
//   - a tap from too far declines the run that the same tap starts (the map starts the encounter whatever the
//     distance): EvtRiftRescueStartDeclined with the spawn's id goes out at once and again when that run announces
//     its loading, and the runner cancels it, so it neither waits in Loading for good nor holds the runner and the
//     active encounter against the next rift rescue the player taps.
//
// Made once per run by the UI manager from the app's controller table (kRiftRescueEntityControllerRow). Main thread.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "map/screens/MapEntityScreenController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <string>

namespace Ruvadi::Activities::RiftRescue::UI
{

class RiftRescueEntityController final : public Map::Screens::MapEntityScreenController
{
public:
    static constexpr const char* CONTROLLER_ID = "RiftRescueEntity_Controller";
    static constexpr const char* kMissingEncounterError = "Could not find encounter with id ";

    RiftRescueEntityController();
    ~RiftRescueEntityController() override;
    RiftRescueEntityController(const RiftRescueEntityController&) = delete;
    RiftRescueEntityController& operator=(const RiftRescueEntityController&) = delete;

    // "ui.rift_rescue_entity_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Sends the start once both flags are set, then clears them.
    void CheckAndStartRiftRescueWhenReady();
    // Ends the map's interaction and the distance tracking.
    void HideModal();
    void OnRiftRescueReadyToStart();
    void OnRiftRescueCancelled();

    [[nodiscard]] bool StartTriggered() const { return _riftRescueStartTriggered; }
    [[nodiscard]] bool ReadyToStart() const { return _riftRescueReadyToStart; }

protected:
    // Takes an encounter spawn whose encounter is a rift rescue.
    void CheckForModalUpdate(const Map::EntityInteraction& interaction) override;
    // Near: confirms at once; not near: the move-closer notice, and the interaction ends.
    void SetModalConfirmation(bool status) override;
    void OnModalConfirmed() override;

private:
    // Declines the run of that spawn (see above).
    void DeclineStart(const std::string& spawnId) const;

    Core::ChList _chList;
    // The spawn tapped from too far, until its run announces its loading (or the next rift rescue interaction).
    std::string m_declinedSpawnId;
    bool _riftRescueStartTriggered = false;
    bool _riftRescueReadyToStart = false;
};

inline constexpr Ruvadi::UI::Framework::ControllerRegistrar kRiftRescueEntityControllerRow =
    Ruvadi::UI::Framework::ControllerRegistrar::Of<RiftRescueEntityController>(
        "Ruvadi.RiftRescue.UI.RiftRescueEntityController");

} // namespace Ruvadi::Activities::RiftRescue::UI
