#pragma once
// A hero's tile in a full-screen list: a button that carries the hero's roster name and runs the owner's action
// when tapped, over the hero's message portrait. Main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class FullScreenListItemSubController final : public Framework::BaseSubController
{
public:
    static constexpr std::string_view _buttonId = ".button";
    static constexpr std::string_view _portraidId = ".portrait";
    // The portrait's image: this prefix followed by the character key.
    static constexpr std::string_view PortraitPrefix = "vs_ui_message_port_";

    // A character the roster cannot name (or no roster at all) leaves the button's text and the portrait as they
    // were, with one error; the button still runs the action.
    FullScreenListItemSubController(std::string id, std::string_view characterKey, std::function<void()> pressedAction,
                                    std::string parentControllerId);
    // Hides the button: a disposed tile takes no more taps.
    void Dispose() override;

    [[nodiscard]] Framework::ButtonElement& Button() const { return *_button; }
    [[nodiscard]] Framework::ImageElement& Portrait() const { return *_portrait; }

private:
    std::string _parentControllerId;
    std::shared_ptr<Framework::ButtonElement> _button;
    std::shared_ptr<Framework::ImageElement> _portrait;
};

} // namespace Ruvadi::UI::Screens
