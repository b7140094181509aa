#include "protocol/inventory/MapEntityTypes.h"

#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Kind = MapEntityKind;

TEST(MapEntityType, OfEachKind)
{
    EXPECT_EQ(GetEntityType(Kind::Poi), &ClientStaticMapObjectProto::kMessageInfo);
    EXPECT_EQ(GetEntityType(Kind::UpgradesBox), &UpgradesMaterialBoxSpawnProto::kMessageInfo);
    EXPECT_EQ(GetEntityType(Kind::DebugSpawnPointProto), &DebugSpawnPointProto::kMessageInfo);
    EXPECT_EQ(GetEntityType(Kind::None), nullptr);
    EXPECT_EQ(GetEntityType(Kind::FaceOffSpawn), nullptr);
    EXPECT_EQ(GetEntityType(static_cast<Kind>(7)), nullptr);
}

TEST(MapEntityType, OfAParsedBoxEqualsItsCase)
{
    const auto entity = PlexoMapEntity::ParseFrom(FromHex("1A 03 0A 01 62"));
    ASSERT_TRUE(entity.HasValue());
    const auto member = OneofEntity(*entity);
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(member->Type, GetEntityType(entity->EntityCase()));
    EXPECT_EQ(*GetEntityId(member, entity->EntityCase()), "b");
}

TEST(MapEntityId, ReadsTheIdUnderItsCase)
{
    EncounterSpawnProto spawn;
    spawn.Id = "spawn-7";
    EXPECT_EQ(*GetEntityId(Protocol::RefTo(spawn), Kind::EncounterSpawn), "spawn-7");
    EXPECT_EQ(*GetEntityId(Protocol::RefTo(spawn), Kind::None), "");
    EXPECT_EQ(*GetEntityId(std::nullopt, Kind::None), "");
    const auto wrong = GetEntityId(Protocol::RefTo(spawn), Kind::IncidentSpawn);
    ASSERT_FALSE(wrong.HasValue());
    EXPECT_EQ(wrong.Error(), Protocol::OperationError::InvalidCast);
    const auto none = GetEntityId(std::nullopt, Kind::Poi);
    ASSERT_FALSE(none.HasValue());
    EXPECT_EQ(none.Error(), Protocol::OperationError::NullArgument);
}

TEST(MapEntityUnion, LaterMemberWinsAndNoMemberHasNoEntity)
{
    const auto later = PlexoMapEntity::ParseFrom(FromHex("0A 00 32 03 0A 01 65"));
    ASSERT_TRUE(later.HasValue());
    EXPECT_EQ(later->EntityCase(), Kind::EncounterSpawn);
    const auto empty = PlexoMapEntity::ParseFrom(std::string());
    ASSERT_TRUE(empty.HasValue());
    EXPECT_FALSE(OneofEntity(*empty).has_value());
}

} // namespace
} // namespace Ruvadi::Protos
