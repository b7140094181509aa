#include "ui/screens/sandbox/SandboxListSubController.h"

#include "ui/framework/elements/ButtonElement.h"

#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

namespace
{

std::shared_ptr<Framework::ButtonElement> Button(std::string id, const std::string& controllerId,
                                                 std::function<void()> onClick)
{
    return Framework::MakeElement<Framework::ButtonElement>(std::move(id), controllerId, std::string(), std::string(),
                                                            std::move(onClick), Framework::TextReferenceList());
}

} // namespace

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
    _mainButton->SetButtonEventOnClick(nullptr);
}

} // namespace Ruvadi::UI::Screens::Sandbox
