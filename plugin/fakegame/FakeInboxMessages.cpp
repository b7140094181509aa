/*
 * Builds the serialized vault-overflow messages and the rewards for consuming the open one. Record
 * and OpenClaimRewards read the same item table, so what a message shows and what its consume
 * awards stay equal. AwardOpenClaim hands those rewards to the message handlers under the open
 * message's id.
 */
#include "plugin/fakegame/FakeInboxMessages.h"

#include "plugin/fakegame/FakeMessageHandlers.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;

// Vault items of the fixture's templates.
constexpr std::pair<const char*, int> kOpenItems[] = {{"Medkit", 2}, {"Credits", 25}};

std::string Record(const char* id, std::int64_t timeStamp, std::int64_t expiryMs, std::int64_t claimExpiryMs,
                   bool consumed)
{
    RuvadiInventoryItemProto record;
    auto& message = record.MutableClientMessage();
    message.Id = id;
    message.TimeStamp = timeStamp;
    message.Expiry = expiryMs;
    message.Consumed = consumed;
    auto& overflow = message.MutableVaultOverflow();
    // The field is unsigned: a negative time, as from a clock near zero minus the claim hour,
    // would turn into a far future expiry and reopen the claim, so it becomes 0.
    overflow.ClaimExpiry = claimExpiryMs > 0 ? static_cast<std::uint64_t>(claimExpiryMs) : 0;
    for (const auto& [item, quantity] : kOpenItems)
    {
        auto& entry = overflow.Items.emplace_back();
        entry.MutablePlayerVaultItem().RefViId = item;
        entry.MutablePlayerVaultItem().Quantity = quantity;
    }
    return record.ToByteArray();
}

} // namespace

std::vector<std::string> FakeInboxMessages::Records(std::int64_t nowMs)
{
    const std::int64_t expiry = nowMs + kExpiryMs;
    // The time stamps are fixed and rise by one, which keeps the queue order whatever nowMs is;
    // only the expiries follow the clock.
    return {Record(kOpenId, 1700002000, expiry, nowMs + kClaimMs, false),
            Record(kClaimOverId, 1700002001, expiry, nowMs - kClaimMs, false),
            Record(kConsumedId, 1700002002, expiry, nowMs - kClaimMs, true)};
}

std::vector<Protos::Rpc::AwardedItemProto> FakeInboxMessages::OpenClaimRewards()
{
    std::vector<Protos::Rpc::AwardedItemProto> rewards;
    for (const auto& [id, quantity] : kOpenItems)
    {
        auto& item = rewards.emplace_back().Item.Mutable().MutablePlayerVaultItem();
        item.RefViId = id;
        item.Quantity = quantity;
    }
    return rewards;
}

void FakeInboxMessages::AwardOpenClaim(FakeMessageHandlers& messages)
{
    messages.AwardOnConsume(kOpenId, OpenClaimRewards());
}

} // namespace Ruvadi::Plugin::FakeGame
