/*
 * Shows one hero in a list row: portrait, power in the incident's skill, selected mark and a
 * button. A press only calls the action given at construction, with the row's id and hero key; it
 * does not mark the row. The mark changes when an EvtUICharacterSelect for this row arrives.
 * SetCharacterInformation can put another hero in the same row, and Dispose ends both the event
 * subscription and the press action.
 */
#include "activities/incident/ui/IncidentTopCharacterSubController.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/EvtUICharacterSelect.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

namespace Ruvadi::Activities::Incident
{

namespace Elements = UI::Framework;

IncidentTopCharacterSubController::IncidentTopCharacterSubController(
    std::string id, std::string parentControllerId, const std::string& charKey,
    Protos::Common::CharacterSkillType incidentSkillType, PressAction actionOnMainButtonPress)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId)),
      _incidentSkillType(incidentSkillType), _actionOnMainButtonPress(std::move(actionOnMainButtonPress)),
      _button(Elements::MakeElement<Elements::ButtonElement>(
          ElementId("list_btn_main"), _parentControllerId, std::string(), std::string(),
          [this]
          {
              // _charKey is read at the press, so after a change of hero the action gets the new
              // key. The check covers an action that was empty from the start or cleared by
              // Dispose.
              if (_actionOnMainButtonPress)
                  _actionOnMainButtonPress(Id(), _charKey);
          },
          Elements::TextReferenceList())),
      _portrait(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_character"), _parentControllerId,
                                                              std::string(), 1.0F)),
      m_default(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_default"), _parentControllerId,
                                                              std::string("vs_ui_background_default"), 1.0F)),
      _disabled(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_disabled"), _parentControllerId,
                                                              std::string("vs_ui_background_default"), 1.0F)),
      _selected(Elements::MakeElement<Elements::ImageElement>(ElementId("list_img_selected"), _parentControllerId,
                                                              std::string("vs_ui_background_selected"), 1.0F)),
      m_powerText(Elements::MakeElement<Elements::TextElement>(ElementId("list_txt_power"), _parentControllerId))
{
    // The handler captures this, so the subscription must end before the object does; the
    // destructor sees to that through Dispose.
    m_characterSelect = Core::StaticCh<Elements::EvtUICharacterSelect>::Subscribe(
        [this](const Elements::EvtUICharacterSelect& evt)
        {
            // Both must match, as a row id alone does not tell which controller the event is meant
            // for. Selected may be false, which takes the mark off.
            if (evt.Id == Id() && evt.Sender == _parentControllerId)
                SelectCharacter(evt.Selected);
        });
    // Runs last because it writes to the elements made above; the portrait has no picture until
    // then.
    SetCharacterInformation(charKey);
}

IncidentTopCharacterSubController::~IncidentTopCharacterSubController()
{
    Dispose();
}

void IncidentTopCharacterSubController::SetCharacterInformation(const std::string& charKey)
{
    _charKey = charKey;
    _portrait->SetImagePath(Core::Format("vs_ui_port_{0}", charKey), {});
    // Without a roster the row still fills in and its power reads "0".
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no power
    const int power =
        roster != nullptr
            ? roster->GetSkillPowerForCharacter(charKey, Protos::Common::SkillSetType::INCIDENT, _incidentSkillType)
            : 0;
    m_powerText->SetText(std::to_string(power), {});
    _disabled->SetActive(true);
    _button->SetInteractable(true);
    // A new hero starts unmarked, even if the row was selected before.
    _selected->SetActive(false);
}

void IncidentTopCharacterSubController::SelectCharacter(bool select)
{
    _selected->SetActive(select);
}

void IncidentTopCharacterSubController::Dispose()
{
    m_characterSelect.Dispose();
    _actionOnMainButtonPress = nullptr;
}

} // namespace Ruvadi::Activities::Incident
