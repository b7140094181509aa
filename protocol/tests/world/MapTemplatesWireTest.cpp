// Golden bytes of the map's templates: spawns and distance bands, local map entities, points of interest, ally,
// faction and enemy bases, construction sites and alternate realities.

#include "protocol/tests/WireTest.h"
#include "protocol/world/AllyBaseGmt.msg.h"
#include "protocol/world/AltReality.msg.h"
#include "protocol/world/ConstructionSite.msg.h"
#include "protocol/world/EnemyBaseGmt.msg.h"
#include "protocol/world/FactionBaseGmt.msg.h"
#include "protocol/world/LocalEntites.msg.h"
#include "protocol/world/PoiFactionPoolMap.msg.h"
#include "protocol/world/PoiInitialDistribution.msg.h"
#include "protocol/world/PoiSettings.msg.h"
#include "protocol/world/RuvadiPouLabel.msg.h"
#include "protocol/world/SpawnConfig.msg.h"
#include "protocol/world/Spawns.msg.h"

#include <cstdint>
#include <limits>

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Band = MapEntityThresholdSettings;
using BandState = MapEntityThresholdSettings::Types::MapEntityInteractionState;

// Each row pairs a name with a lambda and the hex text its result has to equal. A tag is the field
// number times 8 plus the wire type, so 20 in hex is field 4 as a varint and 0a is field 1 as a
// length-prefixed value. Changing a field number or type in a schema changes these bytes, and data
// already stored or sent would then be read differently.
const GoldenRow kSpawnRows[] = {
    {"BandStateOutsideTheEnumKeepsItsNumber",
     []
     {
         // Field 1 carries 50 and field 4 carries 7, a state with no enumerator. The reader has to
         // keep the raw number, since mapping it to a known state would change the last byte on
         // rewriting.
         const auto band = ParseHex<Band>("08 32 20 07");
         EXPECT_EQ(static_cast<std::int32_t>(band.MapEntityInteractionState), 7);
         EXPECT_NE(band.MapEntityInteractionState, BandState::NEAR);
         return Written(band);
     },
     "08 32 20 07"},
    {"FarIsWrittenAsHundred",
     []
     {
         // FAR has the numeric value 100, hex 64, so it does not follow on from MID_1 and MID_2,
         // which are 1 and 2. Renumbering the enumerators in sequence would break this row.
         Band band;
         band.MapEntityInteractionState = BandState::FAR;
         return Written(band);
     },
     "20 64"},
    {"BandsOfEqualRangeKeepListOrder",
     []
     {
         // Both bands have 10 in field 1 and differ only in their state, 1 and 2. With equal
         // ranges nothing but list position separates them, so sorting or removing duplicates on
         // reading would lose information.
         const auto settings = ParseHex<MapEntityInteractionSettings>("0a 04 08 0a 20 01 0a 04 08 0a 20 02");
         EXPECT_EQ(settings.MapEntityThresholdSettings.size(), 2u);
         // EXPECT_EQ records a failure but lets the lambda run on, so this check keeps the
         // indexing below from going past the end of a short list.
         if (settings.MapEntityThresholdSettings.size() == 2)
         {
             EXPECT_EQ(settings.MapEntityThresholdSettings[0].MapEntityInteractionState, BandState::MID_1);
             EXPECT_EQ(settings.MapEntityThresholdSettings[1].MapEntityInteractionState, BandState::MID_2);
         }
         return Written(settings);
     },
     "0a 04 08 0a 20 01 0a 04 08 0a 20 02"},
    {"LastEncTypeMemberWins",
     []
     {
         // The input holds field 6 with "a" and then field 7 with "b", two members of one oneof.
         // Reading the second clears the first, so only field 7 is written back.
         const auto drop = ParseHex<SpawnDropProto>("32 01 61 3a 01 62");
         EXPECT_EQ(drop.EncTypeCase(), SpawnDropProto::EncTypeOneofCase::RefEpEncounterPoolId);
         EXPECT_EQ(drop.RefEpEncounterPoolId(), "b");
         // The getter of a member that is not selected returns an empty string, so the case has to
         // be checked to tell that apart from a selected but empty member.
         EXPECT_EQ(drop.RefEncEncounterId(), "");
         return Written(drop);
     },
     "3a 01 62"},
    {"PouPoolMemberIsWrittenAfterCostBox",
     []
     {
         // The pool id is set first, yet it comes out second: the writer goes by field number,
         // cost box 11 (tag 5a) before pool 12 (tag 62), and not by the order of the setters.
         SpawnDropProto drop;
         drop.SetRefPepPouEncounterPoolId("p");
         drop.RefCbpCostBoxEntry = std::string("c");
         return Written(drop);
     },
     "5a 01 63 62 01 70"},
    {"SpawnConfigWithZeroRadiiWritesNothing", [] { return Written(SpawnConfigProto{}); }, ""},
    {"SpawnConfigWithBothRadiiWritesEighteenBytes",
     []
     {
         // Each double takes one tag byte and eight little-endian bytes, 9 in all, so two make 18.
         // 1.0 is 3ff0000000000000 as a 64-bit pattern, which is why f0 3f stands at the end.
         SpawnConfigProto config;
         config.PlayerVisibilityRadiusM = 1.0;
         config.PouMaxLookupDistanceM = 2.0;
         return Written(config);
     },
     "09 00 00 00 00 00 00 f0 3f 11 00 00 00 00 00 00 00 40"},
    {"ZeroHeatThresholdsAreNotWritten",
     []
     {
         SpawnSettingsProto settings;
         settings.MinNumSpawns = 1;
         settings.MinHeatThreshold = 0.0F;
         // Negative zero equals zero by value but has its sign bit set. The writer has to treat it
         // as the default; a test on the raw bits would add five bytes for this field.
         settings.MaxHeatThreshold = -0.0F;
         return Written(settings);
     },
     "18 01"},
    {"RealityNamesKeepLetterCaseAndEmptyEntries",
     []
     {
         SpawnSettingsProto settings;
         // Entries differing only in case stay separate, and the empty one is kept as a2 01 00.
         // Field 20 gives tag 162, which needs two varint bytes: a2 holds the low seven bits plus
         // the continuation bit, 01 the rest.
         settings.RefArpAltRealities = {"Prime", "prime", ""};
         return Written(settings);
     },
     "a2 01 05 50 72 69 6d 65 a2 01 05 70 72 69 6d 65 a2 01 00"},
    {"VisualWithoutCaseWritesNothing", [] { return Written(SpawnVisualReferenceProto{}); }, ""},
    {"ActorVisualIsANestedRecord",
     []
     {
         // The outer field 1 has length 3, which covers the inner tag, the inner length and the
         // one letter. The Mutable call selects the oneof member as well as giving access to it.
         SpawnVisualReferenceProto visual;
         visual.MutableVisualObjectActor().RefCiCharacter = std::string("x");
         return Written(visual);
     },
     "0a 03 0a 01 78"},
    {"EmptyAssetVisualIsStillWritten",
     []
     {
         SpawnVisualReferenceProto visual;
         // Calling the accessor is enough to select the member, even with nothing filled in. The
         // choice itself is data, so it is written as field 2 with length zero.
         visual.MutableVisualObjectBasicPrefab();
         return Written(visual);
     },
     "12 00"},
};
// GoldenRowTable is instantiated once per table, and the first argument tells the instantiations
// apart, so it has to stay unique. GoogleTest also needs the names from GoldenRowName to be
// distinct within a table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SpawnTemplates, GoldenRowTable, testing::ValuesIn(kSpawnRows), GoldenRowName);

const GoldenRow kLocalEntityRows[] = {
    {"LastEntityMemberWins",
     []
     {
         // Fields 10 and 15 belong to the same oneof. Both arrive empty, so the outcome depends
         // purely on which tag comes last, not on which one has content.
         const auto entity = ParseHex<LocalMapEntityTemplate>("52 00 7a 00");
         EXPECT_EQ(entity.EntityCase(), LocalMapEntityTemplate::EntityOneofCase::EncounterSpawn);
         return Written(entity);
     },
     "7a 00"},
    {"LastMapBehaviorMemberWins",
     []
     {
         // The same rule applies to the second oneof of this message, with fields 30 and 31. Their
         // tags, 242 and 250, take two bytes each.
         const auto entity = ParseHex<LocalMapEntityTemplate>("f2 01 00 fa 01 00");
         EXPECT_EQ(entity.MapBehaviorCase(), LocalMapEntityTemplate::MapBehaviorOneofCase::FollowMapBehavior);
         return Written(entity);
     },
     "fa 01 00"},
    {"VisibilityConditionWithoutKindIsWrittenEmpty",
     []
     {
         LocalMapEntityTemplate entity;
         // Mutable makes the condition present without choosing a kind. A present but empty
         // message is written as 12 00, which a reader can tell from an absent one.
         entity.RefCondVisibilityCondition.Mutable();
         return Written(entity);
     },
     "12 00"},
    {"CrimeScenePoiNestsItsCase",
     []
     {
         LocalMapEntityTemplate entity;
         // The point of interest is field 10 with length 2, and its body is the empty crime scene
         // in field 11. The static behavior then follows as field 30: it sits in a different
         // oneof, so selecting it does not displace the entity.
         entity.MutablePoi().MutableLocalCrimeScene();
         entity.MutableStaticMapBehavior();
         return Written(entity);
     },
     "52 02 5a 00 f2 01 00"},
    {"RespawnRadiiAreFloats",
     []
     {
         FollowMapBehavior follow;
         // Wire type 5 marks four-byte values, so these are floats and not doubles: 20.0F is
         // 41a00000 and is written as 00 00 a0 41.
         follow.MinRespawnRadius = 20.0F;
         follow.MaxRespawnRadius = 50.0F;
         return Written(follow);
     },
     "15 00 00 a0 41 1d 00 00 48 42"},
    {"CrimeSceneEncounterDropsUnlistedFields",
     []
     {
         // The nested encounter has 5 bytes: field 6 with value 1, then field 1 with "t". Field 6
         // is skipped on reading and not carried along, so the rewritten length shrinks from 5 to
         // 3.
         const auto scene = ParseHex<LocalCrimeScene>("1a 05 30 01 0a 01 74");
         EXPECT_EQ(scene.Encounter->Title, "t");
         return Written(scene);
     },
     "1a 03 0a 01 74"},
};
INSTANTIATE_TEST_SUITE_P(LocalMapEntityTemplates, GoldenRowTable, testing::ValuesIn(kLocalEntityRows), GoldenRowName);

// Several rows here fix what counts as a default value. A field equal to its default produces no
// bytes, so a reader cannot tell whether the sender set it.
const GoldenRow kPoiRows[] = {
    {"AntiqueShopsLabelWritesNoCategory",
     []
     {
         RuvadiPouLabel label;
         label.Categories = {"a"};
         label.LocationCategory = Common::RuvadiLocationCategory::AntiqueShops;
         // AntiqueShops is the zero value of the enum, so a label read from no bytes already
         // reports it. Code that receives this category cannot conclude that somebody chose it.
         EXPECT_EQ(ParseHex<RuvadiPouLabel>("").LocationCategory, Common::RuvadiLocationCategory::AntiqueShops);
         return Written(label);
     },
     "12 01 61"},
    {"DefaultCategoryIsThousand",
     []
     {
         RuvadiPouLabel label;
         // Despite its name, Default is not the value of an unset field. It is 1000 and has to be
         // written: e8 gives the low seven bits, 104, and 07 adds 7 times 128, or 896.
         label.LocationCategory = Common::RuvadiLocationCategory::Default;
         return Written(label);
     },
     "18 e8 07"},
    {"NegativeZeroDistanceIsNotWritten",
     []
     {
         RuvadiPouLabel label;
         // As with the float thresholds of the spawn settings, a negative zero double counts as
         // zero and leaves no bytes.
         label.PouValidDistanceM = -0.0;
         return Written(label);
     },
     ""},
    {"NaNDistanceIsWritten",
     []
     {
         RuvadiPouLabel label;
         label.PouValidDistanceM = std::numeric_limits<double>::quiet_NaN();
         // NaN compares unequal even to itself, so comparing two such labels field by field would
         // fail. This row takes the bytes straight from ToByteArray; NaN is also unequal to zero,
         // so the field is written.
         return label.ToByteArray();
     },
     "09 00 00 00 00 00 00 f8 7f"},
    {"RealityKeyReadTwiceKeepsTheLastValue",
     []
     {
         // Both map entries have key "r"; the first value holds type 1, the second type 2. The
         // later value replaces the earlier one as a whole, so the list inside has one element and
         // not two.
         const auto distribution =
             ParseHex<PoiInitialDistribution>("2a 09 0a 01 72 12 04 0a 02 08 01 2a 09 0a 01 72 12 04 0a 02 08 02");
         EXPECT_EQ(distribution.RefArpPerRealityPoiTypes.size(), 1u);
         const auto* types = distribution.RefArpPerRealityPoiTypes.Find("r");
         // The null and size checks come first so that a missing key or an empty list fails the
         // expectation without being dereferenced.
         EXPECT_TRUE(types != nullptr && types->PoiTypes.size() == 1 && types->PoiTypes[0].Type == PoiType::ALLY_BASE);
         return Written(distribution);
     },
     "2a 09 0a 01 72 12 04 0a 02 08 02"},
    {"UnlistedPoiTypeAndFactionKeepTheirNumbers",
     []
     {
         // Neither 3 nor 9 is changed to a known enumerator, so an entry with newer values passes
         // through this code intact.
         const auto entry = ParseHex<PoiFactionPoolMapProto::Types::PoiFactionPoolMapEntry>("10 03 18 09");
         EXPECT_EQ(static_cast<std::int32_t>(entry.PoiType), 3);
         EXPECT_EQ(static_cast<std::int32_t>(entry.Type), 9);
         return Written(entry);
     },
     "10 03 18 09"},
    {"EmptyPerRealitySettingsWriteNothing", [] { return Written(PoiGlobalPerRealitySettings{}); }, ""},
    {"LocalPoisFlagAlone",
     []
     {
         PoiGlobalPerRealitySettings settings;
         settings.ArePoisLocal = true;
         return Written(settings);
     },
     "10 01"},
    {"PoolEntriesInListOrder",
     []
     {
         PoiFactionPoolMapProto map;
         for (const char* pool : {"a", "b", "c"})
         {
             // The new element is filled through the reference emplace_back returns. Each entry is
             // a record of its own: 0a 03 for the element, then 0a 01 and the letter.
             map.Entries.emplace_back().RefFacpFactionPool = pool;
         }
         return Written(map);
     },
     "0a 03 0a 01 61 0a 03 0a 01 62 0a 03 0a 01 63"},
    {"DecayIntervalAndBandsOfTheGlobalSettings",
     []
     {
         PoiGlobalSettingProto settings;
         // The interval is field 6 with 30, hex 1e, and the settings id is field 9, whose tag 74
         // still fits in one byte.
         settings.FactionBaseDotIntervalSeconds = 30;
         settings.RefMeisInteractionSettingsId = std::string("m");
         return Written(settings);
     },
     "30 1e 4a 01 6d"},
};
INSTANTIATE_TEST_SUITE_P(PoiTemplates, GoldenRowTable, testing::ValuesIn(kPoiRows), GoldenRowName);

const GoldenRow kBaseRows[] = {
    {"AllyBaseDisplayIdUsesTagFifty",
     []
     {
         AllyBaseProto base;
         // Tag 50 is hex 32, that is field 6 times 8 plus wire type 2. Fifty is the whole tag, not
         // the field number.
         base.MapDisplayId = std::string("x");
         return Written(base);
     },
     "32 01 78"},
    {"AllyBaseDropsNumbersOneToFive",
     []
     {
         // The input has a varint in field 1 and a string in field 2 ahead of the display id. Both
         // are skipped according to their wire type, and reading resumes correctly at field 6.
         const auto base = ParseHex<AllyBaseProto>("08 01 12 01 61 32 01 78");
         EXPECT_EQ(base.MapDisplayId, "x");
         return Written(base);
     },
     "32 01 78"},
    {"AllyMaxTimeKeepsAllSixtyFourBits",
     []
     {
         AllyBaseLevel level;
         // A varint carries seven bits per byte, so 64 set bits need nine bytes of ff and a final
         // 01 for the last bit. A signed or 32-bit type for this field would not hold the value.
         level.MaxTime = std::numeric_limits<std::uint64_t>::max();
         EXPECT_EQ(ParseHex<AllyBaseLevel>("18 ff ff ff ff ff ff ff ff ff 01").MaxTime, level.MaxTime);
         return Written(level);
     },
     "18 ff ff ff ff ff ff ff ff ff 01"},
    {"DefaultAllyRoomSlotWritesNothing", [] { return Written(AllyRoomSlot{}); }, ""},
    {"UnsetRoleAndFactionBaseTypeAreNotWritten",
     []
     {
         FactionBaseProto base;
         // Both enumerators have the value zero, so choosing them explicitly gives the same empty
         // output as leaving the fields alone.
         base.FactionRole = PoiFactionRole::PFR_UNSET;
         base.ToPoiType = FromFactionBaseToPoiType::FFT_FACTION_BASE;
         return Written(base);
     },
     ""},
    {"EnemyConstructionSiteBase",
     []
     {
         FactionBaseProto base;
         base.RefArpForRealities = {"r"};
         // PFR_ENEMY is 2 in field 7 and FFT_CONSTRUCTION_SITE is 1 in field 8. Both are nonzero
         // and therefore written, after the reality name in field 6.
         base.FactionRole = PoiFactionRole::PFR_ENEMY;
         base.ToPoiType = FromFactionBaseToPoiType::FFT_CONSTRUCTION_SITE;
         return Written(base);
     },
     "32 01 72 38 02 40 01"},
    {"FactionRoomKeepsTheLaterEncounterMember",
     []
     {
         // Encounter and pool share a oneof here, so field 8 displaces field 7.
         const auto room = ParseHex<FactionRoomSlot>("3a 01 61 42 01 62");
         EXPECT_EQ(room.EncounterTypeCase(), FactionRoomSlot::EncounterTypeOneofCase::RefEpEncounterPoolId);
         return Written(room);
     },
     "42 01 62"},
    {"FactionMaxTimeAboveTwoToTheSixtyThird",
     []
     {
         FactionBaseLevel level;
         // Exactly 2 to the 63rd: nine bytes of 80 carry zero bits and continuation marks, and the
         // final 01 is bit 63. In a signed type this value would be negative.
         level.MaxTime = std::uint64_t{1} << 63U;
         return Written(level);
     },
     "18 80 80 80 80 80 80 80 80 80 01"},
    {"EnemyRoomWritesEncounterAndPool",
     []
     {
         // Unlike the faction room, this slot keeps the two ids as separate fields, 4 and 5, and
         // both are written when both are set.
         EnemyRoomSlot room;
         room.RefEncEncounterId = std::string("a");
         room.RefEpEncounterPoolId = std::string("b");
         return Written(room);
     },
     "22 01 61 2a 01 62"},
    {"EnemyMaxTimeAboveTwoToTheSixtyThird",
     []
     {
         EnemyBaseLevel level;
         // The added 1 sets the lowest bit, which turns the first value byte from 80 into 81.
         // Passing the value through a double on the way would lose that bit.
         level.EnemyMaxTime = (std::uint64_t{1} << 63U) + 1;
         return Written(level);
     },
     "20 81 80 80 80 80 80 80 80 80 01"},
    {"NegativeDropWeightIsTenBytes",
     []
     {
         EnemyBaseProto base;
         // A negative number is extended to 64 bits before encoding, so -1 takes ten value bytes
         // whatever the width of the field.
         base.DropWeight = -1;
         return Written(base);
     },
     "18 ff ff ff ff ff ff ff ff ff 01"},
    {"EnemyBaseDropsNumbersOneAndTwo",
     []
     {
         const auto base = ParseHex<EnemyBaseProto>("08 01 12 01 61 3a 01 66");
         EXPECT_EQ(base.Faction, "f");
         return Written(base);
     },
     "3a 01 66"},
    {"ZeroBonusTimeIsNotWritten", [] { return Written(ConstructionSiteProto{}); }, ""},
    {"ConstructionSiteDropsNumbersOneAndTwo",
     [] { return Written(ParseHex<ConstructionSiteProto>("08 01 12 01 61 20 05")); }, "20 05"},
    {"EmptyContributionItemIsAnElement",
     []
     {
         ConstructionSiteFactionProto faction;
         // An element with only default values still counts in the list and is written with length
         // zero. Dropping it would change the number of items.
         faction.Items.emplace_back();
         return Written(faction);
     },
     "12 00"},
};
INSTANTIATE_TEST_SUITE_P(BaseTemplates, GoldenRowTable, testing::ValuesIn(kBaseRows), GoldenRowName);

const GoldenRow kRealityRows[] = {
    {"StartingRealityFalseWritesNothing", [] { return Written(AltRealityProto{}); }, ""},
    {"StartingRealityTrue",
     []
     {
         AltRealityProto reality;
         reality.IsStartingReality = true;
         return Written(reality);
     },
     "18 01"},
    {"FactionsOneRecordEachIncludingEmpty",
     []
     {
         AltRealityProto reality;
         // Unlike a single string field, a repeated one keeps its empty entries, here as 42 00.
         reality.RefFacFaction = {"a", ""};
         return Written(reality);
     },
     "42 01 61 42 00"},
    {"VisualSettingsUseTwoByteTag",
     []
     {
         AltRealityProto reality;
         reality.U3DRefVisualSettings = std::string("v");
         return Written(reality);
     },
     "a2 01 01 76"},
};
// ValuesIn takes its parameters from the whole array, so a new row in the table becomes a test
// without any change here.
INSTANTIATE_TEST_SUITE_P(AltRealityTemplates, GoldenRowTable, testing::ValuesIn(kRealityRows), GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
