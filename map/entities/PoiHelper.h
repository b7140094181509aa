#pragma once
// The POI that the faction-base screens show, and the faction pools of POI types: which pool serves a POI type,
// whether a faction is in it and with what weight, and whether a faction's base template exists. Static operations
// over the template manager in the locator; main thread only.
//
//     std::int64_t weight = 0;
//     if (PoiHelper::IsFactionInPool(Protos::PoiType::ALLY_BASE, "Guardians", weight))
//         Offer(weight);
//
// The pool of a POI type is found by the entry's Type field, the one typed as a POI type (docs/Map.md).

#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Map::Entities
{

class PoiHelper
{
public:
    PoiHelper() = delete;

    // The POI the faction-base screens show: set while one is open, cleared (none) when it is hidden. Kept in a
    // sticky channel slot, so a second run in one process starts without it.
    [[nodiscard]] static std::optional<Protos::PoiObjectProto> CurrentPoiObjectProto();
    static void SetCurrentPoiObjectProto(std::optional<Protos::PoiObjectProto> poiObject);

    // The pool id of the first entry of the first POI faction pool map whose Type is the POI type; empty when
    // there is no map or no entry matches.
    [[nodiscard]] static std::string GetFactionPoolGmtIdByType(Protos::PoiType type);
    // Whether the faction is in the POI type's pool; weight is its entry's weight, else 0. A pool the templates
    // lack counts as empty (logged).
    [[nodiscard]] static bool IsFactionInPool(Protos::PoiType type, std::string_view factionId, std::int64_t& weight);
    // Whether the faction's ally base (ALLY_BASE) or enemy base (ENEMY_BASE) template can be read; false for every
    // other type.
    [[nodiscard]] static bool IsFactionGMTDataExist(Protos::PoiType type, std::string_view factionId);
    // In the ally bases' or the enemy bases' pool; both are looked up.
    [[nodiscard]] static bool IsFactionInAnyPool(std::string_view factionId);
};

} // namespace Ruvadi::Map::Entities
