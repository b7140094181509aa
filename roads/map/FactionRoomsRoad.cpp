/*
 * Opens one of the faction base's room panels and, if asked, starts a fight in its first room and
 * logs the server's reports on it. LateUpdate first waits for a base object to be held, then shows
 * the panel once; from there it either finishes or, after the press, polls the reports until the
 * fight ends. Both waits are bounded in frames, so the step fails instead of hanging once the
 * landing is reached.
 */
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
            // The flag is only ever set, so a later event without an object does not undo it.
            if (object.PoiObject.has_value())
                road.m_objectHeld = true;
        });
}

std::string_view FactionRoomsRoad::ControllerId(std::string_view floor)
{
    if (floor == "attacking")
        return Map::Screens::FactionBaseAttackingRoomController::kId;
    if (floor == "defending")
        return Map::Screens::FactionBaseDefendingRoomController::kId;
    // An unknown floor name gives an empty id, and the caller's failure message then ends in
    // nothing.
    return {};
}

void FactionRoomsRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    // A frame number of 0 or more means the fight was started, and from then on the panel is not
    // looked up or shown again.
    if (m_pressedAtFrame >= 0)
    {
        PrintReports();
        // Finished is asked again because PrintReports may have just ended the step; without that,
        // a last report arriving on the limit frame would be followed by a failure.
        if (!Finished() && runtime.FrameCount() - m_pressedAtFrame >= kGiveUpAfterFrames)
            Finish(Core::Format("the room fight sent no last report {0} frames after its start", kGiveUpAfterFrames));
        return;
    }
    if (!m_objectHeld)
    {
        // The count starts at the landing, so a slow login or load does not use up the limit.
        if (Landed() && runtime.FrameCount() - Steps().LandedAtFrame() >= kGiveUpAfterFrames)
            Finish(Core::Format("no faction base object was held {0} frames after the landing", kGiveUpAfterFrames));
        return;
    }
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none: a road test without the UI manager
    // A missing UI manager, an unregistered id and a controller of another type all come out as
    // null and share the failure below.
    auto* panel = ui != nullptr
                      ? dynamic_cast<Map::Screens::FactionBaseRoomController*>(ui->GetController(ControllerId(m_floor)))
                      : nullptr;
    if (panel == nullptr)
        return Finish(Core::Format("no room panel {0}", ControllerId(m_floor)));
    AppLog().Info("faction rooms {0} shown", m_floor);
    panel->Show();
    if (m_roomFight)
        PressRoomFight(*panel);
    else
        Finish();
}

void FactionRoomsRoad::PressRoomFight(Map::Screens::FactionBaseRoomController& panel)
{
    if (panel.Rows().empty() || panel.Rows().front() == nullptr)
        return Finish(Core::Format("room panel {0} lists no room", ControllerId(m_floor)));
    // Pending until the fight's last report.
    m_pressedAtFrame = GetRuntime().FrameCount();
    // The count is taken before the press: reports already there are skipped, while one sent
    // during the press itself is still printed.
    if (m_scenario != nullptr)
        m_reportsPrinted = m_scenario->FactionBaseReports().size();
    panel.Rows().front()->OnStartPressed();
}

void FactionRoomsRoad::PrintReports()
{
    if (m_scenario == nullptr)
        return;
    const auto reports = m_scenario->FactionBaseReports();
    // The index persists between frames, so each report is printed once. With 2 printed and 5 in
    // the list, this logs entries 2, 3 and 4.
    for (; m_reportsPrinted < reports.size(); ++m_reportsPrinted)
    {
        const auto& report = reports[m_reportsPrinted];
        AppLog().Info("faction base {0} room {1}: {2} -> {3}", report.PoiId, report.Room, report.Operation,
                      report.Response);
        // The room's end, won or left, is the fight's last report.
        if (report.Operation == "POI_FB_ROOM_DEFEATED" || report.Operation == "POI_FB_DISCONNECT")
            Finish();
    }
}

void FactionRoomsRoad::OnDestroy()
{
    // The handler holds a reference to this component, so it must not outlive it.
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
