/*
 * Logs what the map's screens report: buttons, the villain overview, faction bases, supply drops,
 * rooms, construction and contributions. Awake puts the component in the screens' observer slot
 * and subscribes to the interaction notices; OnDestroy undoes both. Opened and closed overviews
 * and the answers to supply drops and contributions are also sent on as events, so other code can
 * wait for them without reading the log. The two state reports that may repeat unchanged are
 * compared with the last line printed and dropped when equal.
 */
#include "roads/map/MapScreenRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtShowMapInteractionNotice.h"

#include <utility>

namespace Ruvadi::App
{

// An empty cost prints as "none", so the field is never blank: spawn-30 with no cost, affordable
// and enabled, gives "villain overview spawn-30: cost none, affordable true, go enabled".
std::string MapScreenRoadLines::StateLine(std::string_view spawnId, std::string_view cost, bool affordable,
                                          bool goEnabled)
{
    return Core::Format("villain overview {0}: cost {1}, affordable {2}, go {3}", spawnId,
                        cost.empty() ? std::string_view("none") : cost, affordable ? "true" : "false",
                        goEnabled ? "enabled" : "disabled");
}

std::string MapScreenRoadLines::NoticeLine(UI::Framework::MapInteractionType type)
{
    using Type = UI::Framework::MapInteractionType;
    // Without a default label, a value outside the three leaves the switch and prints as its
    // number, so a 7 would give "map notice: 7".
    switch (type)
    {
    case Type::DEFAULT:
        return "map notice: DEFAULT";
    case Type::QUEST_LIST_FULL:
        return "map notice: QUEST_LIST_FULL";
    case Type::MOVE_CLOSER:
        return "map notice: MOVE_CLOSER";
    }
    return Core::Format("map notice: {0}", static_cast<int>(type));
}

std::string MapScreenRoadLines::FactionBaseLine(std::string_view poiId, std::int64_t health, std::int64_t maxHealth,
                                                std::string_view supplyDrop)
{
    return Core::Format("faction base {0}: health {1}/{2}, supply drop {3}", poiId, health, maxHealth, supplyDrop);
}

std::string MapScreenRoadLines::ConstructionLine(std::string_view poiId, std::int64_t level, std::int64_t progress,
                                                 std::int64_t needed)
{
    return Core::Format("construction {0}: level {1}, progress {2}/{3}", poiId, level, progress, needed);
}

void MapScreenRoadLines::Awake()
{
    // There is one slot for all map screens, so this registration covers each of them.
    Map::Screens::SetMapScreenRoadObserver(this);
    m_subscriptions = Core::StaticCh<UI::Framework::EvtShowMapInteractionNotice>::Subscribe(
        [](const UI::Framework::EvtShowMapInteractionNotice& notice)
        { AppLog().Info("{0}", NoticeLine(notice.InteractionType)); });
}

void MapScreenRoadLines::OnDestroy()
{
    m_subscriptions.Dispose();
    // Cleared only while it still holds this object, so an observer set later is not cut off.
    if (Map::Screens::MapScreenRoadObserver() == this)
        Map::Screens::SetMapScreenRoadObserver(nullptr);
}

void MapScreenRoadLines::OnMapScreenButton(std::string_view button)
{
    AppLog().Info("map screen: {0} pressed", button);
}

void MapScreenRoadLines::OnVillainOverviewOpened(std::string_view spawnId)
{
    AppLog().Info("villain overview {0} opened", spawnId);
    // Sent after the log line, so anything a receiver prints comes below it. The id is copied into
    // a string because the event may be kept longer than the view lasts. The flag is true for
    // opened and false for closed.
    Core::StaticCh<EvtVillainOverviewRoad>::Send({std::string(spawnId), true});
}

void MapScreenRoadLines::OnVillainOverviewClosed(std::string_view spawnId)
{
    AppLog().Info("villain overview {0} closed", spawnId);
    Core::StaticCh<EvtVillainOverviewRoad>::Send({std::string(spawnId), false});
}

void MapScreenRoadLines::OnVillainOverviewState(std::string_view spawnId, std::string_view cost, bool affordable,
                                                bool goEnabled)
{
    AppLog().Info("{0}", StateLine(spawnId, cost, affordable, goEnabled));
}

void MapScreenRoadLines::OnCommunication(int shown)
{
    AppLog().Info("communication: {0}", shown);
}

void MapScreenRoadLines::OnFactionBaseState(std::string_view poiId, std::int64_t health, std::int64_t maxHealth,
                                            std::string_view supplyDrop)
{
    std::string line = FactionBaseLine(poiId, health, maxHealth, supplyDrop);
    // The whole text is compared, so a change in any field prints again: health 500, 500, 450
    // gives two lines. Only one line is remembered, not one for each POI, so reports alternating
    // between two bases all print.
    if (line == m_lastFactionBase)
        return;
    AppLog().Info("{0}", line);
    // Moved only after logging, since the text is no longer usable here afterwards.
    m_lastFactionBase = std::move(line);
}

void MapScreenRoadLines::OnSupplyDrop(std::string_view poiId, std::string_view status)
{
    AppLog().Info("supply drop {0} -> {1}", poiId, status);
    // Contributions use the same event type, so a receiver has to check the kind before it takes
    // the status as its own.
    Core::StaticCh<EvtPoiAnswerRoad>::Send({EvtPoiAnswerRoad::Kind::SupplyDrop, std::string(status)});
}

void MapScreenRoadLines::OnFactionBaseRoomDefeated(std::string_view /*poiId*/, std::string_view floor,
                                                   std::int32_t room)
{
    AppLog().Info("room {0}/{1} defeated", floor, room);
}

void MapScreenRoadLines::OnConstructionState(std::string_view poiId, std::int64_t level, std::int64_t progress,
                                             std::int64_t needed)
{
    std::string line = ConstructionLine(poiId, level, progress, needed);
    // Compared with its own remembered line, so a faction base report in between does not make an
    // unchanged construction print again.
    if (line == m_lastConstruction)
        return;
    AppLog().Info("{0}", line);
    m_lastConstruction = std::move(line);
}

void MapScreenRoadLines::OnContribute(std::string_view item, std::int32_t amount, std::string_view response)
{
    // Not compared with the last line: two equal contributions are two answers, and both are
    // printed and sent on.
    AppLog().Info("contribute {0} x{1} -> {2}", item, amount, response);
    Core::StaticCh<EvtPoiAnswerRoad>::Send({EvtPoiAnswerRoad::Kind::Contribution, std::string(response)});
}

} // namespace Ruvadi::App
