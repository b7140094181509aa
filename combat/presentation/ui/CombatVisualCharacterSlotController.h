#pragma once
// A character slot button of the loadout screens: its id is the given id followed by the slot index; its button
// "<own id>.button_slot" reports the slot and the character to the press action unless the slot cannot be changed;
// it embeds the hero entry (CombatCharacterEntrySubController, built empty). Main thread only.
//
//     CombatVisualCharacterSlotController slot("char_slot_", 1, false, "Combat_View_Loadout_Controller", "Vexa",
//                                              [](int index, const std::string& hero) { /* edit */ });

#include "combat/presentation/ui/CombatCharacterEntrySubController.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
}

namespace Ruvadi::Combat::Presentation
{

class CombatVisualCharacterSlotController final : public UI::Framework::BaseSubController
{
public:
    CombatVisualCharacterSlotController(const std::string& id, std::int32_t slotIndex, bool unchangable,
                                        const std::string& controllerId, std::string characterName,
                                        CombatCharacterEntrySubController::PressedAction onPressedAction);

    void PressedAction() const;
    void Dispose() override {}

    [[nodiscard]] std::int32_t SlotIndex() const { return _slotIndex; }
    [[nodiscard]] UI::Framework::ButtonElement& SlotButton() const { return *_slotButton; }

    CombatCharacterEntrySubController CharacterController;

private:
    CombatCharacterEntrySubController::PressedAction _onPressedAction;
    std::int32_t _slotIndex = 0;
    std::shared_ptr<UI::Framework::ButtonElement> _slotButton;
    bool _unchangable = false;
    std::string _charId;
};

} // namespace Ruvadi::Combat::Presentation
