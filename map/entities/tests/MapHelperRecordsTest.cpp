// Finding a map entity's record: the live stream first, the device-side entities only when the stream has none,
// nothing for unknown or empty ids and kinds without a lookup; and the locations of records and interactions.

#include "map/entities/MapHelper.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <variant>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;

// Builds a record of whichever type is asked for. It works for types that have an Id and a
// Location with a Mutable accessor, which lets one helper serve all the spawn kinds and the POIs.
template <typename T> T Record(const std::string& id, double lat, double lng)
{
    T record;
    record.Id = id;
    record.Location.Mutable().LatDegrees = lat;
    record.Location.Mutable().LonDegrees = lng;
    return record;
}

// Which source a lookup's answer came from, told by the latitude each source gives its records.
constexpr double kStreamLat = 10;
constexpr double kLocalLat = 20;

enum class From
{
    Nowhere,
    Stream,
    Local,
};

// States where a record is put and which source must answer. InStream and InLocal are independent,
// so a row with both set tests the order of the sources and a row with only one tests the
// fallback.
struct LookupCase
{
    const char* Name;
    MapEntityKind Kind;
    bool InStream;
    bool InLocal;
    From Expected;
};

class MapHelperLookup : public testing::TestWithParam<LookupCase>
{
protected:
    // Puts a record of the case's kind with the id in each source the case names.
    void Place(const std::string& id)
    {
        const auto& c = GetParam();
        // Indexing creates the entry if it is absent, even for a row that wants nothing on the
        // device side. The erase at the end of this method undoes that.
        auto& entry = World.Local.Entries[id];
        auto& stream = World.Plugin.Stream;
        // The record argument is there for its type alone; its contents are ignored and fresh
        // records are built. The member pointer says which field of the local entry takes the
        // type, so each kind below needs just one line.
        const auto put = [&](auto record, auto member)
        {
            using T = decltype(record);
            if (c.InStream)
                stream.Put(id, Record<T>(id, kStreamLat, 1));
            if (c.InLocal)
                entry.*member = Record<T>(id, kLocalLat, 1);
        };
        switch (c.Kind)
        {
        case MapEntityKind::Poi:
            put(Protos::ClientStaticMapObjectProto{}, &FakeLocalEntities::Entry::Poi);
            break;
        case MapEntityKind::IncidentSpawn:
            put(Protos::IncidentSpawnProto{}, &FakeLocalEntities::Entry::Incident);
            break;
        case MapEntityKind::UpgradesBox:
            put(Protos::UpgradesMaterialBoxSpawnProto{}, &FakeLocalEntities::Entry::Material);
            break;
        case MapEntityKind::RiftRescueSpawn:
            put(Protos::RiftRescueSpawnProto{}, &FakeLocalEntities::Entry::RiftRescue);
            break;
        case MapEntityKind::EncounterSpawn:
            put(Protos::EncounterSpawnProto{}, &FakeLocalEntities::Entry::Encounter);
            break;
        default:
            // Kinds without a lookup: a record of every type in both sources must still not be found.
            stream.Put(id, Record<Protos::EncounterSpawnProto>(id, kStreamLat, 1));
            entry.Encounter = Record<Protos::EncounterSpawnProto>(id, kLocalLat, 1);
            break;
        }
        // Removes the empty entry made by the indexing above, so that a row without a local source
        // really has no entry under the id, and not one whose records are all unset.
        if (!c.InLocal && c.Kind != MapEntityKind::FaceOffSpawn && c.Kind != MapEntityKind::DebugSpawnPointProto)
            World.Local.Entries.erase(id);
    }

    Sources World;
};

// Turns a lookup's answer into the source it came from. An empty variant means nothing was found;
// otherwise latitude 10 means the stream and any other latitude counts as local. Comparing doubles
// exactly is fine here, as 10 is stored and read back without arithmetic. A record without a
// location would break this, so the records must be built with one.
From SourceOf(const MapEntityRecordValue& value)
{
    return std::visit(
        [](const auto& record) -> From
        {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                return From::Nowhere;
            else
                return record.Location->LatDegrees == kStreamLat ? From::Stream : From::Local;
        },
        value);
}

// Records are placed first, then looked up by id and kind. In rows answered by the stream the
// lookup counter must also stay at 0, which shows that the local source was not merely outvoted
// but never asked.
TEST_P(MapHelperLookup, FindsTheStreamRecordBeforeTheDeviceSideOne)
{
    Place("entity-1");
    const auto found = MapHelper::GetSpawnFromId("entity-1", GetParam().Kind);
    EXPECT_EQ(SourceOf(found), GetParam().Expected);
    if (GetParam().Expected == From::Stream)
        EXPECT_EQ(World.Local.Lookups, 0) << "the device-side entities are asked only when the stream has none";
}

// For the kinds with a lookup, the rows cover the stream's precedence, the local fallback or an
// absent record. The last three rows put records in both sources and still expect nothing, so the
// kind decides before the contents do.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MapHelperLookup,
    testing::Values(LookupCase{"PoiInBoth", MapEntityKind::Poi, true, true, From::Stream},
                    LookupCase{"PoiOnlyLocal", MapEntityKind::Poi, false, true, From::Local},
                    LookupCase{"PoiNowhere", MapEntityKind::Poi, false, false, From::Nowhere},
                    LookupCase{"IncidentInBoth", MapEntityKind::IncidentSpawn, true, true, From::Stream},
                    LookupCase{"IncidentOnlyLocal", MapEntityKind::IncidentSpawn, false, true, From::Local},
                    LookupCase{"UpgradesOnlyStream", MapEntityKind::UpgradesBox, true, false, From::Stream},
                    LookupCase{"UpgradesOnlyLocal", MapEntityKind::UpgradesBox, false, true, From::Local},
                    LookupCase{"RiftRescueInBoth", MapEntityKind::RiftRescueSpawn, true, true, From::Stream},
                    LookupCase{"RiftRescueOnlyLocal", MapEntityKind::RiftRescueSpawn, false, true, From::Local},
                    LookupCase{"EncounterInBoth", MapEntityKind::EncounterSpawn, true, true, From::Stream},
                    LookupCase{"EncounterOnlyLocal", MapEntityKind::EncounterSpawn, false, true, From::Local},
                    LookupCase{"EncounterNowhere", MapEntityKind::EncounterSpawn, false, false, From::Nowhere},
                    LookupCase{"FaceOffHasNoLookup", MapEntityKind::FaceOffSpawn, true, true, From::Nowhere},
                    LookupCase{"DebugPointHasNoLookup", MapEntityKind::DebugSpawnPointProto, true, true, From::Nowhere},
                    LookupCase{"NoneHasNoLookup", MapEntityKind::None, true, true, From::Nowhere}),
    [](const auto& info) { return std::string(info.param.Name); });

// The same id names an incident in the stream and an encounter on the device. Asking for the
// encounter must treat the stream's record as absent and go on to the local one, giving latitude
// 20. Taking the mere presence of the id as a hit would end the search too early.
TEST(MapHelper, StreamRecordOfAnotherTypeUnderTheIdIsNotTheKindAsked)
{
    Sources world;
    world.Plugin.Stream.Put("spawn-1", Record<Protos::IncidentSpawnProto>("spawn-1", kStreamLat, 1));
    world.Local.Entries["spawn-1"].Encounter = Record<Protos::EncounterSpawnProto>("spawn-1", kLocalLat, 1);

    const auto spawn = MapHelper::GetEncounterSpawnEntity("spawn-1");

    ASSERT_TRUE(spawn.has_value());
    EXPECT_EQ(spawn->Location->LatDegrees, kLocalLat);
}

// Both sources are given a record under the empty id, so a lookup that went ahead would find one.
// The counters at 0 show that the id is turned away before either source is reached.
TEST(MapHelper, EmptyIdFindsNothingAndAsksNoSource)
{
    Sources world;
    world.Plugin.Stream.Put("", Record<Protos::EncounterSpawnProto>("", kStreamLat, 1));
    world.Local.Entries[""].Encounter = Record<Protos::EncounterSpawnProto>("", kLocalLat, 1);

    EXPECT_FALSE(MapHelper::GetEncounterSpawnEntity("").has_value());
    EXPECT_EQ(world.Plugin.Stream.Lookups, 0);
    EXPECT_EQ(world.Local.Lookups, 0);
}

// No Sources object is made here, unlike in the neighbouring tests. Missing services must lead to
// an empty result, not to a failure, both in the typed getters and in the variant, which then
// holds its monostate.
TEST(MapHelper, WithoutStreamOrDeviceSideEntitiesNothingIsFound)
{
    // Neither the plug-in nor the local entities are in the locator.
    EXPECT_FALSE(MapHelper::GetPoiEntity("poi-1").has_value());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(MapHelper::GetSpawnFromId("poi-1", MapEntityKind::Poi)));
    EXPECT_FALSE(MapHelper::GetDebugSpawnPointEntity("debug-1").has_value());
}

// The record is in neither source, so the coordinates can only come from the record passed in.
// Unlike the fix that ToLocation makes from a point, this one has accuracy 0, no time and
// Undefined for status and type.
TEST(MapHelper, LocationOfAStreamRecordIsItsPointWithEveryOtherFieldZero)
{
    Sources world;
    const auto spawn = Record<Protos::EncounterSpawnProto>("spawn-1", 51.5, -0.12);

    const auto location = MapHelper::GetLocation(spawn);

    EXPECT_DOUBLE_EQ(location.LatitudeDeg, 51.5);
    EXPECT_DOUBLE_EQ(location.LongitudeDeg, -0.12);
    EXPECT_EQ(location.AltitudeM, 0);
    EXPECT_EQ(location.AccuracyM, 0);
    EXPECT_EQ(location.TimestampS, 0);
    EXPECT_EQ(location.ProviderStatus, Mirrin::ProviderStatus::Undefined);
    EXPECT_EQ(location.LocationType, Mirrin::LocationType::Undefined);
}

TEST(MapHelper, LocationOfADeviceSideEntityIsItsPlacedFix)
{
    Sources world;
    auto& entry = world.Local.Entries["local-poi"];
    entry.Place.LatitudeDeg = 48.2;
    entry.Place.LongitudeDeg = 16.37;
    // A nonzero accuracy shows that the stored fix is returned with its other fields, not rebuilt
    // from its coordinates; a location made from a stream record would have 0 here.
    entry.Place.AccuracyM = 0.1;

    // The device-side record carries no point of its own.
    const auto location = MapHelper::GetLocation("local-poi", Protos::Point{});

    EXPECT_DOUBLE_EQ(location.LatitudeDeg, 48.2);
    EXPECT_DOUBLE_EQ(location.LongitudeDeg, 16.37);
    EXPECT_DOUBLE_EQ(location.AccuracyM, 0.1);
}

struct InteractionCase
{
    const char* Name;
    MapEntityKind Kind;
    // Fills the sources before the interaction is located. Each row uses a latitude of its own, so
    // an answer taken from the wrong record or kind shows up as a wrong number.
    std::function<void(Sources&)> Make;
    double ExpectedLat;
};

class MapHelperInteractionLocation : public testing::TestWithParam<InteractionCase>
{
};

TEST_P(MapHelperInteractionLocation, LocatesTheInteractionsEntityByItsKind)
{
    Sources world;
    GetParam().Make(world);
    // Only the id and the kind vary in meaning here; the id is the same in every row and must
    // match the one used by Make. The remaining arguments are constant.
    const EntityInteraction tap("e-1", GetParam().Kind, std::nullopt, {}, false, {}, true);

    EXPECT_DOUBLE_EQ(MapHelper::GetInteractionLocation(tap).LatitudeDeg, GetParam().ExpectedLat);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MapHelperInteractionLocation,
    testing::Values(
        InteractionCase{
            "StreamPoi", MapEntityKind::Poi,
            [](Sources& w) { w.Plugin.Stream.Put("e-1", Record<Protos::ClientStaticMapObjectProto>("e-1", 1, 0)); }, 1},
        InteractionCase{"StreamIncident", MapEntityKind::IncidentSpawn,
                        [](Sources& w) { w.Plugin.Stream.Put("e-1", Record<Protos::IncidentSpawnProto>("e-1", 2, 0)); },
                        2},
        InteractionCase{"StreamUpgrades", MapEntityKind::UpgradesBox,
                        [](Sources& w)
                        { w.Plugin.Stream.Put("e-1", Record<Protos::UpgradesMaterialBoxSpawnProto>("e-1", 3, 0)); },
                        3},
        InteractionCase{
            "StreamRiftRescue", MapEntityKind::RiftRescueSpawn,
            [](Sources& w) { w.Plugin.Stream.Put("e-1", Record<Protos::RiftRescueSpawnProto>("e-1", 4, 0)); }, 4},
        InteractionCase{
            "StreamEncounter", MapEntityKind::EncounterSpawn,
            [](Sources& w) { w.Plugin.Stream.Put("e-1", Record<Protos::EncounterSpawnProto>("e-1", 6, 0)); }, 6},
        InteractionCase{"DeviceSideEncounterAtItsPlace", MapEntityKind::EncounterSpawn,
                        [](Sources& w)
                        {
                            // The local encounter gets an id but no point, so latitude 7 can only
                            // have come from the entry's place. This is the same rule as for the
                            // local POI above, reached through an interaction.
                            auto& entry = w.Local.Entries["e-1"];
                            entry.Encounter = Protos::EncounterSpawnProto{};
                            entry.Encounter->Id = "e-1";
                            entry.Place.LatitudeDeg = 7;
                        },
                        7},
        InteractionCase{"GoneEntityIsAllZero", MapEntityKind::EncounterSpawn, [](Sources&) {}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Separates two failures. An entity that is gone gives an all-zero location, as in the last row
// above, but a kind that has no place at all throws, even though the sources are empty in both
// cases. Callers must therefore not pass these kinds expecting zeros.
TEST(MapHelper, InteractionWithAKindWithoutPlaceIsTheSendersBug)
{
    Sources world;
    for (const auto kind : {MapEntityKind::None, MapEntityKind::FaceOffSpawn, MapEntityKind::DebugSpawnPointProto})
    {
        const EntityInteraction tap("e-1", kind, std::nullopt, {}, false, {}, true);
        // The cast to void marks the result as deliberately dropped, and the number printed on
        // failure tells which kind of the loop did not throw.
        EXPECT_THROW((void)MapHelper::GetInteractionLocation(tap), std::out_of_range) << static_cast<int>(kind);
    }
}

} // namespace
} // namespace Ruvadi::Map::Entities
