/*
 * Both the actor id and its anchor go into the record before the update fires, so a control
 * reading the record back in its callback does not find one actor's id beside another's anchor.
 */
#include "combat/presentation/ui/CombatVisualsUIElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

CombatVisualsUIElement::CombatVisualsUIElement(UI::Framework::ElementKey key, std::string id, std::string controllerId)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    _data = CombatVisualUIData(Id());
}

void CombatVisualsUIElement::SpawnNewUIElement(std::int32_t id, CharacterVisuals* actorVisuals)
{
    _data._actorId = id;
    _data._parentTransform = actorVisuals;
    TriggerUpdateImmediate();
}

void CombatVisualsUIElement::ClearData()
{
    _data._actorId = CombatVisualUIData::kNoActor;
    _data._parentTransform = nullptr;
}

} // namespace Ruvadi::Combat::Presentation
