#pragma once
// What the combat scene controller asks of its floating-interface element: the current record, a new actor to
// decorate (announced to the bound controls at once) and a quiet reset at the unload. Main thread only.

#include "combat/presentation/ui/CombatVisualUIData.h"

#include <cstdint>

namespace Ruvadi::Combat::Presentation
{

class CharacterVisuals;

class ICombatVisualsUIElement
{
public:
    ICombatVisualsUIElement() = default;
    ICombatVisualsUIElement(const ICombatVisualsUIElement&) = delete;
    ICombatVisualsUIElement& operator=(const ICombatVisualsUIElement&) = delete;
    virtual ~ICombatVisualsUIElement() = default;

    [[nodiscard]] virtual CombatVisualUIData Data() const = 0;
    virtual void SpawnNewUIElement(std::int32_t id, CharacterVisuals* actorVisuals) = 0;
    virtual void ClearData() = 0;
};

} // namespace Ruvadi::Combat::Presentation
