/*
 * Waits for the landing screen to hold an object, then makes one attempt to show the chosen room
 * panel. Attach sets up the component, its subscription and a road step that stays open until the
 * done flag is set. The event only raises a flag, and LateUpdate acts on it; success and failure
 * alike set the done flag.
 */
#include "app/FactionRoomsRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/screens/FactionBaseRoomControllers.h"
#include "ui/framework/api/IUIManager.h"

namespace Ruvadi::App
{

void FactionRoomsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.FactionRooms.empty())
        return;
    auto& road = runtime.CreateObject("[faction-rooms]", &runtime.PersistentScene()).AddComponent<FactionRoomsRoad>();
    road.m_floor = options.FactionRooms;
    road.m_subscriptions = Core::StaticCh<Map::EvtCurrentPoiObject>::Subscribe(
        [&road](const Map::EvtCurrentPoiObject& object)
        {
            if (object.PoiObject.has_value())
                road.m_objectHeld = true;
        });
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return !road.m_done; });
}

std::string_view FactionRoomsRoad::ControllerId(std::string_view floor)
{
    if (floor == "attacking")
        return Map::Screens::FactionBaseAttackingRoomController::kId;
    if (floor == "defending")
        return Map::Screens::FactionBaseDefendingRoomController::kId;
    return {};
}

void FactionRoomsRoad::LateUpdate()
{
    if (m_done)
        return;
    auto& runtime = GetRuntime();
    auto& steps = runtime.Extension<RoadSteps>();
    if (!m_objectHeld)
    {
        // The wait is counted from the landing, not from the attach: landed at frame 100, it fails
        // at frame 1000. Before a landing there is no limit here.
        if (steps.Landings() > 0 && runtime.FrameCount() - steps.LandedAtFrame() >= kGiveUpAfterFrames)
        {
            m_done = true;
            steps.Fail(kStep, Core::Format("no faction base object was held {0} frames after the landing",
                                           kGiveUpAfterFrames));
        }
        return;
    }
    m_done = true;
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none: a road test without the UI manager
    // The cast gives null for a controller that is no room panel, so a missing manager and a
    // controller of the wrong type fail the step alike.
    auto* panel = ui != nullptr
                      ? dynamic_cast<Map::Screens::FactionBaseRoomController*>(ui->GetController(ControllerId(m_floor)))
                      : nullptr;
    if (panel == nullptr)
        return steps.Fail(kStep, Core::Format("no room panel {0}", ControllerId(m_floor)));
    AppLog().Info("faction rooms {0} shown", m_floor);
    panel->Show();
}

void FactionRoomsRoad::OnDestroy()
{
    // The handler holds a reference to this component, so it must go before the component does.
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
