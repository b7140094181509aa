#pragma once
// A developer hook: what the app's road prints of the map screens: a press of one of their buttons (by element id),
// the villain spawn overview opening and closing for a spawn and what its go button shows once filled, each call
// of the map screen's communications tick that showed something, and what the faction-base and construction
// screens show and are answered. Called on the main thread; installed with
// SetMapScreenRoadObserver, and a null observer (the default) is never called.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Map::Screens
{

class IMapScreenRoadObserver
{
public:
    virtual ~IMapScreenRoadObserver() = default;

    // The button's element id within its controller ("map_btn_inbox", "btn_go").
    virtual void OnMapScreenButton(std::string_view button) = 0;
    virtual void OnVillainOverviewOpened(std::string_view spawnId) = 0;
    virtual void OnVillainOverviewClosed(std::string_view spawnId) = 0;
    // After each fill and each change of the go button's state: the cost's count ("" without a cost), whether the
    // player can afford it, and whether go would start the encounter (near and affordable).
    virtual void OnVillainOverviewState(std::string_view spawnId, std::string_view cost, bool affordable,
                                        bool goEnabled) = 0;
    // 1: the popup sequence started; 2: a toast was shown.
    virtual void OnCommunication(int shown) = 0;

    // The faction-base landing screen: after each health update of the base it shows (its current and full
    // health) and each change of its supply drop ("ready", or "cooldown mm:ss" of the time left).
    virtual void OnFactionBaseState(std::string_view /*poiId*/, std::int64_t /*health*/, std::int64_t /*maxHealth*/,
                                    std::string_view /*supplyDrop*/)
    {
    }
    // The answer to a supply drop: the reply's status name, or the name of the transport failure.
    virtual void OnSupplyDrop(std::string_view /*poiId*/, std::string_view /*status*/) {}
    // The server reported a room of the base defeated: the floor ("attacking" or "defending") and its room index.
    virtual void OnFactionBaseRoomDefeated(std::string_view /*poiId*/, std::string_view /*floor*/,
                                           std::int32_t /*room*/)
    {
    }
    // The construction panel: after each refresh of the site's level and its progress toward the next level.
    virtual void OnConstructionState(std::string_view /*poiId*/, std::int64_t /*level*/, std::int64_t /*progress*/,
                                     std::int64_t /*needed*/)
    {
    }
    // The answer to a contribution: the reply's response name, or the name of the transport failure.
    virtual void OnContribute(std::string_view /*item*/, std::int32_t /*amount*/, std::string_view /*response*/) {}
};

// The observer all map screens call; null: none.
void SetMapScreenRoadObserver(IMapScreenRoadObserver* observer);
[[nodiscard]] IMapScreenRoadObserver* MapScreenRoadObserver();

} // namespace Ruvadi::Map::Screens
