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
//     faction base ID: health H/MAX, supply drop (ready|cooldown mm:ss)
//                                                    when what the landing screen shows of base ID has changed
//     supply drop ID -> STATUS                       for each answer to a supply drop (STATUS: the reply's status, or
//                                                    the transport failure's name)
//     room FLOOR/ROOM defeated                       for each room the server reports defeated on the shown base
//                                                    (FLOOR: attacking or defending)
//     construction ID: level L, progress P/N         when what the construction panel shows of site ID has changed
//     contribute ITEM xN -> RESPONSE                 for each answer to a contribution
//
// The overview's opening and closing are also sent on their StaticCh as EvtVillainOverviewRoad, and the answers to
// a supply drop and a contribution as EvtPoiAnswerRoad, for the scripted roads that wait for them. A component on the
// road's persistent object; it is the map screens' observer from its Awake to its destruction. Main thread only.
//
//     lines.AddComponent<MapScreenRoadLines>();

#include "core/ChList.h"
#include "engine/Component.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "ui/framework/api/MapInteractionType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::App
{

struct EvtVillainOverviewRoad
{
    std::string SpawnId;
    bool Opened = false; // else closed
};

struct EvtPoiAnswerRoad
{
    enum class Kind
    {
        SupplyDrop,
        Contribution,
    };
    Kind What = Kind::SupplyDrop;
    std::string Status;
};

class MapScreenRoadLines final : public Engine::Component, public Map::Screens::IMapScreenRoadObserver
{
public:
    [[nodiscard]] static std::string StateLine(std::string_view spawnId, std::string_view cost, bool affordable,
                                               bool goEnabled);
    [[nodiscard]] static std::string NoticeLine(UI::Framework::MapInteractionType type);
    [[nodiscard]] static std::string FactionBaseLine(std::string_view poiId, std::int64_t health,
                                                     std::int64_t maxHealth, std::string_view supplyDrop);
    [[nodiscard]] static std::string ConstructionLine(std::string_view poiId, std::int64_t level, std::int64_t progress,
                                                      std::int64_t needed);

    void OnMapScreenButton(std::string_view button) override;
    void OnVillainOverviewOpened(std::string_view spawnId) override;
    void OnVillainOverviewClosed(std::string_view spawnId) override;
    void OnVillainOverviewState(std::string_view spawnId, std::string_view cost, bool affordable,
                                bool goEnabled) override;
    void OnCommunication(int shown) override;
    void OnFactionBaseState(std::string_view poiId, std::int64_t health, std::int64_t maxHealth,
                            std::string_view supplyDrop) override;
    void OnSupplyDrop(std::string_view poiId, std::string_view status) override;
    void OnFactionBaseRoomDefeated(std::string_view poiId, std::string_view floor, std::int32_t room) override;
    void OnConstructionState(std::string_view poiId, std::int64_t level, std::int64_t progress,
                             std::int64_t needed) override;
    void OnContribute(std::string_view item, std::int32_t amount, std::string_view response) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Core::ChList m_subscriptions;
    // The last line of each kind printed, so that a screen that reports every frame prints only its changes.
    std::string m_lastFactionBase;
    std::string m_lastConstruction;
};

} // namespace Ruvadi::App
