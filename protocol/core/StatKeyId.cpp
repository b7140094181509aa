/*
 * Builds a stat key's flat text id by switching on the member its oneof holds. A plain stat gives
 * its own name, while the scoped members go through Scoped, which refuses stat 0 and then joins
 * the stat's text and the scope. Stored records are filed under these ids, so a changed enum name
 * or separator would no longer match the existing ones.
 */
#include "protocol/core/StatKeyId.h"

#include "protocol/core/StatId.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <cstdint>

namespace Ruvadi::Protos::Common
{
namespace
{

using Result = Protocol::OperationResult<std::string>;
using Case = StatKeyProto::StatIdOneofCase;

// The value's name as the schema spells it, or its decimal number when the enum names no such value (a newer
// peer may send one).
template <class E> [[nodiscard]] std::string ValueText(E value)
{
    // An empty name marks a number the enum does not list, so an unlisted 9999 becomes "9999".
    const std::string_view name = Protocol::EnumName(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

[[nodiscard]] Result Invalid(std::string_view line)
{
    return Result::Failure(Protocol::OperationError::ArgumentOutOfRange, std::string(line));
}

// A scoped stat: the stat's name, "__" and the scope. The scope itself is never checked.
template <class E> [[nodiscard]] Result Scoped(E stat, std::string_view scope, std::string_view invalidLine)
{
    // Only 0 is refused. An unlisted stat 9999 with scope "abc" passes and gives "9999__abc"; an
    // empty scope gives "9999__".
    if (static_cast<std::int32_t>(stat) == 0)
    {
        return Invalid(invalidLine);
    }
    std::string id = ValueText(stat);
    id += "__";
    id += scope;
    return id;
}

} // namespace

Protocol::OperationResult<std::string> GetIdAsString(const StatKeyProto& key)
{
    // There is no default label, so compilers that check enum switches can warn when a new case is
    // not handled here.
    switch (key.StatIdCase())
    {
    case Case::None:
        break;
    case Case::Stat:
        if (static_cast<std::int32_t>(key.Stat()) == 0)
        {
            return Invalid("[GetIdAsString] Stat Id is not signed to valid enum value");
        }
        return ValueText(key.Stat());
    case Case::CharacterStat:
        return Scoped(key.CharacterStat().Stat, key.CharacterStat().RefCiCharacterInfo,
                      "[GetIdAsString] Character Stat Id is not signed to valid enum value");
    // The scope is an enum here, so it goes through ValueText. The temporary string lives until
    // Scoped returns, and Scoped copies it into the id.
    case Case::PoiStat:
        return Scoped(key.PoiStat().Stat, ValueText(key.PoiStat().PoiType),
                      "[GetIdAsString] POI Stat Id is not signed to valid enum value");
    case Case::ItemStat:
        return Scoped(key.ItemStat().Stat, key.ItemStat().RefViVaultItem,
                      "[GetIdAsString] Item Stat Id is not signed to valid enum value");
    case Case::FactionStat:
        return Scoped(key.FactionStat().Stat, key.FactionStat().RefFacFactionProto,
                      "[GetIdAsString] Faction Stat Id is not signed to valid enum value");
    case Case::CrimeTypeStat:
        return Scoped(key.CrimeTypeStat().Stat, key.CrimeTypeStat().RefCtpCrimeType,
                      "[GetIdAsString] Crime Type Stat Id is not signed to valid enum value");
    case Case::LocationCategoryStat:
        return Scoped(key.LocationCategoryStat().Stat, ValueText(key.LocationCategoryStat().LocationCategory),
                      "[GetIdAsString] Location Category Stat Id is not signed to valid enum value");
    case Case::AltRealityStat:
        return Scoped(key.AltRealityStat().Stat, key.AltRealityStat().RefArpAltReality,
                      "[GetIdAsString] Alt Reality Stat Id is not signed to valid enum value");
    // The zero check covers the stat alone: a category of 0 still yields an id, ending in that
    // value's text.
    case Case::HeroicChoiceCategoryStat:
        return Scoped(key.HeroicChoiceCategoryStat().Stat,
                      ValueText(key.HeroicChoiceCategoryStat().HeroicChoiceCategory),
                      "[GetIdAsString] Heroic Choice Category Stat Id is not signed to valid enum value");
    }
    // No member, or a case this schema does not know.
    return Invalid("[GetIdAsString] Stat is not signed to any type");
}

} // namespace Ruvadi::Protos::Common
