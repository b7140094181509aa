#pragma once
// A developer hook: what the app's road prints of the map screens: a press of one of their buttons (by element id),
// the villain spawn overview opening and closing for a spawn and what its go button shows once filled, and each call
// of the map screen's communications tick that showed something. Called on the main thread; installed with
// SetMapScreenRoadObserver, and a null observer (the default) is never called.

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
};

// The observer all map screens call; null: none.
void SetMapScreenRoadObserver(IMapScreenRoadObserver* observer);
[[nodiscard]] IMapScreenRoadObserver* MapScreenRoadObserver();

} // namespace Ruvadi::Map::Screens
