#include "roads/map/FactionRoomsRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/screens/FactionBaseRoomControllers.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/RoadSteps.h"
#include "ui/framework/api/IUIManager.h"

namespace Ruvadi::App
{

void FactionRoomsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, const IScenarioServer* scenario)
{
    if (options.FactionRooms.empty())
        return;
    auto& road = runtime.CreateObject("[faction-rooms]", &runtime.PersistentScene()).AddComponent<FactionRoomsRoad>();
    road.m_floor = options.FactionRooms;
    road.m_roomFight = options.RoomFight;
    road.m_scenario = scenario;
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
    if (m_pressedAtFrame >= 0)
    {
        PrintReports();
        if (!m_done && runtime.FrameCount() - m_pressedAtFrame >= kGiveUpAfterFrames)
        {
            m_done = true;
            steps.Fail(kStep, Core::Format("the room fight sent no last report {0} frames after its start",
                                           kGiveUpAfterFrames));
        }
        return;
    }
    if (!m_objectHeld)
    {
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
    auto* panel = ui != nullptr
                      ? dynamic_cast<Map::Screens::FactionBaseRoomController*>(ui->GetController(ControllerId(m_floor)))
                      : nullptr;
    if (panel == nullptr)
        return steps.Fail(kStep, Core::Format("no room panel {0}", ControllerId(m_floor)));
    AppLog().Info("faction rooms {0} shown", m_floor);
    panel->Show();
    if (m_roomFight)
        PressRoomFight(*panel);
}

void FactionRoomsRoad::PressRoomFight(Map::Screens::FactionBaseRoomController& panel)
{
    auto& steps = GetRuntime().Extension<RoadSteps>();
    if (panel.Rows().empty() || panel.Rows().front() == nullptr)
        return steps.Fail(kStep, Core::Format("room panel {0} lists no room", ControllerId(m_floor)));
    // Pending again until the fight's last report.
    m_done = false;
    m_pressedAtFrame = GetRuntime().FrameCount();
    if (m_scenario != nullptr)
        m_reportsPrinted = m_scenario->FactionBaseReports().size();
    panel.Rows().front()->OnStartPressed();
}

void FactionRoomsRoad::PrintReports()
{
    if (m_scenario == nullptr)
        return;
    const auto reports = m_scenario->FactionBaseReports();
    for (; m_reportsPrinted < reports.size(); ++m_reportsPrinted)
    {
        const auto& report = reports[m_reportsPrinted];
        AppLog().Info("faction base {0} room {1}: {2} -> {3}", report.PoiId, report.Room, report.Operation,
                      report.Response);
        // The room's end, won or left, is the fight's last report.
        if (report.Operation == "POI_FB_ROOM_DEFEATED" || report.Operation == "POI_FB_DISCONNECT")
            m_done = true;
    }
}

void FactionRoomsRoad::OnDestroy()
{
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
