#pragma once
// The controller "Consumables_Screen_Controller": its one button "btn_consumables" opens the consumables popup for
// the player's health (EvtConsumablePopupOpen, PLAYER_HEALTH_INCREASE, "PlayerAvatar"). Log group
// "ui.consumables_screen_controller". The one instance is made by the UI manager from the app's controller table
// (kConsumablesScreenSonctollerRow). Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
}

namespace Ruvadi::Combat::Presentation
{

class ConsumablesScreenSonctoller final : public UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Consumables_Screen_Controller";

    ConsumablesScreenSonctoller();
    ~ConsumablesScreenSonctoller() override;
    ConsumablesScreenSonctoller(const ConsumablesScreenSonctoller&) = delete;
    ConsumablesScreenSonctoller& operator=(const ConsumablesScreenSonctoller&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;
    void OnConsumablesButtonClicked();

    [[nodiscard]] UI::Framework::ButtonElement& ConsumablesButton() const { return *_consumablesButton; }
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    std::shared_ptr<UI::Framework::ButtonElement> _consumablesButton;
};

inline constexpr UI::Framework::ControllerRegistrar kConsumablesScreenSonctollerRow =
    UI::Framework::ControllerRegistrar::Of<ConsumablesScreenSonctoller>(
        "Ruvadi.Combat.Visuals.UI.ConsumablesScreenSonctoller");

} // namespace Ruvadi::Combat::Presentation
