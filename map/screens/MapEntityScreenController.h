#pragma once
// The base of every modal that a tapped map entity opens (the villain spawn overview, the faction base landing, the
// activities' spawn screens): its confirm button works only while the player stands near the entity, and follows
// the player's distance while the modal is open. Pressed from farther away the button stays pressable, is drawn
// grey and shows the move-closer notice over the map instead of confirming.
//
// Each subclass hears every EntityInteraction (CheckForModalUpdate) and starts the tracking of the interactions of
// its own kind with UpdateModalConfirmation; from then on each EvtEntityInteractStateUpdate of that entity sets the
// button again, until the subclass ends the tracking (EndEntityTracking) when its modal closes, confirms or hides.
// A device-side entity that comes without threshold settings counts as near; a stream entity without them counts
// as far. Made once per run by the UI manager; main thread only.
//
//     class SpawnModal final : public MapEntityScreenController
//     {
//     public:
//         SpawnModal() : MapEntityScreenController("Spawn_Controller") { SetConfirmModalButton(m_go); }
//     protected:
//         void CheckForModalUpdate(const EntityInteraction& i) override { if (Mine(i)) UpdateModalConfirmation(i); }
//         void OnModalConfirmed() override { EndEntityTracking(); Start(); }
//     };

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "map/api/EntityInteraction.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/api/MapEntityStateEvents.h"
#include "ui/framework/controllers/BaseController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class IButtonElement;
}

namespace Ruvadi::Map::Screens
{

class MapEntityScreenController : public UI::Framework::BaseController
{
public:
    // The notice's header text key.
    static constexpr const char* kMoveCloserTextKey = "UI.Map.Map_Controller.move_closer_text";

    ~MapEntityScreenController() override;
    MapEntityScreenController(const MapEntityScreenController&) = delete;
    MapEntityScreenController& operator=(const MapEntityScreenController&) = delete;

    // "ui.map_entity_screen_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The entity whose distance the confirm button follows; empty before the first tracking.
    [[nodiscard]] const std::string& TrackedEntityId() const { return _mapEntityId; }
    [[nodiscard]] bool IsTracking() const { return !_entityTrackingList.IsEmpty(); }
    // What the button does now: true while it confirms, false while it shows the move-closer notice.
    [[nodiscard]] bool ConfirmEnabled() const { return m_confirmEnabled; }

protected:
    // Subscribes CheckForModalUpdate to EntityInteraction for the controller's whole life.
    explicit MapEntityScreenController(std::string controllerId);

    // Called for every EntityInteraction: a subclass takes only the interactions of its own kind.
    virtual void CheckForModalUpdate(const EntityInteraction& interaction) = 0;
    // The confirm press while the player is near.
    virtual void OnModalConfirmed() = 0;
    // The base: the button is grey exactly while not near, and its press confirms while near and shows the
    // move-closer notice otherwise. A subclass that extends it calls this first.
    virtual void SetModalConfirmation(bool status);

    // Starts following the interaction's entity (ending the tracking of any entity before it) and sets the button
    // by the interaction's band.
    void UpdateModalConfirmation(const EntityInteraction& interaction);
    // A band change of the tracked entity sets the button again; other entities' changes are ignored.
    void UpdateModalConfirmationWhileOpen(const EvtEntityInteractStateUpdate& update);
    // Stops following the entity's distance (nothing while not tracking).
    void EndEntityTracking();
    // The button this base manages; a subclass sets it at construction and may change it later. Null: none.
    void SetConfirmModalButton(std::shared_ptr<UI::Framework::IButtonElement> button);
    [[nodiscard]] UI::Framework::IButtonElement* ConfirmModalButton() const { return _confirmModalButton.get(); }
    // Drops both subscriptions; a subclass's Dispose calls it. Also run by the destructor.
    void DisposeEntityScreen();
    // The notice over the map that asks the player to walk closer.
    void ShowMoveCloserNotice() const;

private:
    // Tells the road hook that the confirm button (by its element id) was pressed, in either state.
    void ReportConfirmPress() const;

    Core::ChList _baseChList;
    std::string _mapEntityId;
    Core::ChList _entityTrackingList;
    std::shared_ptr<UI::Framework::IButtonElement> _confirmModalButton;
    bool m_confirmEnabled = false;
};

} // namespace Ruvadi::Map::Screens
