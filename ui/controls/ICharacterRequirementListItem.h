#pragma once
// A row of a character requirements list: filled from one requirement line, and the object the list destroys
// when it rebuilds. Implemented by the row template's component; main thread only.

#include "ui/framework/elements/CharacterRequirementsElement.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Controls
{

class ICharacterRequirementListItem
{
public:
    virtual ~ICharacterRequirementListItem() = default;

    // Shows the line: its icon and text, or hides the row for a line of no known kind.
    virtual void Init(const Framework::CharacterRequirementsData::RequirementData& data) = 0;
    [[nodiscard]] virtual Engine::GameObject& GameObject() const = 0;
};

} // namespace Ruvadi::UI::Controls
