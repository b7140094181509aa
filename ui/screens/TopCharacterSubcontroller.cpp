/*
 * Builds the card's elements under the parent controller and fills them from the roster for one
 * hero key at a time. The constructor and later callers share one path, which decides visibility
 * first and then binds the button, texts and portrait. The skill type and the press action are set
 * at construction and reused for each hero shown.
 */
#include "ui/screens/TopCharacterSubcontroller.h"

#include "core/Singleton.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

namespace Ruvadi::UI::Screens
{

TopCharacterSubcontroller::TopCharacterSubcontroller(std::string id, const std::string& parentControllerId,
                                                     Protos::Common::CharacterSkillType skillType,
                                                     const std::string& charKey, PressedAction pressedAction)
    : BaseSubController(std::move(id)), _skillType(skillType), _pressedAction(std::move(pressedAction)),
      _rectParent(
          Framework::MakeElement<Framework::RectElement>(ElementId("list_rect_parent"), parentControllerId, true)),
      _portrait(Framework::MakeElement<Framework::ImageElement>(ElementId("list_selected_portrait"), parentControllerId,
                                                                std::string(), 1.0F)),
      m_skillPowerText(Framework::MakeElement<Framework::TextElement>(ElementId("list_selected_skillpower_text"),
                                                                      parentControllerId)),
      _nameText(
          Framework::MakeElement<Framework::TextElement>(ElementId("list_selected_name_text"), parentControllerId)),
      _button(Framework::MakeElement<Framework::ButtonElement>(ElementId("list_selected_btn"), parentControllerId,
                                                               std::string(), std::string(), std::function<void()>(),
                                                               Framework::TextReferenceList()))
{
    // Runs in the body because it uses all five elements, which the initialiser list has made by
    // now; the button has an empty click action until this call binds one.
    SetCharacterInformation(charKey);
}

void TopCharacterSubcontroller::SetCharacterInformation(const std::string& charKey)
{
    if (charKey.empty())
    {
        _rectParent->SetActive(false, false);
        return;
    }
    if (charKey == _charKey)
        return;
    _rectParent->SetActive(true, false);
    _charKey = charKey;
    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    const int power = roster.GetSkillPowerForCharacter(charKey, Protos::Common::SkillSetType::INCIDENT, _skillType);
    // With a power of 0 the card is hidden here and nothing below runs; with 1250 it stays visible
    // and the label reads "1250".
    if (power <= 0)
    {
        _rectParent->SetActive(false, false);
        return;
    }
    // The handler holds its own copies of the action and the key, so a click does not read this
    // object. It is bound again for each hero, since the key is fixed at capture.
    _button->SetButtonEventOnClick(
        [action = _pressedAction, charKey]
        {
            // Calling an empty std::function throws, so a card made without an action ignores the
            // press.
            if (action)
                action(charKey);
        });
    _skillLevel = std::to_string(power);
    m_skillPowerText->SetText(_skillLevel, Framework::TextReferenceList());
    // A hero without a name gets an empty label, which also clears the previous hero's name.
    _nameText->SetText(roster.GetCharacterName(charKey).value_or(std::string()), Framework::TextReferenceList());
    _portrait->SetImagePath(Framework::UIAssetLoadHelper::GetPortraitId(charKey), {});
}

} // namespace Ruvadi::UI::Screens
