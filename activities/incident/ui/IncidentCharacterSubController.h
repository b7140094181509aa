#pragma once
// One card of the incident overview's hero grid: the hero's portrait, the incident skill's icon, the hero's power in
// that skill and name, and a button that hands the card's id and hero to the screen. An empty hero hides the card; a
// change of the hero's record refreshes it. Made and disposed by IncidentOverviewController; main thread only.

#include "core/ChList.h"
#include "protocol/core/CharacterCommon.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::Incident
{

class IncidentCharacterSubController final : public UI::Framework::BaseSubController
{
public:
    // Called with the card's id and hero.
    using PressAction = std::function<void(const std::string&, const std::string&)>;

    IncidentCharacterSubController(std::string id, std::string parentControllerId, const std::string& charKey,
                                   Protos::Common::CharacterSkillType incidentSkillType,
                                   PressAction actionOnMainButtonPress, std::int32_t difficulty);
    ~IncidentCharacterSubController() override;

    // Shows the hero (an empty or blank id hides the card).
    void SetCharacterInformation(const std::string& charKey, Protos::Common::CharacterSkillType skillType);
    void Display(bool display);
    void SelectCharacter(bool select);
    [[nodiscard]] std::string GetSkillIconPath() const;
    // The sprite of a skill's icon ("vs_ui_icon_" and the skill's value name); the app's content has one for each
    // skill.
    [[nodiscard]] static std::string SkillIconPath(Protos::Common::CharacterSkillType skillType);
    [[nodiscard]] std::int32_t GetSkillPower() const;
    void OnButtonPress() const;
    void Dispose() override;

    [[nodiscard]] const std::string& CharKey() const { return _charKey; }
    [[nodiscard]] UI::Framework::RectElement& ControlRect() const { return *m_controlRect; }
    [[nodiscard]] UI::Framework::TextElement& PowerText() const { return *m_powerText; }
    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *_nameText; }
    [[nodiscard]] UI::Framework::ImageElement& SelectedImage() const { return *_selected; }

private:
    std::string _parentControllerId;
    std::string _charKey;
    Protos::Common::CharacterSkillType _incidentSkillType;
    std::int32_t _difficulty; // the goal power; stored only
    PressAction _actionOnMainButtonPress;
    Core::ChList _uiCharacterUpdatesChList;
    Core::ChList _playerCharacterUpdatesChlList;
    std::shared_ptr<UI::Framework::ImageElement> _portrait;
    std::shared_ptr<UI::Framework::ImageElement> m_default;
    std::shared_ptr<UI::Framework::ImageElement> _disabled;
    std::shared_ptr<UI::Framework::ImageElement> _selected;
    std::shared_ptr<UI::Framework::ButtonElement> _button;
    std::shared_ptr<UI::Framework::RectElement> m_controlRect;
    std::shared_ptr<UI::Framework::ImageElement> m_skillIcon;
    std::shared_ptr<UI::Framework::TextElement> m_powerText;
    std::shared_ptr<UI::Framework::TextElement> _nameText;
};

} // namespace Ruvadi::Activities::Incident
