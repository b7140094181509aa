#pragma once
// One character button of another screen (the away-mission details): "{id}.char_btn" under the parent controller,
// labelled with the character's name key; pressing it tells the screen which character it stands for. Main thread
// only.

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
}

namespace Ruvadi::Avatar::UI
{

class CharacterSelectSubController final : public Ruvadi::UI::Framework::BaseSubController
{
public:
    using PressAction = std::function<void(const std::string&)>;

    // onPressAction may be empty: the button then does nothing.
    CharacterSelectSubController(std::string id, const std::string& parentControllerId, std::string characterId,
                                 PressAction onPressAction);

    [[nodiscard]] const std::string& CharacterId() const { return _characterId; }
    [[nodiscard]] Ruvadi::UI::Framework::ButtonElement& Button() const { return *_button; }
    void OnPressed();
    void Dispose() override {}

private:
    std::string _characterId;
    PressAction _onPressAction;
    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _button;
};

} // namespace Ruvadi::Avatar::UI
