#pragma once
// The line every road prints for the rewards it got, where it learns them (the server's answer):
//
//     rewards: Credits x160, Vault.StoryShard x12
//
// Each item goes by the name the reward screens show for it: its name key (UILocsHelpers) resolved through the text
// tables, or, where the tables have no text for it, the key without its field ("Vault.StoryShard"); a hero by its
// name, a hero's rank experience by the hero's name and "Kudos", a kind that has no texts by the kind's name. The count
// is the vault item's quantity, the vault's expanded slots or the rank experience, and 1 for a kind without one; equal
// items (one kind, one name) of all the boxes are summed into the place of the first. No items: "rewards: none". Static
// use; main thread only (the text tables and the roster are read).
//
//     AppLog().Info("{0}", RewardsLine::Of(reply.Rewards));

#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <span>
#include <string>

namespace Ruvadi::Protos::Inventory
{
class RuvadiInventoryItemProto;
}

namespace Ruvadi::App
{

class RewardsLine
{
public:
    RewardsLine() = delete;

    [[nodiscard]] static std::string Of(std::span<const Protos::Rpc::AwardedItemProto> items);
    [[nodiscard]] static std::string Of(std::span<const Protos::Rpc::RewardBoxResultsProto> boxes);
    // One item's name as the line gives it.
    [[nodiscard]] static std::string ItemName(const Protos::Inventory::RuvadiInventoryItemProto& item);
};

} // namespace Ruvadi::App
