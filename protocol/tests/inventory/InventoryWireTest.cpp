// Golden wire bytes of the player-state records and the map-object messages, one table per schema area.

#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "protocol/inventory/AllowanceTracker.msg.h"
#include "protocol/inventory/BadgeMessage.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/ClientMessageItem.msg.h"
#include "protocol/inventory/LocationCategoryWrapper.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "protocol/inventory/PlayerLevelUp.msg.h"
#include "protocol/inventory/PlayerVault.msg.h"
#include "protocol/inventory/PlexoEntity.msg.h"
#include "protocol/inventory/PouWrapper.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/inventory/RiftRescueShotItem.msg.h"
#include "protocol/inventory/SimpleTextToast.msg.h"
#include "protocol/inventory/TermsOfService.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Each row holds a name, a message and its expected bytes in hex. The lambdas are called on the
// spot by the parentheses after them, so a row receives a finished message. A tag is the field
// number times 8 plus the wire type, 0 for varints and 2 for length-prefixed data: 0A is field 1
// with a length, 20 is field 4 as a varint.
TEST(PlayerRecordWire, MatchesTheGoldenBytes)
{
    using namespace Inventory;
    ExpectGoldenRows({
        Wire(
            "team-up without members",
            []
            {
                ActiveTeamUpProto m;
                // 54 is the letter T. The empty member list adds nothing, not even a tag.
                m.Id = "T";
                return m;
            }(),
            "0A 01 54"),
        Wire(
            "team-up members in order",
            []
            {
                ActiveTeamUpProto m;
                // Each member becomes its own entry of field 2: 12, the length 3, then the
                // member's field 1 with one letter. List order is kept, and the empty team-up id
                // in field 1 is left out.
                m.Members.emplace_back().PlayerId = "a";
                m.Members.emplace_back().PlayerId = "b";
                return m;
            }(),
            "12 03 0A 01 61 12 03 0A 01 62"),
        Wire(
            "tracker id then its time tracker",
            []
            {
                AllowanceTracker m;
                m.Id = "k";
                // Selecting the member without filling it is enough to put 12 00 on the wire,
                // field 2 with length 0. The next row shows the same tracker without it, so a
                // reader can tell the two apart.
                m.MutableAllowanceTimeTracker();
                return m;
            }(),
            "0A 01 6B 12 00"),
        Wire(
            "tracker without member",
            []
            {
                AllowanceTracker m;
                m.Id = "k";
                return m;
            }(),
            "0A 01 6B"),
        Wire(
            "rank-up takes a two-byte tag",
            []
            {
                ClientMessageProto m;
                // The tag value is 17 * 8 + 2 = 138. A varint byte holds seven bits, so it is
                // split into 8A and 01.
                m.MutableCharacterRankUp();
                return m;
            }(),
            "8A 01 00"),
        Wire(
            "vault-full popup",
            []
            {
                ClientMessageProto m;
                // Field 16 is the first number whose tag no longer fits into one byte: 16 * 8 + 2
                // = 130, written as 82 01.
                m.MutableVaultOverflowPopup();
                return m;
            }(),
            "82 01 00"),
        Wire(
            "badge metadata with an empty tier name",
            []
            {
                Messages::BadgeMetadata m;
                // An explicitly set oneof string is written even when empty; leaving it out would
                // turn the message into one without metadata.
                m.SetRefStrtTrainingNodeTierProto("");
                return m;
            }(),
            "0A 00"),
        Wire(
            "overflow starts with field 4",
            []
            {
                Messages::VaultOverflowMessage m;
                // 20 is 4 * 8 with wire type 0. Fields 1 to 3 have no meaning in this message, as
                // the skipping test below shows.
                m.ClaimExpiry = 1;
                return m;
            }(),
            "20 01"),
        Wire(
            "level-up: new level, rewards, old level",
            []
            {
                Messages::PlayerLevelUp m;
                m.NewLevel = 2;
                // The reward nests twice: 12 04 opens the list element, 0A 02 its vault item, and
                // 10 01 is the quantity. In this element type the vault item is member 1, whereas
                // in the inventory item it is member 3.
                m.Reward.emplace_back().MutablePlayerVaultItem().Quantity = 1;
                m.OldLevel = 1;
                return m;
            }(),
            "08 02 12 04 0A 02 10 01 18 01"),
        Wire(
            "available hero writes no status",
            []
            {
                PlayerCharacter m;
                // Only the level appears, as field 4. The status was never touched, so it is
                // absent, in contrast to the next row.
                m.Level = 1;
                return m;
            }(),
            "20 01"),
        Wire(
            "an empty set status is written",
            []
            {
                PlayerCharacter m;
                // Mutable creates the status message, and a present message is written even with
                // no content: field 5 with length 0. Absent and empty are different states for
                // this field.
                m.AvailabilityStatus.Mutable();
                return m;
            }(),
            "2A 00"),
        Wire(
            "abilities and use tracker take two-byte tags",
            []
            {
                PlayerCharacter m;
                // Fields 16 and 17, both present and empty, so each takes a two-byte tag and a
                // zero length.
                m.AbilityData.Mutable();
                m.CombatUseLimitsTracker.Mutable();
                return m;
            }(),
            "82 01 00 8A 01 00"),
        Wire(
            "item collected once mapped to false writes the key alone",
            []
            {
                PlayerVault m;
                // A map entry is a small message with the key as field 1 and the value as field 2.
                // False is the default and is left out, so the entry is three bytes long, and a
                // reader has to take a missing value as false.
                m.ItemsCollectedOnce.Set("x", false);
                return m;
            }(),
            "22 03 0A 01 78"),
        Wire(
            "quest without source",
            []
            {
                QuestGiverItemProto m;
                m.Id = "q";
                return m;
            }(),
            "0A 01 71"),
        Wire(
            "shot of tier 0",
            []
            {
                RiftRescueShotItemProto m;
                // The tier is not set here; being zero it leaves no trace in the bytes.
                m.RefRrscShotConfig = "s";
                return m;
            }(),
            "0A 01 73"),
        Wire(
            "terms with only the two versions",
            []
            {
                TermsOfService m;
                // The two versions are fields 2 and 4, hence the tags 12 and 22; the unset fields
                // leave no placeholder between them.
                m.TermsOfServiceVersion = "1";
                m.PrivacyPolicyVersion = "2";
                return m;
            }(),
            "12 01 31 22 01 32"),
    });
}

TEST(PlayerRecordWire, OverflowSkipsTheUnusedNumbers)
{
    // Fields 1, 2 and 3 arrive as a varint, an empty length-prefixed value and another varint,
    // followed by field 4 = 7. The parser must step over each by its wire type. They are not kept
    // either: writing the message again yields field 4 alone.
    const auto overflow = Inventory::Messages::VaultOverflowMessage::ParseFrom(FromHex("08 01 12 00 18 05 20 07"));
    ASSERT_TRUE(overflow.HasValue());
    EXPECT_EQ(overflow->ToByteArray(), FromHex("20 07"));
}

TEST(PlayerRecordWire, MessageKindsReadBackTheirListsAndMembers)
{
    using namespace Inventory::Messages;
    SimpleTextToast toast;
    toast.ToastType = "T";
    // Strings cannot be packed, so each element repeats the tag 12 with its own length.
    toast.ContextualData = {"a", "b", "c"};
    EXPECT_EQ(toast.ToByteArray(), FromHex("0A 01 54 12 01 61 12 01 62 12 01 63"));
    // ParseHex hands back the message itself, whereas ParseFrom returns a result that has to be
    // checked with HasValue first.
    EXPECT_EQ(ParseHex<SimpleTextToast>("0A 01 54 12 01 61 12 01 62 12 01 63").ContextualData,
              (std::vector<std::string>{"a", "b", "c"}));

    // A vault item (field 1) and then a hero (field 2): the later member.
    const auto item = ParseHex<ClientMessageItem>("0A 03 0A 01 76 12 03 0A 01 68");
    // The case is asserted first, since reading the hero makes sense only if the hero is the
    // member held.
    ASSERT_EQ(item.TypeCase(), ClientMessageItem::TypeOneofCase::PlayerCharacter);
    EXPECT_EQ(item.PlayerCharacter().RefCiCharacterInfo, "h");

    const BadgeMetadata none;
    EXPECT_EQ(none.MetadataCase(), BadgeMetadata::MetadataOneofCase::None);
    // Reading a member that is not set gives an empty string, the same as a member set to "". Only
    // MetadataCase tells the two apart.
    EXPECT_EQ(none.RefStrtTrainingNodeTierProto(), "");
    const auto tier = ParseHex<BadgeMetadata>("0A 02 54 31");
    EXPECT_EQ(tier.MetadataCase(), BadgeMetadata::MetadataOneofCase::RefStrtTrainingNodeTierProto);
    EXPECT_EQ(tier.RefStrtTrainingNodeTierProto(), "T1");
}

TEST(PoiObjectWire, MatchesTheGoldenBytes)
{
    ExpectGoldenRows({
        Wire(
            "faction base of level 3",
            []
            {
                PoiObjectProto::Types::PoiData m;
                m.Level = 3;
                // C2 01 is 194, which is 24 * 8 + 2, so the faction base is field 24; the 00 shows
                // that it is present and empty.
                m.MutableFactionBase();
                return m;
            }(),
            "08 03 C2 01 00"),
        Wire("level 0 without base", PoiObjectProto::Types::PoiData(), ""),
        Wire(
            "interaction flags are packed",
            []
            {
                EnemyBase m;
                // Packed form is one tag and one length for the whole list: 22 02 01 00. The false
                // element keeps its byte, because leaving out defaults applies to single fields
                // and not to list elements.
                m.PlayerInteracting = {true, false};
                m.LockExpireTime = {1};
                return m;
            }(),
            "22 02 01 00 2A 01 01"),
        Wire(
            "faction base floors and temporary state",
            []
            {
                FactionBase m;
                // The floors are fields 30 and 31, present with length 0. The flag is field 40 as
                // a varint: 40 * 8 = 320, written as C0 02.
                m.FbAttackingFloor.Mutable();
                m.FbDefendingFloor.Mutable();
                m.InTempState = true;
                return m;
            }(),
            "F2 01 00 FA 01 00 C0 02 01"),
        Wire(
            "room: wave, enemies, cost box",
            []
            {
                FactionBaseRoom m;
                m.CurrentWave = 1;
                // Indexing creates the entry for key 1. On the wire it is 42 with length 6: the
                // key as 08 01, then the value as 12 02 holding 18 02, which is health damage 2 in
                // field 3.
                m.Enemies[1].HealthDamage = 2;
                m.CostBoxEntryId = "c";
                return m;
            }(),
            "38 01 42 06 08 01 12 02 18 02 4A 01 63"),
    });
}

TEST(PoiObjectWire, ReadsUnpackedFlagsAndSkipsUnassignedNumbers)
{
    // Here field 4 comes as two separate varints, 20 01 and 20 00, and not as one packed block. A
    // reader has to accept both forms and append in arrival order.
    const auto base = EnemyBase::ParseFrom(FromHex("20 01 20 00"));
    ASSERT_TRUE(base.HasValue());
    EXPECT_EQ(base->PlayerInteracting, (std::vector<bool>{true, false}));
    // 30 05 is field 6, which the room does not know, so it is dropped and just field 1 is written
    // back.
    const auto room = FactionBaseRoom::ParseFrom(FromHex("30 05 08 02"));
    ASSERT_TRUE(room.HasValue());
    EXPECT_EQ(room->ToByteArray(), FromHex("08 02"));
    // Two map entries with the same key "r", first with level 1 and then with level 2. The map
    // ends with one entry, and the later level counts.
    const auto poi = PoiObjectProto::ParseFrom(FromHex("22 07 0A 01 72 12 02 08 01 22 07 0A 01 72 12 02 08 02"));
    ASSERT_TRUE(poi.HasValue());
    ASSERT_EQ(poi->PoiDataPerReality.size(), 1U);
    EXPECT_EQ(poi->PoiDataPerReality.Find("r")->Level, 2);
}

TEST(MapObjectWire, MatchesTheGoldenBytes)
{
    ExpectGoldenRows({
        Wire(
            "location at (0, 0) is written as a set point",
            []
            {
                EncounterSpawnProto m;
                // The point exists but both coordinates are zero, so it is written as field 2 with
                // length 0. Without these two bytes a position at (0, 0) could not be told from no
                // position.
                m.Location.Mutable();
                return m;
            }(),
            "12 00"),
        Wire(
            "location categories are packed",
            []
            {
                ClientStaticMapObjectProto m;
                // Banks is 3 and takes one byte; Default is 1000 and takes two, E8 07, since 0x68
                // + 7 * 128 = 1000. The packed length is therefore 3 for two elements.
                m.LocationCategory = {Common::RuvadiLocationCategory::Banks, Common::RuvadiLocationCategory::Default};
                return m;
            }(),
            "42 03 03 E8 07"),
        Wire(
            "base kinds and sponsorship take two-byte tags",
            []
            {
                ClientStaticMapObjectProto m;
                // The base is field 24 and the sponsorship flag field 30: 30 * 8 = 240, written as
                // F0 01 and followed by the value 1.
                m.MutableFactionBase();
                m.IsSponsored = true;
                return m;
            }(),
            "C2 01 00 F0 01 01"),
        Wire(
            "enemy base",
            []
            {
                ClientStaticMapObjectProto m;
                m.MutableEnemyBase();
                return m;
            }(),
            "A2 01 00"),
        Wire(
            "reward character set empty",
            []
            {
                RiftRescueSpawnProto m;
                // Field 25 is written with length 0 because the string was explicitly set; a plain
                // string field would vanish when empty.
                m.SetRefCiRewardCharacter("");
                return m;
            }(),
            "CA 01 00"),
        Wire(
            "reality and interaction settings",
            []
            {
                EncounterSpawnProto m;
                // Fields 20 and 21, each with a two-byte tag, the length 1 and one letter.
                m.RefArpRealityId = "r";
                m.RefMeisInteractionSettingsId = "m";
                return m;
            }(),
            "A2 01 01 72 AA 01 01 6D"),
        Wire(
            "debug spawn point member",
            []
            {
                PlexoMapEntity m;
                // 92 03 is 0x12 + 3 * 128 = 402, which is 50 * 8 + 2, so this member is field 50.
                m.MutableDebugSpawnPointProto();
                return m;
            }(),
            "92 03 00"),
        Wire(
            "no location category is a two-byte varint",
            []
            {
                LocationCategoryWrapperProto m;
                // Despite its name, Default is the number 1000 and not the zero that is left out.
                // A newly created wrapper has category 0, which writes nothing, as the row after
                // this one shows.
                m.LocationCategoryId = Common::RuvadiLocationCategory::Default;
                return m;
            }(),
            "08 E8 07"),
        Wire("antique shops writes nothing", LocationCategoryWrapperProto(), ""),
        Wire(
            "box expiry above 2^63",
            []
            {
                UpgradesMaterialBoxSpawnProto m;
                // The largest unsigned 64-bit value needs ten varint bytes: nine with seven bits
                // each cover 63 bits, and the last 01 carries the top bit. Treating the expiry as
                // signed would make it negative.
                m.Expiry = 18446744073709551615ULL;
                return m;
            }(),
            "20 FF FF FF FF FF FF FF FF FF 01"),
        Wire(
            "point at latitude -0 writes only the longitude",
            []
            {
                Point m;
                // -0.0 equals 0.0, so the latitude counts as default and is left out, which loses
                // its sign. 11 is field 2 with wire type 1, followed by the eight bytes of 1.0
                // with the lowest first.
                m.LatDegrees = -0.0;
                m.LonDegrees = 1.0;
                return m;
            }(),
            "11 00 00 00 00 00 00 F0 3F"),
        Wire("point at (0, 0)", Point(), ""),
    });
}

TEST(MapObjectWire, AWrapperKeepsTheLaterMemberAndMergesTheSameOne)
{
    // Member 2 with the text "a", then member 3 with "b": different members, so the later one
    // wins.
    const auto later = LocationCategoryWrapperProto::ParseFrom(FromHex("12 03 0A 01 61 1A 03 0A 01 62"));
    ASSERT_TRUE(later.HasValue());
    EXPECT_EQ(later->LocationCategoryTypeCase(), LocationCategoryWrapperProto::LocationCategoryTypeOneofCase::PoiInfo);
    // Member 3 twice, first with field 1 = "a" and then with field 2 = "b". The same member
    // merges, so both values are present afterwards.
    const auto merged = LocationCategoryWrapperProto::ParseFrom(FromHex("1A 03 0A 01 61 1A 03 12 01 62"));
    ASSERT_TRUE(merged.HasValue());
    EXPECT_EQ(merged->PoiInfo().Title, "a");
    EXPECT_EQ(merged->PoiInfo().ImgUrl, "b");
    LocationCategoryWrapperProto pou;
    pou.MutablePouInfo().Title = "a";
    LocationCategoryWrapperProto poi;
    poi.MutablePoiInfo().Title = "a";
    // The contents carry the same title, so equality must also take into account which member
    // holds them.
    EXPECT_FALSE(pou == poi);
}

TEST(MapObjectWire, StaticPoisAndSpawnsReadBackWhatTheyCarry)
{
    // Location categories packed (3, 1000) and then one unpacked element (5): appended in order.
    const auto poi = ParseHex<ClientStaticMapObjectProto>("42 03 03 E8 07 40 05");
    ASSERT_EQ(poi.LocationCategory.size(), 3u);
    EXPECT_EQ(static_cast<int>(poi.LocationCategory[1]), 1000);
    EXPECT_EQ(static_cast<int>(poi.LocationCategory[2]), 5);
    // A second entry of the same base member merges into the held record.
    const auto base = ParseHex<ClientStaticMapObjectProto>("A2 01 03 0A 01 6E A2 01 03 12 01 66");
    EXPECT_EQ(base.EnemyBase().Name, "n");
    EXPECT_EQ(base.EnemyBase().RefFacFactionProto, "f");
    ClientStaticMapObjectProto switched;
    switched.MutableEnemyBase().Name = "old";
    // Selecting another member discards the enemy base together with its name, so the bytes show
    // the empty ally base, field 21, and nothing of "old".
    switched.MutableAllyBase();
    EXPECT_EQ(switched.PoiTypeCase(), ClientStaticMapObjectProto::PoiTypeOneofCase::AllyBase);
    EXPECT_EQ(switched.ToByteArray(), FromHex("AA 01 00"));

    // The incident sent back to resolve it equals the one received, with the fields nothing acts on.
    IncidentSpawnProto incident;
    incident.Id = "i";
    incident.SkillPower = 7;
    incident.RefRtRewards = "R";
    // With all 64 bits set, a loss of width or a signed conversion on the way through the bytes
    // would show up in the comparison.
    incident.TimeUntilExpiry = 0xFFFFFFFFFFFFFFFFull;
    const auto back = ParseHex<IncidentSpawnProto>(UpperHex(incident.ToByteArray()));
    EXPECT_TRUE(back == incident);
    EXPECT_EQ(back.TimeUntilExpiry, 0xFFFFFFFFFFFFFFFFull);
}

TEST(MapObjectWire, PouWrappersBoxesAndPointsMergeFieldByField)
{
    PouWrapperProto pou;
    pou.Title = "a";
    pou.CategoryIds = {"x", "y", "z"};
    EXPECT_EQ(pou.ToByteArray(), FromHex("0A 01 61 12 01 78 12 01 79 12 01 7A"));
    PouWrapperProto more;
    more.Title = "b";
    more.CategoryIds = {"w"};
    // Merging treats fields by their form: the single title is overwritten, while the list is
    // extended behind the existing elements and not replaced.
    pou.MergeFrom(more);
    EXPECT_EQ(pou.Title, "b");
    EXPECT_EQ(pou.CategoryIds, (std::vector<std::string>{"x", "y", "z", "w"}));

    // A box without field 6 is Common; a box without field 2 has no position.
    const auto box = ParseHex<UpgradesMaterialBoxSpawnProto>("0A 01 62");
    EXPECT_EQ(box.Rarity, Gmt::RarityType::Common);
    EXPECT_FALSE(box.Location.HasValue());
    UpgradesMaterialBoxSpawnProto placed;
    placed.Location.Mutable().LatDegrees = 1.5;
    placed.Location.Mutable().LonDegrees = 2.5;
    UpgradesMaterialBoxSpawnProto moved;
    // Only the latitude is set; the longitude stays 0 and counts as not set. The merge enters the
    // nested point, so 3.5 replaces 1.5 while the longitude 2.5 is kept. A deliberate move to
    // longitude 0 cannot be expressed this way.
    moved.Location.Mutable().LatDegrees = 3.5;
    placed.MergeFrom(moved);
    EXPECT_EQ(placed.Location->LatDegrees, 3.5);
    EXPECT_EQ(placed.Location->LonDegrees, 2.5);

    // Latitude -0 is not written and reads back as 0.
    Point south;
    south.LatDegrees = -0.0;
    south.LonDegrees = 1.0;
    EXPECT_EQ(south.ToByteArray(), FromHex("11 00 00 00 00 00 00 F0 3F"));
    EXPECT_EQ(ParseHex<Point>("11 00 00 00 00 00 00 F0 3F").LatDegrees, 0.0);
    // A category id alone selects no member; the number and the oneof are independent of each
    // other.
    EXPECT_EQ(ParseHex<LocationCategoryWrapperProto>("08 E8 07").LocationCategoryTypeCase(),
              LocationCategoryWrapperProto::LocationCategoryTypeOneofCase::None);
}

TEST(MapObjectWire, MergingAPoiReplacesItsBaseWhole)
{
    ClientStaticMapObjectProto target;
    target.MutableEnemyBase().Name = "old";
    ClientStaticMapObjectProto source;
    source.MutableAllyBase().RefFacFactionProto = std::string("F");
    // Source and target hold different members, so there is nothing to merge field by field: the
    // ally base takes the place of the enemy base.
    target.MergeFrom(source);
    EXPECT_EQ(target.PoiTypeCase(), ClientStaticMapObjectProto::PoiTypeOneofCase::AllyBase);
    EXPECT_EQ(target.AllyBase().RefFacFactionProto, "F");
}

TEST(PoiObjectWire, ThePoiDataBaseMergesOnTheWireAndIsTakenWholeByAMerge)
{
    using PoiData = PoiObjectProto::Types::PoiData;
    // A faction base's attacker, then its health in a second entry of the same member: one base with both.
    const auto same = ParseHex<PoiData>("08 02 C2 01 03 0A 01 41 C2 01 02 18 07");
    ASSERT_EQ(same.TypeCase(), PoiData::TypeOneofCase::FactionBase);
    EXPECT_EQ(same.FactionBase().AttackingFaction, "A");
    EXPECT_EQ(same.FactionBase().Health, 7);
    // A construction site (field 22) after it replaces the base.
    const auto other = ParseHex<PoiData>("C2 01 03 0A 01 41 B2 01 00");
    EXPECT_EQ(other.TypeCase(), PoiData::TypeOneofCase::ConstructionSite);

    PoiData target;
    target.MutableFactionBase().AttackingFaction = "X";
    target.MutableFactionBase().Health = 5;
    PoiData source;
    source.MutableFactionBase().Health = 9;
    // MergeFrom differs from parsing here: although both sides hold a faction base, the source's
    // base replaces the target's, and the attacker "X" is lost. Merging two objects is therefore
    // not the same as parsing their bytes one after the other, so updates that carry part of a
    // base must not rely on it.
    target.MergeFrom(source);
    EXPECT_TRUE(target.FactionBase() == source.FactionBase());
    EXPECT_EQ(target.FactionBase().AttackingFaction, "");
}

} // namespace
} // namespace Ruvadi::Protos
