/*
 * Makes the demo screen's four elements, each under its own name plus the controller's id, and
 * lists them for the framework.
 */
#include "standin/ElementDemoController.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

namespace Ruvadi::App
{

namespace Elements = UI::Framework;

// The header only forward-declares the element types, so they are made here, where they are
// complete. The button and the tween start with empty callbacks.
ElementDemoController::ElementDemoController()
    : BaseController(kId), m_title(Elements::MakeElement<Elements::TextElement>(std::string(kTitle), std::string(kId))),
      m_rows(Elements::MakeElement<Elements::ListElement>(std::string(kRows), std::string(kId))),
      m_go(Elements::MakeElement<Elements::ButtonElement>(std::string(kGo), std::string(kId), std::string(),
                                                          std::string(), std::function<void()>(),
                                                          Elements::TextReferenceList())),
      m_tweenIn(Elements::MakeElement<Elements::TweenElement>(
          std::string(kTweenIn), std::string(kId), std::function<void()>(),
          std::shared_ptr<const Elements::TweenElementData::ContextualData>()))
{
}

UI::Framework::FieldElementList ElementDemoController::FieldElements() const
{
    // Keep this in step with the fields: an element left out here is missing from the list.
    return {m_title, m_rows, m_go, m_tweenIn};
}

} // namespace Ruvadi::App
