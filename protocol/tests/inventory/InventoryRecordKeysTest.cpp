/*
 * Pins how an inventory record is named: ExtractKeyString takes the key text straight from the
 * record, while ExtractKey builds a key union that AsKeyString turns into text. Fixed cases run
 * both paths over boolean, text and stat keys, and seeded random records repeat the comparison.
 * Further tests cover the mapping between kind numbers and record types, the bytes of the key
 * union, and reading, replacing or clearing the record an item holds. Failure has several forms
 * that must stay apart: an error from ExtractKey, a union without a case, and a union with a case
 * but no text. The tests share no state.
 */
#include "protocol/inventory/InventoryRecordKeys.h"

#include "protocol/core/StatKeyId.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "protocol/inventory/CompletedCinematic.msg.h"
#include "protocol/inventory/DebugState.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/inventory/PlayerSettings.msg.h"
#include "protocol/inventory/PlayerStat.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Ruvadi::Protos::Inventory
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Item = RuvadiInventoryItemProto;
using Key = RuvadiInventoryKeyProto;

// Serves both as the id put into stat records and as the value a key union is compared with. Its
// text form is the name of the enum constant, not a number.
Common::StatKeyProto WalkedMeters()
{
    Common::StatKeyProto key;
    key.SetStat(Common::StatIdEnum::STAT_PLAYER_WALKED_METERS);
    return key;
}

// One row of the table below. The test calls Make, runs both key paths on the result and compares
// them with the two expectations, so covering another kind takes just another row.
struct KeyCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and consist of
    // letters, digits and underscores; googletest rejects a name with spaces.
    const char* Name;
    // A function instead of a finished item, so the record is built inside the running test.
    std::function<Item()> Make;
    // The text "true" belongs to kinds whose key member is a boolean; their records are told apart
    // by kind alone. An empty string means a key text that exists and is empty, which is not the
    // same as having no key text.
    std::string ExpectedKey;
    // Member names of the two unions differ in places: the item's PlayerVaultItem is the key's
    // VaultItem.
    Key::TypeOneofCase ExpectedCase;
};

// Carries nothing but the parameter. The plain TEST cases further down use the same suite name
// without this fixture, so GetParam is not available in them; the instantiated cases run as
// Cases/RecordKey and do not collide with them.
class RecordKey : public testing::TestWithParam<KeyCase>
{
};

// The key text of a record and the text of the key union built for it agree, and the union names its kind.
TEST_P(RecordKey, ExtractKeyStringAgreesWithTheKeyUnion)
{
    const Item item = GetParam().Make();
    // An empty optional equals no string, so this comparison also fails when no key text is found,
    // even in the row that expects "".
    EXPECT_EQ(ExtractKeyString(item), GetParam().ExpectedKey);
    const auto key = ExtractKey(item);
    // ASSERT instead of EXPECT, since the lines after it dereference key.
    ASSERT_TRUE(key.HasValue()) << key.Message();
    EXPECT_EQ(key->TypeCase(), GetParam().ExpectedCase);
    // Compared as numbers because the two enums are distinct types. A kind must have the same
    // number in both unions: a vault item, for example, is 3 in the item and 3 in the key.
    EXPECT_EQ(static_cast<int>(key->TypeCase()), static_cast<int>(item.TypeCase()));
    EXPECT_EQ(AsKeyString(*key), GetParam().ExpectedKey);
    // The same holds for a key union that went over the wire, as deletions do.
    const auto sent = Key::ParseFrom(key->ToByteArray());
    // The member must survive the trip even at its default: an empty vault key travels as 1A 00
    // and has to come back with the text "", not as a union without a case.
    ASSERT_TRUE(sent.HasValue());
    EXPECT_EQ(AsKeyString(*sent), GetParam().ExpectedKey);
}

// The last argument turns a row into its test name, for example
// Cases/RecordKey.ExtractKeyStringAgreesWithTheKeyUnion/Profile.
INSTANTIATE_TEST_SUITE_P(Cases, RecordKey,
                         testing::Values(KeyCase{"SettingsAtDefaultsAreTheSingleton",
                                                 []
                                                 {
                                                     Item i;
                                                     // Calling the Mutable accessor selects the member
                                                     // even if no field is set afterwards. For a boolean
                                                     // key the selected kind is enough, so a record of
                                                     // pure defaults still has a key.
                                                     i.MutablePlayerSettings();
                                                     return i;
                                                 },
                                                 "true", Key::TypeOneofCase::PlayerSettings},
                                         KeyCase{"Profile",
                                                 []
                                                 {
                                                     Item i;
                                                     // The name must not reach the key; otherwise a
                                                     // changed name would make the same profile look like
                                                     // another record.
                                                     i.MutablePlayerProfile().PlayerName = std::string("x");
                                                     return i;
                                                 },
                                                 "true", Key::TypeOneofCase::Profile},
                                         KeyCase{"ActiveTeamUpIgnoresItsId",
                                                 []
                                                 {
                                                     Item i;
                                                     // T1 must not show up in the text. If it did, two
                                                     // team-ups with different ids would have different
                                                     // keys, although this kind has just one.
                                                     i.MutableActiveTeamUp().Id = "T1";
                                                     return i;
                                                 },
                                                 "true", Key::TypeOneofCase::ActiveTeamUp},
                                         KeyCase{"LocalNotificationHistory",
                                                 []
                                                 {
                                                     Item i;
                                                     i.MutableLocalNotificationHistory();
                                                     return i;
                                                 },
                                                 "true", Key::TypeOneofCase::LocalNotification},
                                         KeyCase{"DebugState",
                                                 []
                                                 {
                                                     Item i;
                                                     i.MutableDebugState();
                                                     return i;
                                                 },
                                                 "true", Key::TypeOneofCase::DebugState},
                                         KeyCase{"TermsOfService",
                                                 []
                                                 {
                                                     Item i;
                                                     i.MutableTermsOfService();
                                                     return i;
                                                 },
                                                 "true", Key::TypeOneofCase::TermsOfService},
                                         KeyCase{"StatByItsKeyId",
                                                 []
                                                 {
                                                     Item i;
                                                     // The id of a stat is itself a message, so the text
                                                     // is derived from the enum value inside it and not
                                                     // copied from a string field.
                                                     i.MutablePlayerStat().Id = WalkedMeters();
                                                     return i;
                                                 },
                                                 "STAT_PLAYER_WALKED_METERS", Key::TypeOneofCase::Stat},
                                         KeyCase{"EntitlementByItsTemplateNotItsId",
                                                 []
                                                 {
                                                     Item i;
                                                     // Two string fields compete here: keyed by Id the
                                                     // text would be ent-1, keyed by RefEnEntitlementId
                                                     // it is PlayerLevel.
                                                     i.MutablePlayerEntitlement().Id = "ent-1";
                                                     i.MutablePlayerEntitlement().RefEnEntitlementId = "PlayerLevel";
                                                     return i;
                                                 },
                                                 "PlayerLevel", Key::TypeOneofCase::Entitlement},
                                         KeyCase{"VaultItem",
                                                 []
                                                 {
                                                     Item i;
                                                     i.MutablePlayerVaultItem().RefViId = "Gold";
                                                     return i;
                                                 },
                                                 "Gold", Key::TypeOneofCase::VaultItem},
                                         KeyCase{"EmptyKeyFieldStaysEmpty",
                                                 []
                                                 {
                                                     Item i;
                                                     // RefViId stays empty. The text then exists with
                                                     // length zero, unlike that of a stat without a
                                                     // usable id, which does not exist at all.
                                                     i.MutablePlayerVaultItem();
                                                     return i;
                                                 },
                                                 "", Key::TypeOneofCase::VaultItem},
                                         KeyCase{"CompletedCinematicIsKindThirty",
                                                 []
                                                 {
                                                     Item i;
                                                     // For this kind Id itself is the key, in contrast to
                                                     // the entitlement above; which field counts depends
                                                     // on the kind.
                                                     i.MutableCompletedCinematic().Id = "Cine_Intro";
                                                     return i;
                                                 },
                                                 "Cine_Intro", Key::TypeOneofCase::CompletedCinematic},
                                         KeyCase{"RankExperienceByItsHero",
                                                 []
                                                 {
                                                     Item i;
                                                     i.MutableCharacterRankExperience().RefCiCharacterId = "Hero_1";
                                                     return i;
                                                 },
                                                 "Hero_1", Key::TypeOneofCase::CharacterRankExperience},
                                         KeyCase{"HeroByItsCharacterInfo",
                                                 []
                                                 {
                                                     Item i;
                                                     // The key is the reference to the hero's info, so
                                                     // two hero records that both name Hero_2 have the
                                                     // same key.
                                                     i.MutablePlayerCharacter().RefCiCharacterInfo = "Hero_2";
                                                     return i;
                                                 },
                                                 "Hero_2", Key::TypeOneofCase::Character},
                                         KeyCase{"ShotByItsConfig",
                                                 []
                                                 {
                                                     Item i;
                                                     i.MutableRiftRescueShotItem().RefRrscShotConfig = "Shot_A";
                                                     return i;
                                                 },
                                                 "Shot_A", Key::TypeOneofCase::RiftRescueShotItem},
                                         KeyCase{"AllowanceTracker",
                                                 []
                                                 {
                                                     Item i;
                                                     i.MutableAllowanceTracker().Id = "FreeKeysTimeConfig";
                                                     return i;
                                                 },
                                                 "FreeKeysTimeConfig", Key::TypeOneofCase::AllowanceTracker}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RecordKey, StatWhoseKeyHasNoIdNamesNoRecordAndDoesNotFail)
{
    Item item;
    // The id is present but holds the invalid stat. ExtractKey still succeeds, and the lack of a
    // name shows only when the union is turned into text, so a caller has to check both results.
    item.MutablePlayerStat().Id.Mutable().SetStat(Common::StatIdEnum::STAT_PLAYER_INVALID);
    EXPECT_FALSE(ExtractKeyString(item).has_value());
    const auto key = ExtractKey(item);
    ASSERT_TRUE(key.HasValue());
    EXPECT_FALSE(AsKeyString(*key).has_value());
}

TEST(RecordKey, StatWithoutIdGivesAKeyUnionWithoutCase)
{
    Item item;
    // Setting Value selects the stat member without touching Id. The union then stays at None
    // although the item's own case is PlayerStat, so success of ExtractKey does not promise a
    // case.
    item.MutablePlayerStat().Value = 3;
    EXPECT_FALSE(ExtractKeyString(item).has_value());
    const auto key = ExtractKey(item);
    ASSERT_TRUE(key.HasValue());
    EXPECT_EQ(key->TypeCase(), Key::TypeOneofCase::None);
}

TEST(RecordKey, EnvelopeWithoutKindNamesNoRecord)
{
    // BA 01 is the varint 186, which is field 23 with wire type 2, and 00 is its length. No kind
    // has the number 23, so parsing skips the field and leaves the item without a member.
    const auto onlyField23 = Item::ParseFrom(FromHex("BA 01 00"));
    ASSERT_TRUE(onlyField23.HasValue());
    EXPECT_EQ(onlyField23->TypeCase(), Item::TypeOneofCase::None);
    EXPECT_FALSE(ExtractKeyString(*onlyField23).has_value());
    const auto key = ExtractKey(*onlyField23);
    // Here the result is an error and not an empty union as for a stat without id: with no kind
    // there is no record to take a key from.
    ASSERT_FALSE(key.HasValue());
    EXPECT_EQ(key.Error(), Protocol::OperationError::KeyNotFound);
    EXPECT_EQ(key.Message(), "Unknown inventory item type");
}

TEST(RecordKey, ExtractKeyChecksKindAndType)
{
    PlayerVaultItem vaultItem;
    vaultItem.RefViId = "Gold";
    // Zero, numbers inside the range that no kind uses, one past the largest kind 127, and a
    // negative number must all end in the same error.
    for (const std::int32_t kind : {0, 23, 34, 126, 128, -1})
    {
        SCOPED_TRACE(kind);
        const auto key = ExtractKey(kind, Protocol::RefTo(vaultItem));
        ASSERT_FALSE(key.HasValue());
        EXPECT_EQ(key.Message(), "Unknown inventory item type");
    }
    // Kind 4 exists but is the hero's number, while a vault item is kind 3. The mismatch has its
    // own error code, so it can be told from an unknown number.
    const auto wrongType = ExtractKey(4, Protocol::RefTo(vaultItem));
    ASSERT_FALSE(wrongType.HasValue());
    EXPECT_EQ(wrongType.Error(), Protocol::OperationError::InvalidCast);
    // Without a kind argument the record's type decides the kind, which works only for types that
    // are inventory records.
    const auto bare = ExtractKey(vaultItem);
    ASSERT_TRUE(bare.HasValue());
    EXPECT_EQ(bare->VaultItem(), "Gold");
    EXPECT_FALSE(ExtractKey(WalkedMeters()).HasValue()); // not a record type
}

TEST(RecordKey, StatKeyUnionHoldsTheRecordsKey)
{
    PlayerStat stat;
    stat.Id = WalkedMeters();
    const auto key = ExtractKey(stat);
    ASSERT_TRUE(key.HasValue());
    EXPECT_EQ(key->TypeCase(), Key::TypeOneofCase::Stat);
    // The union carries the stat key as a message and not as text, so it can be compared with the
    // record's id directly.
    EXPECT_TRUE(key->Stat() == WalkedMeters());
}

TEST(KindTables, MapKindNumbersAndRecordTypes)
{
    // Numbers without a record type give null, negative ones included, so a caller must test the
    // pointer before using it.
    EXPECT_EQ(Enum2Type(0), nullptr);
    EXPECT_EQ(Enum2Type(23), nullptr);
    EXPECT_EQ(Enum2Type(34), nullptr);
    // Compared by address: the result has to be the type's own kMessageInfo object, not an equal
    // copy.
    EXPECT_EQ(Enum2Type(127), &DebugStateProto::kMessageInfo);
    EXPECT_EQ(Enum2Type(128), nullptr);
    EXPECT_EQ(Enum2Type(-5), nullptr);
    EXPECT_EQ(Type2Enum<ActiveTeamUpProto>(), 21);
    EXPECT_EQ(Type2Enum<Common::CharacterRankExperienceProto>(), 29);
    EXPECT_FALSE(Type2Enum<Common::StatKeyProto>().has_value());
    // Demands the way back for each type found. Two kinds sharing one record type would fail here,
    // since Type2Enum returns a single number per type.
    int kinds = 0;
    for (std::int32_t kind = 0; kind < kInventoryKindSlots; ++kind)
    {
        if (const auto* type = Enum2Type(kind))
        {
            ++kinds;
            EXPECT_EQ(Type2Enum(*type), kind);
        }
    }
    // Catches a kind that drops out of the mapping, which the loop alone would pass over as a gap.
    // The number has to change when a kind is added or removed.
    EXPECT_EQ(kinds, 33);
}

TEST(KeyUnion, BooleanMembersAreWrittenAlsoWhenFalse)
{
    Key profile;
    // A plain proto3 boolean is left out when false, but in a oneof the presence of the member is
    // information too. Hence 08 for field 1 and 00 for the value; without them the reader would
    // see a union with no case.
    profile.SetProfile(false);
    EXPECT_EQ(profile.ToByteArray(), FromHex("08 00"));
    const auto back = Key::ParseFrom(profile.ToByteArray());
    ASSERT_TRUE(back.HasValue());
    EXPECT_EQ(back->TypeCase(), Key::TypeOneofCase::Profile);
    EXPECT_EQ(AsKeyString(*back), "false");
    // Further boolean members, each with the value 01 after a two-byte tag. 80 01 is 128, and 128
    // / 8 is field 16; F8 07 is 1016, field 127. Those between are fields 21, 25, 27, 31 and 33.
    for (const char* hex : {"80 01 01", "A8 01 01", "C8 01 01", "D8 01 01", "F8 01 01", "88 02 01", "F8 07 01"})
    {
        SCOPED_TRACE(hex);
        const auto key = Key::ParseFrom(FromHex(hex));
        ASSERT_TRUE(key.HasValue());
        EXPECT_EQ(AsKeyString(*key), "true");
    }
}

TEST(KeyUnion, EmptyTextMemberIsWrittenAndLaterMemberWins)
{
    Key key;
    key.SetVaultItem("");
    EXPECT_EQ(key.ToByteArray(), FromHex("1A 00"));
    EXPECT_EQ(AsKeyString(key), "");
    // Field 3 with "a", then field 4 with "b". A oneof holds one member, so reading the second
    // discards the first.
    const auto later = Key::ParseFrom(FromHex("1A 01 61 22 01 62"));
    ASSERT_TRUE(later.HasValue());
    EXPECT_EQ(later->TypeCase(), Key::TypeOneofCase::Character);
    // No case means no text, in contrast to the empty but existing text of the vault key above.
    EXPECT_FALSE(AsKeyString(Key()).has_value());
}

TEST(OneofItem, HandsOutTheHeldRecordAndSetsByType)
{
    Item item;
    EXPECT_FALSE(OneofItem(item).has_value());
    PlayerVaultItem gold;
    gold.RefViId = "Gold";
    gold.Quantity = 5;
    // The member to set is found from the record's type; no kind number is passed.
    ASSERT_TRUE(SetOneofItem(item, Protocol::RefTo(gold)));
    EXPECT_EQ(item.TypeCase(), Item::TypeOneofCase::PlayerVaultItem);
    const auto held = OneofItem(item);
    ASSERT_TRUE(held.has_value());
    // Equal addresses show that OneofItem refers to the record inside item and hands out no copy.
    EXPECT_EQ(held->Message, &item.PlayerVaultItem());
    // A type that is no member is refused, and the item must stay as it was, which the quantity of
    // 5 confirms. The referenced key is a temporary that lives only until the end of this
    // statement.
    EXPECT_FALSE(SetOneofItem(item, Protocol::RefTo(WalkedMeters())));
    EXPECT_EQ(item.PlayerVaultItem().Quantity, 5);
    // An empty reference is a valid request to clear the item, so it reports success, unlike the
    // refused type.
    ASSERT_TRUE(SetOneofItem(item, std::nullopt));
    EXPECT_EQ(item.TypeCase(), Item::TypeOneofCase::None);
}

TEST(OneofItem, TwoMembersOnTheWireKeepTheLater)
{
    // 1A is field 3, the vault item, with two bytes of content; 42 is field 8, the client message.
    const auto item = Item::ParseFrom(FromHex("1A 02 10 01 42 02 08 01"));
    ASSERT_TRUE(item.HasValue());
    EXPECT_EQ(item->TypeCase(), Item::TypeOneofCase::ClientMessage);
}

TEST(OneofItem, TheSameMemberTwiceOnTheWireIsOneRecord)
{
    // A vault item's key in one entry and its quantity in a later one.
    const auto item = Item::ParseFrom(FromHex("1A 03 0A 01 61 1A 02 10 05"));
    ASSERT_TRUE(item.HasValue());
    ASSERT_EQ(item->TypeCase(), Item::TypeOneofCase::PlayerVaultItem);
    EXPECT_EQ(item->PlayerVaultItem().RefViId, "a");
    EXPECT_EQ(item->PlayerVaultItem().Quantity, 5);
    EXPECT_EQ(ExtractKeyString(*item), "a");
}

// Kinds from 16 up have two-byte tags; the largest kind, 127, is the last number they reach.
TEST(OneofItem, HighKindsUseTwoByteTags)
{
    Item settings;
    settings.MutableCharacterManagerSettings();
    // 82 01 is 130, which is 16 * 8 plus wire type 2; the 00 after it is the length of the empty
    // settings.
    EXPECT_EQ(settings.ToByteArray(), FromHex("82 01 00"));
    Item debug;
    debug.MutableDebugState().InfiniteCharacterCharges = true;
    // FA 07 is 1018, which is 127 * 8 plus wire type 2. Then come the length 2 and the flag as
    // field 1 with the value 1.
    EXPECT_EQ(debug.ToByteArray(), FromHex("FA 07 02 08 01"));
    const auto back = Item::ParseFrom(FromHex("FA 07 02 08 01"));
    ASSERT_TRUE(back.HasValue());
    EXPECT_EQ(back->TypeCase(), Item::TypeOneofCase::DebugState);
    EXPECT_TRUE(back->DebugState().InfiniteCharacterCharges);
}

// Whatever record arrives, its key text and the text of its key union agree (or both name nothing), so that a
// deletion always finds what an update filed; random records include unnamed enum numbers and invalid stat keys.
TEST(RecordKey, AgreesWithItsKeyUnionForRandomRecords)
{
    for (std::uint64_t seed = 1; seed <= 500; ++seed)
    {
        // Adds the seed to a failure message, so the offending record can be generated again on
        // its own.
        SCOPED_TRACE(seed);
        const auto item = Protocol::RandomMessage<Item>(seed);
        const auto text = ExtractKeyString(item);
        const auto key = ExtractKey(item);
        // An item that drew no kind gives no text and an error, so there is no union to
        // dereference and the round ends here.
        if (item.TypeCase() == Item::TypeOneofCase::None)
        {
            EXPECT_FALSE(text.has_value());
            EXPECT_FALSE(key.HasValue());
            continue;
        }
        ASSERT_TRUE(key.HasValue()) << key.Message();
        EXPECT_EQ(AsKeyString(*key), text);
        // Compared only when a text exists: a stat without id has the item case PlayerStat but a
        // union without a case, and unequal numbers are right for it.
        if (text.has_value())
        {
            EXPECT_EQ(static_cast<int>(key->TypeCase()), static_cast<int>(item.TypeCase()));
        }
    }
}

TEST(KeyUnion, KeyTextOfRandomKeysNeverFails)
{
    for (std::uint64_t seed = 1; seed <= 500; ++seed)
    {
        SCOPED_TRACE(seed);
        const auto key = Protocol::RandomMessage<Key>(seed);
        const auto text = AsKeyString(key);
        // States exactly when a text exists: a case is set and, for a stat, its key has an id.
        // False and the empty string therefore count as texts.
        EXPECT_EQ(text.has_value(),
                  key.TypeCase() != Key::TypeOneofCase::None &&
                      (key.TypeCase() != Key::TypeOneofCase::Stat || Common::GetIdAsString(key.Stat()).HasValue()));
    }
}

} // namespace
} // namespace Ruvadi::Protos::Inventory
