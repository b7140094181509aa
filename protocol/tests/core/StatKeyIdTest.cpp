#include "protocol/core/StatKeyId.h"

#include "protocol/core/StatId.msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Ruvadi::Protos::Common
{
namespace
{

using Key = StatKeyProto;

struct IdCase
{
    const char* Name;
    std::function<Key()> Make;
    std::string Expected;
};

Key PlayerStat(StatIdEnum stat)
{
    Key key;
    key.SetStat(stat);
    return key;
}

class StatKeyIdOfValidKey : public testing::TestWithParam<IdCase>
{
};

TEST_P(StatKeyIdOfValidKey, IsTheStatNameAndItsScope)
{
    const auto id = GetIdAsString(GetParam().Make());
    ASSERT_TRUE(id.HasValue()) << id.Message();
    EXPECT_EQ(*id, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatKeyIdOfValidKey,
    testing::Values(IdCase{"PlayerStatHasNoSuffix", [] { return PlayerStat(StatIdEnum::STAT_PLAYER_LEVEL); },
                           "STAT_PLAYER_LEVEL"},
                    IdCase{"WalkedMeters", [] { return PlayerStat(StatIdEnum::STAT_PLAYER_WALKED_METERS); },
                           "STAT_PLAYER_WALKED_METERS"},
                    IdCase{"CharacterWithEmptyReferenceEndsInSeparator",
                           []
                           {
                               Key key;
                               key.MutableCharacterStat().Stat = CharacterStatIdEnum::STAT_CHARACTER_LEVEL;
                               return key;
                           },
                           "STAT_CHARACTER_LEVEL__"},
                    IdCase{"CharacterReferenceAppendedAsItStands",
                           []
                           {
                               Key key;
                               key.MutableCharacterStat().Stat = CharacterStatIdEnum::STAT_CHARACTER_COMBATS;
                               key.MutableCharacterStat().RefCiCharacterInfo = " Hero_01 ";
                               return key;
                           },
                           "STAT_CHARACTER_COMBATS__ Hero_01 "},
                    IdCase{"PoiTypeUnsetIsNamed",
                           []
                           {
                               Key key;
                               key.MutablePoiStat().Stat = POIStatIdEnum::STAT_POI_INTERACT;
                               return key;
                           },
                           "STAT_POI_INTERACT__UNSET"},
                    IdCase{"LocationCategoryZeroIsAntiqueShops",
                           []
                           {
                               Key key;
                               key.MutableLocationCategoryStat().Stat =
                                   LocationCategoryStatIdEnum::STAT_LOCATION_CATEGORY_VILLAIN_SPAWN_RESOLVED;
                               return key;
                           },
                           "STAT_LOCATION_CATEGORY_VILLAIN_SPAWN_RESOLVED__AntiqueShops"},
                    IdCase{"LocationCategoryDefault",
                           []
                           {
                               Key key;
                               key.MutableLocationCategoryStat().Stat =
                                   LocationCategoryStatIdEnum::STAT_LOCATION_CATEGORY_VILLAIN_SPAWN_RESOLVED;
                               key.MutableLocationCategoryStat().LocationCategory = RuvadiLocationCategory::Default;
                               return key;
                           },
                           "STAT_LOCATION_CATEGORY_VILLAIN_SPAWN_RESOLVED__Default"},
                    IdCase{"HeroicChoiceCategoryUnsetIsNamed",
                           []
                           {
                               Key key;
                               key.MutableHeroicChoiceCategoryStat().Stat =
                                   HeroicChoiceCategoryEnum::STAT_HC_CATEGORY_HEROIC_CHOICE_RESOLVED;
                               return key;
                           },
                           "STAT_HC_CATEGORY_HEROIC_CHOICE_RESOLVED__HEROIC_CHOICE_UNSET"},
                    IdCase{"CrimeType",
                           []
                           {
                               Key key;
                               key.MutableCrimeTypeStat().Stat =
                                   CrimeTypeStatIdEnum::STAT_CRIME_TYPE_VILLAIN_SPAWN_RESOLVED;
                               key.MutableCrimeTypeStat().RefCtpCrimeType = "Robbery";
                               return key;
                           },
                           "STAT_CRIME_TYPE_VILLAIN_SPAWN_RESOLVED__Robbery"},
                    IdCase{"UnnamedStatNumberIsDecimal", [] { return PlayerStat(static_cast<StatIdEnum>(23)); }, "23"},
                    IdCase{"UnnamedCharacterStatIsDecimal",
                           []
                           {
                               Key key;
                               key.MutableCharacterStat().Stat = static_cast<CharacterStatIdEnum>(15);
                               key.MutableCharacterStat().RefCiCharacterInfo = "Hero";
                               return key;
                           },
                           "15__Hero"},
                    IdCase{"NegativeUnnamedScopeIsSignedDecimal",
                           []
                           {
                               Key key;
                               key.MutablePoiStat().Stat = POIStatIdEnum::STAT_POI_INTERACT;
                               key.MutablePoiStat().PoiType = static_cast<PoiType>(-7);
                               return key;
                           },
                           "STAT_POI_INTERACT__-7"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct InvalidCase
{
    const char* Name;
    std::function<Key()> Make;
    const char* Line;
};

class StatKeyIdOfInvalidKey : public testing::TestWithParam<InvalidCase>
{
};

TEST_P(StatKeyIdOfInvalidKey, FailsWithTheMembersLine)
{
    const auto id = GetIdAsString(GetParam().Make());
    ASSERT_FALSE(id.HasValue());
    EXPECT_EQ(id.Error(), Protocol::OperationError::ArgumentOutOfRange);
    EXPECT_EQ(id.Message(), GetParam().Line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatKeyIdOfInvalidKey,
    testing::Values(InvalidCase{"NoMember", [] { return Key(); }, "[GetIdAsString] Stat is not signed to any type"},
                    InvalidCase{"EmptyEncodingHasNoMember", [] { return *Key::ParseFrom(std::string()); },
                                "[GetIdAsString] Stat is not signed to any type"},
                    InvalidCase{"PlainStatZeroStillSelectsTheMember",
                                [] { return PlayerStat(StatIdEnum::STAT_PLAYER_INVALID); },
                                "[GetIdAsString] Stat Id is not signed to valid enum value"},
                    InvalidCase{"FactionStatZeroWithReference",
                                []
                                {
                                    Key key;
                                    key.MutableFactionStat().RefFacFactionProto = "Faction_A";
                                    return key;
                                },
                                "[GetIdAsString] Faction Stat Id is not signed to valid enum value"},
                    InvalidCase{"CharacterStatZero",
                                []
                                {
                                    Key key;
                                    key.MutableCharacterStat();
                                    return key;
                                },
                                "[GetIdAsString] Character Stat Id is not signed to valid enum value"},
                    InvalidCase{"PoiStatZero",
                                []
                                {
                                    Key key;
                                    key.MutablePoiStat().PoiType = PoiType::FACTION_BASE;
                                    return key;
                                },
                                "[GetIdAsString] POI Stat Id is not signed to valid enum value"},
                    InvalidCase{"ItemStatZero",
                                []
                                {
                                    Key key;
                                    key.MutableItemStat();
                                    return key;
                                },
                                "[GetIdAsString] Item Stat Id is not signed to valid enum value"},
                    InvalidCase{"CrimeTypeStatZero",
                                []
                                {
                                    Key key;
                                    key.MutableCrimeTypeStat();
                                    return key;
                                },
                                "[GetIdAsString] Crime Type Stat Id is not signed to valid enum value"},
                    InvalidCase{"LocationCategoryStatZero",
                                []
                                {
                                    Key key;
                                    key.MutableLocationCategoryStat();
                                    return key;
                                },
                                "[GetIdAsString] Location Category Stat Id is not signed to valid enum value"},
                    InvalidCase{"AltRealityStatZero",
                                []
                                {
                                    Key key;
                                    key.MutableAltRealityStat();
                                    return key;
                                },
                                "[GetIdAsString] Alt Reality Stat Id is not signed to valid enum value"},
                    InvalidCase{"HeroicChoiceCategoryStatZero",
                                []
                                {
                                    Key key;
                                    key.MutableHeroicChoiceCategoryStat();
                                    return key;
                                },
                                "[GetIdAsString] Heroic Choice Category Stat Id is not signed to valid enum value"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protos::Common
