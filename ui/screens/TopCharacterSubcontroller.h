#pragma once
// One hero card of the incident overview's carousel: the hero's portrait, name and skill power for the incident's
// skill, and a button that hands the hero's key to the screen. A hero without power for the skill (or an empty
// key) hides the card. Main thread only.

#include "protocol/core/CharacterCommon.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class TopCharacterSubcontroller final : public Framework::BaseSubController
{
public:
    using PressedAction = std::function<void(const std::string&)>;

    // Makes the five elements, then shows `charKey`.
    TopCharacterSubcontroller(std::string id, const std::string& parentControllerId,
                              Protos::Common::CharacterSkillType skillType, const std::string& charKey,
                              PressedAction pressedAction);

    // Nothing for the hero already shown; otherwise shows the hero, or hides the card when the key is empty or the
    // hero has no power for the skill.
    void SetCharacterInformation(const std::string& charKey);
    void Dispose() override {}

    [[nodiscard]] const std::string& CharKey() const { return _charKey; }
    [[nodiscard]] const std::string& SkillLevel() const { return _skillLevel; }
    [[nodiscard]] Framework::RectElement& RectParent() const { return *_rectParent; }
    [[nodiscard]] Framework::ImageElement& Portrait() const { return *_portrait; }
    [[nodiscard]] Framework::TextElement& SkillPowerText() const { return *m_skillPowerText; }
    [[nodiscard]] Framework::TextElement& NameText() const { return *_nameText; }
    [[nodiscard]] Framework::ButtonElement& Button() const { return *_button; }

private:
    std::string _charKey;
    Protos::Common::CharacterSkillType _skillType;
    std::string _skillLevel;
    PressedAction _pressedAction;
    std::shared_ptr<Framework::RectElement> _rectParent;
    std::shared_ptr<Framework::ImageElement> _portrait;
    std::shared_ptr<Framework::TextElement> m_skillPowerText;
    std::shared_ptr<Framework::TextElement> _nameText;
    std::shared_ptr<Framework::ButtonElement> _button;
};

} // namespace Ruvadi::UI::Screens
