/*
 * Fills a fixed set of UI elements from one hero key and one skill type, and keeps them in step
 * with two message channels. The constructor builds the elements, subscribes to selection messages
 * and then runs SetCharacterInformation, which also serves as the refresh path when the hero's
 * record changes. Presses go out through the action given at construction, with nothing decided
 * here. Dispose ends both subscriptions and drops the action, so a card that a list still holds no
 * longer reacts.
 */
#include "activities/incident/ui/IncidentCharacterSubController.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/EvtUICharacterSelect.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <cctype>

namespace Ruvadi::Activities::Incident
{

namespace Elements = UI::Framework;

// The base class gets the id before any ElementId call runs, and _parentControllerId is declared
// ahead of the elements, so it is already filled from the moved argument when they read it. The
// subscriptions capture this, so they must not outlive the card.
IncidentCharacterSubController::IncidentCharacterSubController(std::string id, std::string parentControllerId,
                                                               const std::string& charKey,
                                                               Protos::Common::CharacterSkillType incidentSkillType,
                                                               PressAction actionOnMainButtonPress,
                                                               std::int32_t difficulty)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId)),
      _incidentSkillType(incidentSkillType), _difficulty(difficulty),
      _actionOnMainButtonPress(std::move(actionOnMainButtonPress)),
      _portrait(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_character"), _parentControllerId,
                                                              std::string(), 1.0F)),
      m_default(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_default"), _parentControllerId,
                                                              std::string("vs_ui_background_default"), 1.0F)),
      _disabled(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_disabled"), _parentControllerId,
                                                              std::string("vs_ui_background_default"), 1.0F)),
      _selected(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_selected"), _parentControllerId,
                                                              std::string("vs_ui_background_selected"), 1.0F)),
      _button(Elements::MakeElement<Elements::ButtonElement>(
          ElementId("list_btn_main"), _parentControllerId, std::string(), std::string(), [this] { OnButtonPress(); },
          Elements::TextReferenceList())),
      m_controlRect(Elements::MakeElement<Elements::RectElement>(ElementId("control_rect"), _parentControllerId, true)),
      m_skillIcon(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_skill"), _parentControllerId,
                                                                std::string(), 1.0F)),
      m_powerText(Elements::MakeElement<Elements::TextElement>(ElementId("list_txt_power"), _parentControllerId)),
      _nameText(Elements::MakeElement<Elements::TextElement>(ElementId("list_txt_name"), _parentControllerId))
{
    _uiCharacterUpdatesChList = Core::StaticCh<Elements::EvtUICharacterSelect>::Subscribe(
        [this](const Elements::EvtUICharacterSelect& evt)
        {
            // The channel is shared by all listeners to this message type, so the card picks out
            // its own messages by id; the sender check keeps out one with the same id from another
            // controller.
            if (evt.Id == Id() && evt.Sender == _parentControllerId)
                SelectCharacter(evt.Selected);
        });
    SetCharacterInformation(charKey, incidentSkillType);
}

IncidentCharacterSubController::~IncidentCharacterSubController()
{
    // The class is final, so this call reaches the Dispose below. The owner may have disposed the
    // card already, so Dispose has to stand a second run.
    Dispose();
}

void IncidentCharacterSubController::SetCharacterInformation(const std::string& charKey,
                                                             Protos::Common::CharacterSkillType skillType)
{
    // all_of is true for an empty range, so an empty key and a key of spaces both take this
    // branch. The lambda takes unsigned char because std::isspace is undefined for negative values
    // other than EOF.
    if (std::all_of(charKey.begin(), charKey.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
    {
        Display(false);
        return;
    }
    Display(true);
    _charKey = charKey;
    // The lambda reads _charKey and _incidentSkillType when a message arrives, so it follows the
    // card's present hero and not one captured here.
    _playerCharacterUpdatesChlList = Core::StaticCh<State::EvtPlayerCharacterUpdate>::Subscribe(
        [this](const State::EvtPlayerCharacterUpdate& msg)
        {
            if (msg.Id == _charKey)
                SetCharacterInformation(_charKey, _incidentSkillType);
        });
    // Must come before the icon and the power: GetSkillIconPath and GetSkillPower read this field,
    // not the parameter. GetSkillPower also needs the _charKey stored above.
    _incidentSkillType = skillType;
    _portrait->SetImagePath(Elements::UIAssetLoadHelper::GetPortraitId(charKey), {});
    m_skillIcon->SetImagePath(GetSkillIconPath(), {});
    m_powerText->SetText(std::to_string(GetSkillPower()), {});
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no name
    // A hero without a name in the roster shows its key instead.
    _nameText->SetText(roster != nullptr ? roster->GetCharacterName(charKey).value_or(charKey) : charKey, {});
    _disabled->SetActive(true);
    // A refresh ends with the highlight off; SelectCharacter, called directly or by a selection
    // message, turns it on again.
    _selected->SetActive(false);
}

void IncidentCharacterSubController::Display(bool display)
{
    m_controlRect->SetActive(display, false);
}

void IncidentCharacterSubController::SelectCharacter(bool select)
{
    _selected->SetActive(select);
}

std::string IncidentCharacterSubController::GetSkillIconPath() const
{
    return SkillIconPath(_incidentSkillType);
}

std::string IncidentCharacterSubController::SkillIconPath(Protos::Common::CharacterSkillType skillType)
{
    return Core::Format("vs_ui_icon_{0}", Protocol::EnumNameOrNumber(skillType));
}

std::int32_t IncidentCharacterSubController::GetSkillPower() const
{
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no power
    return roster != nullptr
               ? roster->GetSkillPowerForCharacter(_charKey, Protos::Common::SkillSetType::INCIDENT, _incidentSkillType)
               : 0;
}

void IncidentCharacterSubController::OnButtonPress() const
{
    // Calling an empty std::function throws std::bad_function_call. The action is empty after
    // Dispose, so a late press ends here.
    if (_actionOnMainButtonPress)
        _actionOnMainButtonPress(Id(), _charKey);
}

void IncidentCharacterSubController::Dispose()
{
    _uiCharacterUpdatesChList.Dispose();
    _playerCharacterUpdatesChlList.Dispose();
    _actionOnMainButtonPress = nullptr;
}

} // namespace Ruvadi::Activities::Incident
