#include "app/MapScreenRoadLines.h"

#include "app/AppLog.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtShowMapInteractionNotice.h"

namespace Ruvadi::App
{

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

void MapScreenRoadLines::Awake()
{
    Map::Screens::SetMapScreenRoadObserver(this);
    m_subscriptions = Core::StaticCh<UI::Framework::EvtShowMapInteractionNotice>::Subscribe(
        [](const UI::Framework::EvtShowMapInteractionNotice& notice)
        { AppLog().Info("{0}", NoticeLine(notice.InteractionType)); });
}

void MapScreenRoadLines::OnDestroy()
{
    m_subscriptions.Dispose();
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

} // namespace Ruvadi::App
