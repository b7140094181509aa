// The inbox's vault-overflow messages the fake adds: their order, their claims against the start time, and what the
// open one's consume awards.

#include "plugin/fakegame/FakeInboxMessages.h"

#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

TEST(FakeInboxMessages, ThreeMessagesOpenClaimOverAndConsumedInQueueOrder)
{
    constexpr std::int64_t kNow = 1'767'000'000'000;
    const auto records = FakeInboxMessages::Records(kNow);
    ASSERT_EQ(records.size(), 3U);
    std::vector<Protos::Inventory::ClientMessageProto> messages;
    for (const auto& bytes : records)
    {
        const auto record = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(bytes);
        ASSERT_TRUE(record.HasValue());
        messages.push_back(record->ClientMessage());
    }
    EXPECT_EQ(messages[0].Id, FakeInboxMessages::kOpenId);
    EXPECT_EQ(messages[1].Id, FakeInboxMessages::kClaimOverId);
    EXPECT_EQ(messages[2].Id, FakeInboxMessages::kConsumedId);
    EXPECT_LT(messages[0].TimeStamp, messages[1].TimeStamp);
    EXPECT_LT(messages[1].TimeStamp, messages[2].TimeStamp);
    EXPECT_GT(messages[0].VaultOverflow().ClaimExpiry, static_cast<std::uint64_t>(kNow));
    EXPECT_LT(messages[1].VaultOverflow().ClaimExpiry, static_cast<std::uint64_t>(kNow));
    EXPECT_FALSE(messages[0].Consumed);
    EXPECT_FALSE(messages[1].Consumed);
    EXPECT_TRUE(messages[2].Consumed);
    for (const auto& message : messages)
    {
        EXPECT_GT(message.Expiry, kNow);
        EXPECT_EQ(message.VaultOverflow().Items.size(), 2U);
    }
}

TEST(FakeInboxMessages, TheOpenClaimAwardsItsItems)
{
    const auto records = FakeInboxMessages::Records(0);
    const auto open = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(records.front());
    ASSERT_TRUE(open.HasValue());
    const auto rewards = FakeInboxMessages::OpenClaimRewards();
    const auto& items = open->ClientMessage().VaultOverflow().Items;
    ASSERT_EQ(rewards.size(), items.size());
    for (std::size_t i = 0; i < rewards.size(); ++i)
    {
        EXPECT_EQ(rewards[i].Item->PlayerVaultItem().RefViId, items[i].PlayerVaultItem().RefViId);
        EXPECT_EQ(rewards[i].Item->PlayerVaultItem().Quantity, items[i].PlayerVaultItem().Quantity);
    }
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
