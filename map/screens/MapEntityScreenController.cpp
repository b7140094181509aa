/*
 * Keeps a modal's confirm button in step with the player's distance to one map entity.
 * UpdateModalConfirmation stores the entity's id, renews the tracking subscription and sets the
 * button; later state updates pass UpdateModalConfirmationWhileOpen and end in the same virtual
 * SetModalConfirmation. The subscription to interactions and the one for tracking are held in
 * separate lists, so tracking can end while new interactions are still heard.
 */
#include "map/screens/MapEntityScreenController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "ui/framework/api/MapInteractionType.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/api/IMapInteractionNoticeManager.h"

#include <optional>
#include <utility>

namespace Ruvadi::Map::Screens
{

const Core::LogGroup& MapEntityScreenController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.map_entity_screen_controller", Core::LogLevel::Error);
    return s_log;
}

MapEntityScreenController::MapEntityScreenController(std::string controllerId) : BaseController(std::move(controllerId))
{
    // CheckForModalUpdate is pure virtual here, so this handler can run only once the subclass is
    // fully built.
    _baseChList = Core::StaticCh<EntityInteraction>::Subscribe([this](const EntityInteraction& interaction)
                                                               { CheckForModalUpdate(interaction); });
}

MapEntityScreenController::~MapEntityScreenController()
{
    DisposeEntityScreen();
}

void MapEntityScreenController::DisposeEntityScreen()
{
    _baseChList.Dispose();
    _entityTrackingList.Dispose();
}

void MapEntityScreenController::SetConfirmModalButton(std::shared_ptr<UI::Framework::IButtonElement> button)
{
    _confirmModalButton = std::move(button);
}

void MapEntityScreenController::UpdateModalConfirmation(const EntityInteraction& interaction)
{
    _mapEntityId = interaction.EntityId;
    // A copy, so that the device-side case below can fill in a band without touching the
    // interaction, which other listeners receive too.
    std::optional<Protos::Gmt::MapEntityThresholdSettings> settings = interaction.ThresholdSettings;
    if (!settings.has_value())
    {
        // A device-side entity has no bands of the stream: standing by it is what placed it.
        const auto* local = Core::Singleton<ILocalMapEntityManager>::Get();
        if (local != nullptr && !_mapEntityId.empty() && local->IsLocalMapEntity(_mapEntityId))
        {
            settings.emplace();
            settings->MapEntityInteractionState = MapEntityInteractionState::NEAR;
        }
    }
    // The old subscription goes before the new one is made. The id was replaced above, so no
    // update is matched against the previous entity.
    _entityTrackingList.Dispose();
    _entityTrackingList = Core::StaticCh<EvtEntityInteractStateUpdate>::Subscribe(
        [this](const EvtEntityInteractStateUpdate& update) { UpdateModalConfirmationWhileOpen(update); });
    SetModalConfirmation(settings.has_value() &&
                         settings->MapEntityInteractionState == MapEntityInteractionState::NEAR);
}

void MapEntityScreenController::UpdateModalConfirmationWhileOpen(const EvtEntityInteractStateUpdate& update)
{
    if (update.MapEntityId != _mapEntityId)
        return;
    SetModalConfirmation(update.InteractionState == MapEntityInteractionState::NEAR);
}

void MapEntityScreenController::EndEntityTracking()
{
    _entityTrackingList.Dispose();
}

void MapEntityScreenController::SetModalConfirmation(bool status)
{
    // Recorded before the button is looked at, so ConfirmEnabled follows the distance even while
    // no button is set.
    m_confirmEnabled = status;
    if (_confirmModalButton == nullptr)
    {
        Log().Error("{0} has no confirm button to set", Id());
        return;
    }
    // The click action is replaced together with the grey state; changing one without the other
    // would make a grey button confirm or a coloured one refuse.
    _confirmModalButton->EnableGrayscale(!status);
    // The press stays possible in both states; from too far it asks the player to walk closer.
    if (status)
        _confirmModalButton->SetButtonEventOnClick(
            [this]
            {
                // Reported first: OnModalConfirmed belongs to the subclass, which may close the
                // modal or change the button whose id the report reads.
                ReportConfirmPress();
                OnModalConfirmed();
            });
    else
        _confirmModalButton->SetButtonEventOnClick(
            [this]
            {
                ReportConfirmPress();
                ShowMoveCloserNotice();
            });
}

void MapEntityScreenController::ReportConfirmPress() const
{
    if (auto* road = MapScreenRoadObserver(); road != nullptr && _confirmModalButton != nullptr)
        road->OnMapScreenButton(_confirmModalButton->Data()._elementId);
}

void MapEntityScreenController::ShowMoveCloserNotice() const
{
    // Get: without the notices the press shows nothing and is logged.
    auto* notices = Core::Singleton<UI::Screens::IMapInteractionNoticeManager>::Get();
    if (notices == nullptr)
    {
        Log().Error("No map interaction notices: the move-closer notice of {0} is not shown", Id());
        return;
    }
    notices->ShowMapInteractionNotice(kMoveCloserTextKey, std::string(),
                                      UI::Framework::MapInteractionType::MOVE_CLOSER);
}

} // namespace Ruvadi::Map::Screens
