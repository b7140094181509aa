#include "map/entities/PoiHelper.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/entities/MapHelper.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/heroes/FactionPool.msg.h"
#include "protocol/world/AllyBaseGmt.msg.h"
#include "protocol/world/EnemyBaseGmt.msg.h"
#include "protocol/world/PoiFactionPoolMap.msg.h"
#include "state/api/IGmtManager.h"

#include <utility>

namespace Ruvadi::Map::Entities
{

namespace
{

// The sticky slot of the POI shown.
struct CurrentPoiObject
{
    std::optional<Protos::PoiObjectProto> Object;
};

// Whether the base template of kind T named factionId can be read.
template <typename T> bool BaseTemplateExists(const State::IGmtManager& templates, std::string_view factionId)
{
    const auto found = templates.Find<T>(factionId);
    return found && *found != nullptr;
}

} // namespace

std::optional<Protos::PoiObjectProto> PoiHelper::CurrentPoiObjectProto()
{
    return Core::StaticCh<CurrentPoiObject>::Get().Object;
}

void PoiHelper::SetCurrentPoiObjectProto(std::optional<Protos::PoiObjectProto> poiObject)
{
    if (!poiObject)
    {
        Core::StaticCh<CurrentPoiObject>::Clear();
        return;
    }
    Core::StaticCh<CurrentPoiObject>::Set(CurrentPoiObject{std::move(poiObject)});
}

std::string PoiHelper::GetFactionPoolGmtIdByType(Protos::PoiType type)
{
    // Without templates (a tool that loads none) there is no pool map.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    if (templates == nullptr)
        return {};
    const auto maps = templates->GetAll<Protos::Gmt::PoiFactionPoolMapProto>();
    if (maps.empty())
        return {};
    // Type, not PoiType: PoiType is typed as a faction, so comparing a POI type with it would never match.
    for (const auto& entry : maps[0].second.Entries)
        if (entry.Type == type)
            return entry.RefFacpFactionPool;
    return {};
}

bool PoiHelper::IsFactionInPool(Protos::PoiType type, std::string_view factionId, std::int64_t& weight)
{
    weight = 0;
    const std::string poolId = GetFactionPoolGmtIdByType(type);
    if (poolId.empty())
        return false;
    // A pool id was found, so the template manager is there.
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    const auto found = templates.Find<Gmt::FactionPoolProto>(poolId);
    if (!found || *found == nullptr)
    {
        // The server's pool map names a pool it did not send: no faction is in it.
        MapHelper::Log().Error("No FactionPool entry named '{0}' found", poolId);
        return false;
    }
    for (const auto& entry : (*found)->Pool)
    {
        weight = entry.Weight;
        if (entry.RefFacFaction == factionId)
            return true;
    }
    weight = 0;
    return false;
}

bool PoiHelper::IsFactionGMTDataExist(Protos::PoiType type, std::string_view factionId)
{
    // Without templates (a tool that loads none) no base template can be read.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    if (templates == nullptr)
        return false;
    switch (type)
    {
    case Protos::PoiType::ALLY_BASE:
        return BaseTemplateExists<Protos::Gmt::AllyBaseProto>(*templates, factionId);
    case Protos::PoiType::ENEMY_BASE:
        return BaseTemplateExists<Protos::Gmt::EnemyBaseProto>(*templates, factionId);
    default:
        return false;
    }
}

bool PoiHelper::IsFactionInAnyPool(std::string_view factionId)
{
    std::int64_t allyWeight = 0;
    std::int64_t enemyWeight = 0;
    // Both are looked up, so both log what they lack.
    const bool inAlly = IsFactionInPool(Protos::PoiType::ALLY_BASE, factionId, allyWeight);
    const bool inEnemy = IsFactionInPool(Protos::PoiType::ENEMY_BASE, factionId, enemyWeight);
    return inAlly || inEnemy;
}

} // namespace Ruvadi::Map::Entities
