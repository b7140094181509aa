#include "avatar/ui/CharacterSelectSubController.h"

#include "core/Singleton.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;

namespace
{

// The character's name as a text key, for the button's label; none without the text manager.
std::string NameKey(const std::string& characterId)
{
    const auto* texts = Core::Singleton<F::ITextManager>::Get(); // Get: a run without texts labels nothing
    return texts != nullptr ? texts->GetCharacterTextValueKey(F::CharacterFieldEnum::HeroName, characterId)
                            : std::string();
}

} // namespace

CharacterSelectSubController::CharacterSelectSubController(std::string id, const std::string& parentControllerId,
                                                           std::string characterId, PressAction onPressAction)
    : BaseSubController(std::move(id)), _characterId(std::move(characterId)), _onPressAction(std::move(onPressAction))
{
    _button = F::MakeElement<F::ButtonElement>(
        ElementId("char_btn"), parentControllerId, NameKey(_characterId), std::string(), [this] { OnPressed(); },
        F::TextReferenceList());
}

void CharacterSelectSubController::OnPressed()
{
    if (_onPressAction)
        _onPressAction(_characterId);
}

} // namespace Ruvadi::Avatar::UI
