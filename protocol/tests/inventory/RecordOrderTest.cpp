#include "protocol/inventory/BadgeMessage.msg.h"
#include "protocol/inventory/CharacterRankUp.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/ClientMessageOrder.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "protocol/inventory/PlayerCharacterOrder.h"
#include "protocol/inventory/PlayerLevelUp.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Ruvadi::Protos::Inventory
{
namespace
{

ClientMessageProto Message(std::int64_t expiry, std::int64_t timeStamp)
{
    ClientMessageProto message;
    message.Expiry = expiry;
    message.TimeStamp = timeStamp;
    return message;
}

struct OrderCase
{
    const char* Name;
    std::int64_t Expiry;
    std::int64_t TimeStamp;
    std::int64_t OtherExpiry;
    std::int64_t OtherTimeStamp;
    std::int32_t Expected;
};

class ClientMessageOrder : public testing::TestWithParam<OrderCase>
{
};

TEST_P(ClientMessageOrder, SortsByExpiryWithNoneLastThenByTimeStamp)
{
    const auto& c = GetParam();
    const ClientMessageProto message = Message(c.Expiry, c.TimeStamp);
    const ClientMessageProto other = Message(c.OtherExpiry, c.OtherTimeStamp);
    EXPECT_EQ(CompareTo(message, &other), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientMessageOrder,
    testing::Values( //           expiry, stamp, other expiry, other stamp, expected
        OrderCase{"ExpiringBeforeNone", 1000, 0, 0, 0, -1}, OrderCase{"NoneAfterExpiring", 0, 0, 1000, 0, 1},
        OrderCase{"LaterExpiryAfter", 2000, 0, 1000, 0, 1}, OrderCase{"EqualExpiryByStamp", 1000, 5, 1000, 7, -1},
        OrderCase{"BothNoneByStamp", 0, 9, 0, 3, 1}, OrderCase{"AllEqual", 1000, 5, 1000, 5, 0},
        OrderCase{"NegativeExpiryIsSigned", -5, 0, 1000, 0, -1}, OrderCase{"NegativeExpiryBeforeNone", -5, 0, 0, 0, -1},
        OrderCase{"NegativeStampIsSigned", 0, -1, 0, 1, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ClientMessageOrder, ItselfIsEqualAndNoOtherSortsFirst)
{
    ClientMessageProto message = Message(5, 5);
    EXPECT_EQ(CompareTo(message, &message), 0);
    EXPECT_EQ(CompareTo(message, nullptr), 1);
}

TEST(ClientMessageOrder, DifferentKindsWithEqualTimesCompareEqual)
{
    ClientMessageProto levelUp = Message(10, 10);
    levelUp.MutablePlayerLevelUp().NewLevel = 2;
    ClientMessageProto badge = Message(10, 10);
    badge.MutableBadge();
    EXPECT_EQ(CompareTo(levelUp, &badge), 0);
    EXPECT_FALSE(levelUp == badge);
}

TEST(ClientMessageKind, IsTheTypeOfTheSelectedMember)
{
    ClientMessageProto message;
    EXPECT_EQ(GetClientMessageType(message), nullptr);
    EXPECT_FALSE(GetClientMessageTypeAsObject(message).has_value());
    message.MutableBadge().FeatureBadge = "LEVEL_REWARD_CRAFT";
    EXPECT_EQ(GetClientMessageType(message), &Messages::BadgeMessage::kMessageInfo);
    const auto member = GetClientMessageTypeAsObject(message);
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(member->As<Messages::BadgeMessage>(), &message.Badge());
}

TEST(ClientMessageKind, ReadFromTheWire)
{
    using Protocol::Tests::ParseHex;
    using Case = ClientMessageProto::TypeOneofCase;
    // A level-up (field 10) and then a badge (field 14): the later kind.
    const auto later = ParseHex<ClientMessageProto>("52 02 08 03 72 03 0A 01 41");
    EXPECT_EQ(later.TypeCase(), Case::Badge);
    EXPECT_EQ(later.Badge().FeatureBadge, "A");
    // The same kind twice is one member with the fields of both.
    const auto merged = ParseHex<ClientMessageProto>("52 02 08 03 52 02 18 02");
    ASSERT_EQ(merged.TypeCase(), Case::PlayerLevelUp);
    EXPECT_EQ(merged.PlayerLevelUp().NewLevel, 3);
    EXPECT_EQ(merged.PlayerLevelUp().OldLevel, 2);
    // A kind this client does not know (field 18) selects nothing.
    const auto unknown = ParseHex<ClientMessageProto>("0A 01 61 92 01 02 08 01");
    EXPECT_EQ(unknown.Id, "a");
    EXPECT_EQ(unknown.TypeCase(), Case::None);
    EXPECT_EQ(GetClientMessageType(unknown), nullptr);
    EXPECT_FALSE(GetClientMessageTypeAsObject(unknown).has_value());
    // A rank-up has a two-byte tag.
    const auto rankUp = ParseHex<ClientMessageProto>("8A 01 02 10 04");
    ASSERT_EQ(static_cast<int>(rankUp.TypeCase()), 17);
    EXPECT_EQ(rankUp.CharacterRankUp().NewRank, 4);
    EXPECT_EQ(GetClientMessageType(rankUp), &Messages::CharacterRankUp::kMessageInfo);
}

PlayerCharacter Hero(std::int32_t level, std::string id)
{
    PlayerCharacter hero;
    hero.Level = level;
    hero.RefCiCharacterInfo = std::move(id);
    return hero;
}

TEST(PlayerCharacterOrder, SortsByLevelOnly)
{
    const PlayerCharacter low = Hero(3, "A");
    const PlayerCharacter high = Hero(10, "B");
    const PlayerCharacter sameLevel = Hero(5, "C");
    PlayerCharacter otherSameLevel = Hero(5, "D");
    otherSameLevel.Rank = 4;
    EXPECT_EQ(CompareTo(low, &high), -1);
    EXPECT_EQ(CompareTo(high, &low), 1);
    EXPECT_EQ(CompareTo(sameLevel, &otherSameLevel), 0);
    EXPECT_EQ(CompareTo(low, &low), 0);
    EXPECT_EQ(CompareTo(low, nullptr), 1);
    EXPECT_EQ(CompareTo(Hero(-2147483647 - 1, "E"), &high), -1);
}

} // namespace
} // namespace Ruvadi::Protos::Inventory
