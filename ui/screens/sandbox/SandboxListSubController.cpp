/*
 * Runs one button row: SetData stores the index and action and sets the label, and a press passes
 * index and id to that action until Dispose clears it.
 */
#include "ui/screens/sandbox/SandboxListSubController.h"

#include "ui/screens/sandbox/SandboxElements.h"

#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

SandboxListSubController::SandboxListSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)),
      _mainButton(Button(ElementId("list_button"), parentControllerId, [this] { OnMainButtonPress(); }))
{
}

void SandboxListSubController::SetData(int index, PressAction actionOnMainButtonPress)
{
    _index = index;
    _actionOnMainButtonPress = std::move(actionOnMainButtonPress);
    _mainButton->SetText(std::string("Btn ") + std::to_string(index + 1), {});
}

void SandboxListSubController::OnMainButtonPress()
{
    if (_actionOnMainButtonPress)
        _actionOnMainButtonPress(_index, Id());
}

void SandboxListSubController::Dispose()
{
    _actionOnMainButtonPress = nullptr;
    // The click handler holds a raw this, and the button is shared, so it must not keep the
    // handler once the row is disposed.
    _mainButton->SetButtonEventOnClick(nullptr);
}

} // namespace Ruvadi::UI::Screens::Sandbox
