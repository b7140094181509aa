/*
 * Wires a single back button to GoBack, which looks up the UI manager at each press and asks it to
 * pop the current screen.
 */
#include "ui/screens/GeneralFunctionalityScreenController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"

#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.general_screen_controller", Core::LogLevel::Trace);
    return s_log;
}

} // namespace

// The button is registered under this controller's id, and its handler captures this, so it must
// not be pressed after the controller is gone.
GeneralFunctionalityScreenController::GeneralFunctionalityScreenController()
    : BaseController(kId), m_backButton(Framework::MakeElement<Framework::ButtonElement>(
                               std::string("back_button"), std::string(kId), std::string(), std::string(),
                               [this] { GoBack(); }, Framework::TextReferenceList()))
{
}

// Shares ownership of the same button that BackButton returns by reference.
Framework::FieldElementList GeneralFunctionalityScreenController::FieldElements() const
{
    return {m_backButton};
}

void GeneralFunctionalityScreenController::GoBack()
{
    auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a screen without a UI manager has nowhere to go
    // Without a manager the press is logged and the screen stays as it is.
    if (ui == nullptr)
    {
        Log().Error("No UI manager: the screen cannot go back");
        return;
    }
    ui->Pop(false);
}

} // namespace Ruvadi::UI::Screens
