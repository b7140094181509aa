/*
 * Makes both button group elements in the constructor under the controller's own id, then hands
 * out shared pointers to those same elements, so the controller and its users see one state.
 */
#include "standin/UiSampleController.h"

#include "ui/framework/elements/ButtonGroupElement.h"

#include <string>

namespace Ruvadi::App
{

UiSampleController::UiSampleController()
    : BaseController(kId),
      m_tabs(UI::Framework::MakeElement<UI::Framework::ButtonGroupElement>(std::string(kTabs), std::string(kId), 0)),
      m_locked(UI::Framework::MakeElement<UI::Framework::ButtonGroupElement>(std::string(kLocked), std::string(kId), 0))
{
}

UI::Framework::FieldElementList UiSampleController::FieldElements() const
{
    return {m_tabs, m_locked};
}

} // namespace Ruvadi::App
