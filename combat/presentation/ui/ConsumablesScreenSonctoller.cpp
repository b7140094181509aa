/*
 * Turns a click on one button into one message: the popup request goes out on a static channel, so
 * the controller needs no reference to whatever opens the popup.
 */
#include "combat/presentation/ui/ConsumablesScreenSonctoller.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/elements/ButtonElement.h"

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;

} // namespace

ConsumablesScreenSonctoller::ConsumablesScreenSonctoller()
    : BaseController(CONTROLLER_ID), _consumablesButton(F::MakeElement<F::ButtonElement>(
                                         "btn_consumables", CONTROLLER_ID, std::string(), std::string(),
                                         [this] { OnConsumablesButtonClicked(); }, F::TextReferenceList{}))
{
}

ConsumablesScreenSonctoller::~ConsumablesScreenSonctoller()
{
    // The button is shared, and FieldElements hands out further owners, so it can outlive the
    // controller. Its click callback captured the bare this and has to go before that pointer
    // dangles.
    _consumablesButton->SetButtonEventOnClick(nullptr);
}

F::FieldElementList ConsumablesScreenSonctoller::FieldElements() const
{
    return {_consumablesButton};
}

void ConsumablesScreenSonctoller::OnConsumablesButtonClicked()
{
    Ruvadi::Core::StaticCh<F::EvtConsumablePopupOpen>::Send(F::EvtConsumablePopupOpen(
        F::EvtConsumablePopupOpen::ConsumablePopupMode::PLAYER_HEALTH_INCREASE, "PlayerAvatar"));
}

const Ruvadi::Core::LogGroup& ConsumablesScreenSonctoller::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.consumables_screen_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

} // namespace Ruvadi::Combat::Presentation
