#pragma once
// The faction base's room panels on the road (--faction-rooms attacking|defending): once the landing screen holds a
// POI object (EvtCurrentPoiObject), that panel is shown (FactionBaseRoomController::Show, the only way it shows), for
// its picture. With --room-fight it then presses the first room's start, and prints each faction-base report of the
// fight as the server answered it ("faction base {poi} room {r}: {operation} -> {response}") until the room is
// defeated or left. Its step keeps the run going until then; it fails when no object came kGiveUpAfterFrames after
// the landing, the UI manager holds no such panel, the panel lists no room, or the fight sent no last report
// kGiveUpAfterFrames after the press. A component on a persistent object; main thread only.
//
//     FactionRoomsRoad::Attach(runtime, options, &services.Scenario());

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Map::Screens
{
class FactionBaseRoomController;
}

namespace Ruvadi::App
{

class IScenarioServer;

class FactionRoomsRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "faction rooms";
    static constexpr std::int64_t kGiveUpAfterFrames = 900;

    // scenario: the server's side that tells the reports (null: none are printed).
    static void Attach(Engine::Runtime& runtime, const AppOptions& options, const IScenarioServer* scenario);

    FactionRoomsRoad() : Road(kStep) {}

    // The panel's controller id for the option's word; empty for another word.
    [[nodiscard]] static std::string_view ControllerId(std::string_view floor);

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    void PressRoomFight(Map::Screens::FactionBaseRoomController& panel);
    void PrintReports();

    std::string m_floor;
    bool m_roomFight = false;
    const IScenarioServer* m_scenario = nullptr;
    bool m_objectHeld = false;
    bool m_shown = false;
    std::int64_t m_pressedAtFrame = -1; // none
    std::size_t m_reportsPrinted = 0;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
