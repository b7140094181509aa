#pragma once
// A hero card of the incident's own card row: portrait, backgrounds, the hero's incident skill power and a button
// that hands the card's id and hero to its owner; its selected background follows EvtUICharacterSelect. The overview
// fills the shared carousel's cards (TopCharacterSubcontroller) instead; this variant is for screens that want the
// incident's card art. Main thread only.

#include "core/ChList.h"
#include "protocol/core/CharacterCommon.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::Incident
{

class IncidentTopCharacterSubController final : public UI::Framework::BaseSubController
{
public:
    // The charge one selection of the card costs.
    static constexpr int ChargePerSelection = 1;
    using PressAction = std::function<void(const std::string&, const std::string&)>;

    IncidentTopCharacterSubController(std::string id, std::string parentControllerId, const std::string& charKey,
                                      Protos::Common::CharacterSkillType incidentSkillType,
                                      PressAction actionOnMainButtonPress);
    ~IncidentTopCharacterSubController() override;

    void SetCharacterInformation(const std::string& charKey);
    void ReplaceCharacter(const std::string& charKey) { SetCharacterInformation(charKey); }
    void SelectCharacter(bool select);
    void Dispose() override;

    [[nodiscard]] const std::string& CharKey() const { return _charKey; }
    [[nodiscard]] UI::Framework::TextElement& PowerText() const { return *m_powerText; }
    [[nodiscard]] UI::Framework::ButtonElement& MainButton() const { return *_button; }

private:
    std::string _parentControllerId;
    std::string _charKey;
    Protos::Common::CharacterSkillType _incidentSkillType;
    PressAction _actionOnMainButtonPress;
    Core::ChList m_characterSelect;
    std::shared_ptr<UI::Framework::ButtonElement> _button;
    std::shared_ptr<UI::Framework::ImageElement> _portrait;
    std::shared_ptr<UI::Framework::ImageElement> m_default;
    std::shared_ptr<UI::Framework::ImageElement> _disabled;
    std::shared_ptr<UI::Framework::ImageElement> _selected;
    std::shared_ptr<UI::Framework::TextElement> m_powerText;
};

} // namespace Ruvadi::Activities::Incident
