#pragma once
// A nested row of the developer sandbox: a parent rect and a list of its own, filled with ten button items that
// report their presses with this row's index. Elements are named by the row's id under the sandbox controller.
// Main thread only.

#include "ui/framework/controllers/BaseSubController.h"
#include "ui/screens/sandbox/SandboxListSubSubController.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ListElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens::Sandbox
{

class SandboxListSubController2 final : public Framework::BaseSubController
{
public:
    static constexpr int kItemCount = 10;

    SandboxListSubController2(std::string id, const std::string& parentControllerId);

    // Fills the nested list with its items, each pressing through to the action with this row's index.
    void SetData(int index, SandboxListSubSubController::PressAction onButtonPressed);
    // Disposes the items too.
    void Dispose() override;

    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] Framework::RectElement& SubParent() const { return *_subParent; }
    [[nodiscard]] Framework::ListElement& SubList() const { return *_subList; }
    [[nodiscard]] const std::vector<std::shared_ptr<SandboxListSubSubController>>& Items() const { return _items; }

private:
    std::string _parentControllerId;
    std::shared_ptr<Framework::RectElement> _subParent;
    std::shared_ptr<Framework::ListElement> _subList;
    SandboxListSubSubController::PressAction _onButtonPressed;
    int _index = -1;
    std::vector<std::shared_ptr<SandboxListSubSubController>> _items;
};

} // namespace Ruvadi::UI::Screens::Sandbox
