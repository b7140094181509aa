#pragma once
// One entry of the avatar screen's kit list: a button "<id>.btn_animkit_press" under the parent controller whose
// text is the kit's name and whose click hands the name to the press callback. Main thread only.
//
//     AnimKitListItemSubController entry("animkit_selection.ak_2", "Player_Avatar_Screen_Controller", "Brawler",
//                                        [](const std::string& kit) { /* picked */ });

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
}

namespace Ruvadi::Combat::Presentation
{

class AnimKitListItemSubController final : public UI::Framework::BaseSubController
{
public:
    AnimKitListItemSubController(std::string id, const std::string& parentControllerId, std::string kitName,
                                 std::function<void(const std::string&)> onPressed);

    void Dispose() override {}

    [[nodiscard]] const std::string& KitName() const { return m_kitName; }
    [[nodiscard]] UI::Framework::ButtonElement& Button() const { return *_animKitButton; }

private:
    std::string m_kitName;
    std::shared_ptr<UI::Framework::ButtonElement> _animKitButton;
};

} // namespace Ruvadi::Combat::Presentation
