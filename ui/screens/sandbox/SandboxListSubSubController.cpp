/*
 * Runs one item button inside a nested row. SetData stores both indices and the action and sets
 * the label; a press passes the indices on until Dispose clears the action and the click handler.
 */
#include "ui/screens/sandbox/SandboxListSubSubController.h"

#include "ui/screens/sandbox/SandboxElements.h"

#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

SandboxListSubSubController::SandboxListSubSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)),
      _mainButton(Button(ElementId("list_btn_sub"), parentControllerId, [this] { OnMainButtonPress(); }))
{
}

void SandboxListSubSubController::SetData(int parentIndex, int index, PressAction onMainButtonPress)
{
    _parentIndex = parentIndex;
    _index = index;
    _onMainButtonPress = std::move(onMainButtonPress);
    // Row 2, item 5 reads "(2 , 5)": both indices count from zero, unlike the plain rows' labels,
    // which add one.
    std::string label = "(";
    label.append(std::to_string(parentIndex)).append(" , ").append(std::to_string(index)).append(")");
    _mainButton->SetText(std::move(label), {});
}

void SandboxListSubSubController::OnMainButtonPress()
{
    if (_onMainButtonPress)
        _onMainButtonPress(_parentIndex, _index);
}

void SandboxListSubSubController::Dispose()
{
    _onMainButtonPress = nullptr;
    _mainButton->SetButtonEventOnClick(nullptr);
}

} // namespace Ruvadi::UI::Screens::Sandbox
