#pragma once
// The map screens' lines on the app's road (Map::Screens::IMapScreenRoadObserver), beside MapRoadLines:
//
//     map screen: BUTTON pressed                     for every press of a map screen's button (its element id)
//     villain overview ID opened                     as the villain spawn overview has opened for spawn ID
//     villain overview ID closed                     as it has closed back to the map
//     villain overview ID: cost C, affordable (true|false), go (enabled|disabled)
//                                                    after each fill and each change of its go button (C: the cost's
//                                                    count, "none" without a cost)
//     communication: N                               for each call of the map screen's communications tick that
//                                                    showed something (1 popups, 2 a toast)
//     map notice: TYPE                               for every map interaction notice (TYPE: DEFAULT,
//                                                    QUEST_LIST_FULL or MOVE_CLOSER)
//
// The overview's opening and closing are also sent on their StaticCh as EvtVillainOverviewRoad, for the scripted
// roads that wait for them. A component on the road's persistent object; it is the map screens' observer from its
// Awake to its destruction. Main thread only.
//
//     lines.AddComponent<MapScreenRoadLines>();

#include "core/ChList.h"
#include "engine/Component.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "ui/framework/api/MapInteractionType.h"

#include <string>
#include <string_view>

namespace Ruvadi::App
{

struct EvtVillainOverviewRoad
{
    std::string SpawnId;
    bool Opened = false; // else closed
};

class MapScreenRoadLines final : public Engine::Component, public Map::Screens::IMapScreenRoadObserver
{
public:
    [[nodiscard]] static std::string StateLine(std::string_view spawnId, std::string_view cost, bool affordable,
                                               bool goEnabled);
    [[nodiscard]] static std::string NoticeLine(UI::Framework::MapInteractionType type);

    void OnMapScreenButton(std::string_view button) override;
    void OnVillainOverviewOpened(std::string_view spawnId) override;
    void OnVillainOverviewClosed(std::string_view spawnId) override;
    void OnVillainOverviewState(std::string_view spawnId, std::string_view cost, bool affordable,
                                bool goEnabled) override;
    void OnCommunication(int shown) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
