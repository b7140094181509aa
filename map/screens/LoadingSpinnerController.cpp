/*
 * Ties the visibility of one rectangle to two cinematic channels: both handlers go through Enable,
 * and both subscriptions sit in one list, so a single Dispose silences them together.
 */
#include "map/screens/LoadingSpinnerController.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/StaticCh.h"
#include "ui/framework/elements/RectElement.h"

#include <string>

namespace Ruvadi::Map::Screens
{

LoadingSpinnerController::LoadingSpinnerController()
    : BaseController(kId), m_loadingRect(UI::Framework::MakeElement<UI::Framework::RectElement>(
                               std::string("rect_loading"), std::string(kId), false))
{
    m_subscriptions = Core::StaticCh<Cinematics::EvtOnPlayCinematic>::Subscribe(
        [this](const Cinematics::EvtOnPlayCinematic&) { Enable(true); });
    // Moved into the list that the first subscription began; assigning here would replace that
    // one.
    m_subscriptions.Move(Core::StaticCh<Cinematics::EvtOnCinematicStart>::Subscribe(
        [this](const Cinematics::EvtOnCinematicStart&) { Enable(false); }));
}

LoadingSpinnerController::~LoadingSpinnerController()
{
    // The handlers capture this, so they have to be gone before the object is.
    Dispose();
}

UI::Framework::FieldElementList LoadingSpinnerController::FieldElements() const
{
    return {m_loadingRect};
}

void LoadingSpinnerController::Enable(bool enable)
{
    m_loadingRect->SetActive(enable, false);
}

void LoadingSpinnerController::Dispose()
{
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::Map::Screens
