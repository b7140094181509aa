#include "avatar/ui/CharacterSelectSubController.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;

CharacterSelectSubController::CharacterSelectSubController(std::string id, const std::string& parentControllerId,
                                                           std::string characterId, PressAction onPressAction)
    : BaseSubController(std::move(id)), _characterId(std::move(characterId)), _onPressAction(std::move(onPressAction))
{
    _button = F::MakeElement<F::ButtonElement>(
        ElementId("char_btn"), parentControllerId, std::string(), std::string(), [this] { OnPressed(); },
        F::TextReferenceList());
}

void CharacterSelectSubController::OnPressed()
{
    if (_onPressAction)
        _onPressAction(_characterId);
}

} // namespace Ruvadi::Avatar::UI
