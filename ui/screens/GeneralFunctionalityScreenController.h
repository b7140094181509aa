#pragma once
// The controller of the simple screens whose one behaviour is going back: their "back_button" pops the current
// screen. The one instance is made by the UI manager from the app's controller table. Main thread.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
}

namespace Ruvadi::UI::Screens
{

class GeneralFunctionalityScreenController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "General_Controller";

    GeneralFunctionalityScreenController();

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    [[nodiscard]] Framework::ButtonElement& BackButton() const { return *m_backButton; }

    // Pops the current screen (never one of the player-experience queue).
    void GoBack();

private:
    std::shared_ptr<Framework::ButtonElement> m_backButton;
};

inline constexpr Framework::ControllerRegistrar kGeneralFunctionalityScreenControllerRow =
    Framework::ControllerRegistrar::Of<GeneralFunctionalityScreenController>(
        "Ruvadi.UI.GeneralFunctionalityScreenController");

} // namespace Ruvadi::UI::Screens
