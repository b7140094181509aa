#pragma once
// A row of the developer sandbox's plain lists: one button labelled by its number that reports its press with
// the row's index and id. Its element is named by the row's id under the sandbox controller. Main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
}

namespace Ruvadi::UI::Screens::Sandbox
{

class SandboxListSubController final : public Framework::BaseSubController
{
public:
    // Called with the row's index and id.
    using PressAction = std::function<void(int, const std::string&)>;

    SandboxListSubController(std::string id, const std::string& parentControllerId);

    // Labels the button "Btn " + (index + 1) and keeps the action for its press.
    void SetData(int index, PressAction actionOnMainButtonPress);
    void Dispose() override;

    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] Framework::ButtonElement& MainButton() const { return *_mainButton; }

private:
    void OnMainButtonPress();

    std::shared_ptr<Framework::ButtonElement> _mainButton;
    int _index = -1;
    PressAction _actionOnMainButtonPress;
};

} // namespace Ruvadi::UI::Screens::Sandbox
