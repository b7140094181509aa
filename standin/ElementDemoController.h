#pragma once
// A developer controller of the app: the screen controller that the element demo (--element-demo) drives. It holds
// a text, a list, a button and a tween element in its fields, made in its constructor, as a feature screen's
// controller does; the UI manager makes its one instance from the app's controller table. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::App
{

class ElementDemoController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "ElementDemo_Controller";
    static constexpr const char* kTitle = "txt_title";
    static constexpr const char* kRows = "list_rows";
    static constexpr const char* kGo = "btn_go";
    static constexpr const char* kTweenIn = "tween_in";

    ElementDemoController();

    // The elements held in fields, in declaration order.
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    [[nodiscard]] UI::Framework::TextElement& Title() const { return *m_title; }
    [[nodiscard]] UI::Framework::ListElement& Rows() const { return *m_rows; }
    [[nodiscard]] UI::Framework::ButtonElement& Go() const { return *m_go; }
    [[nodiscard]] UI::Framework::TweenElement& TweenIn() const { return *m_tweenIn; }

private:
    std::shared_ptr<UI::Framework::TextElement> m_title;
    std::shared_ptr<UI::Framework::ListElement> m_rows;
    std::shared_ptr<UI::Framework::ButtonElement> m_go;
    std::shared_ptr<UI::Framework::TweenElement> m_tweenIn;
};

inline constexpr UI::Framework::ControllerRegistrar kElementDemoControllerRow =
    UI::Framework::ControllerRegistrar::Of<ElementDemoController>("Ruvadi.App.ElementDemoController");

} // namespace Ruvadi::App
