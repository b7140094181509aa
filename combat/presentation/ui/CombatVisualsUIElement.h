#pragma once
// The combat scene's floating-interface element ("enemy_controller" under "CombatVisuals_Controller"): its record
// names the last actor spawned, and each spawn tells the bound CombatVisualsUIControl at once, which places one
// floating copy over that actor. Made with MakeElement by the combat scene controller; main thread only.
//
//     auto floating = MakeElement<CombatVisualsUIElement>("enemy_controller", "CombatVisuals_Controller");
//     floating->SpawnNewUIElement(evt.ActorId, evt.CharacterVisuals);

#include "combat/presentation/ui/CombatVisualUIData.h"
#include "combat/presentation/ui/ICombatVisualsUIElement.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{

class CombatVisualsUIElement final : public UI::Framework::BaseElement<CombatVisualUIData>,
                                     public ICombatVisualsUIElement
{
public:
    CombatVisualsUIElement(UI::Framework::ElementKey key, std::string id, std::string controllerId);

    [[nodiscard]] CombatVisualUIData Data() const override { return GetData(); }
    // The record names the actor and its anchor, then the bound controls hear of it before this returns.
    void SpawnNewUIElement(std::int32_t id, CharacterVisuals* actorVisuals) override;
    // No actor and no anchor, without telling anyone: copies already placed stay with their actors.
    void ClearData() override;
};

} // namespace Ruvadi::Combat::Presentation
