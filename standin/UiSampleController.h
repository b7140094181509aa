#pragma once
// A developer controller of the app: the UI sample's screen controller. It holds the button group elements its
// scene's two groups bind to, "grp_tabs" (first tab selected) and "grp_locked"; the UI manager makes its one instance
// from the app's controller table. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::UI::Framework
{
class ButtonGroupElement;
}

namespace Ruvadi::App
{

class UiSampleController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "UISample_Controller";
    static constexpr const char* kTabs = "grp_tabs";
    static constexpr const char* kLocked = "grp_locked";

    UiSampleController();

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;
    [[nodiscard]] UI::Framework::ButtonGroupElement& Tabs() const { return *m_tabs; }

private:
    std::shared_ptr<UI::Framework::ButtonGroupElement> m_tabs;
    std::shared_ptr<UI::Framework::ButtonGroupElement> m_locked;
};

inline constexpr UI::Framework::ControllerRegistrar kUiSampleControllerRow =
    UI::Framework::ControllerRegistrar::Of<UiSampleController>("Ruvadi.App.UiSampleController");

} // namespace Ruvadi::App
