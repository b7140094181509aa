/*
 * Builds a slot button and an embedded hero entry under one shared id, and passes presses on with
 * the slot index and character id fixed at construction.
 */
#include "combat/presentation/ui/CombatVisualCharacterSlotController.h"

#include "ui/framework/elements/ButtonElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

// The embedded entry copies the press action before _onPressedAction takes it by move. This
// follows the members' declaration order, so reordering them could hand the entry an emptied
// action.
CombatVisualCharacterSlotController::CombatVisualCharacterSlotController(
    const std::string& id, std::int32_t slotIndex, bool unchangable, const std::string& controllerId,
    std::string characterName, CombatCharacterEntrySubController::PressedAction onPressedAction)
    : BaseSubController(id + std::to_string(slotIndex)),
      CharacterController(id + std::to_string(slotIndex), slotIndex, controllerId, onPressedAction),
      _onPressedAction(std::move(onPressedAction)), _slotIndex(slotIndex), _unchangable(unchangable),
      _charId(std::move(characterName))
{
    _slotButton = UI::Framework::MakeElement<UI::Framework::ButtonElement>(
        ElementId("button_slot"), controllerId, std::string(), std::string(), [this] { PressedAction(); },
        UI::Framework::TextReferenceList{});
}

void CombatVisualCharacterSlotController::PressedAction() const
{
    // A locked slot or an empty action makes the press do nothing.
    if (_unchangable || !_onPressedAction)
        return;
    _onPressedAction(_slotIndex, _charId);
}

} // namespace Ruvadi::Combat::Presentation
