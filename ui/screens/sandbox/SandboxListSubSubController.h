#pragma once
// An item of a nested row of the developer sandbox: one button labelled "(row , item)" that reports its press with
// both indices. Its element is named by the item's id under the sandbox controller. Main thread only.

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

class SandboxListSubSubController final : public Framework::BaseSubController
{
public:
    // Called with the parent row's index and the item's index.
    using PressAction = std::function<void(int, int)>;

    SandboxListSubSubController(std::string id, const std::string& parentControllerId);

    // Labels the button "(parentIndex , index)" and keeps the action for its press.
    void SetData(int parentIndex, int index, PressAction onMainButtonPress);
    void Dispose() override;

    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] int ParentIndex() const { return _parentIndex; }
    [[nodiscard]] Framework::ButtonElement& MainButton() const { return *_mainButton; }

private:
    void OnMainButtonPress();

    std::shared_ptr<Framework::ButtonElement> _mainButton;
    PressAction _onMainButtonPress;
    int _index = -1;
    int _parentIndex = -1;
};

} // namespace Ruvadi::UI::Screens::Sandbox
