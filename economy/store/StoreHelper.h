#pragma once
// What the slot store's views share: the pool entry of a player's slot (its purchase limit), the item a slot shows
// on its item view, and the hand-over of a purchase's rewards to the simple reward presentation. Stateless; main
// thread only. Log group "helper.store".
//
//     const auto entry = StoreHelper::GetPoolItemEntryFromPlayerStoreSlot(slot);   // none: no purchase limit
//     StoreHelper::DisplayRewardPopup(&event.Rewards);

#include "protocol/world/RuvadiStoreItemPool.msg.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ruvadi::Protos::Gmt
{
class RewardBoxProto;
class RuvadiStoreItemPoolItemProto;
} // namespace Ruvadi::Protos::Gmt
namespace Ruvadi::Protos::Inventory
{
class PlayerStoreSlot;
}
namespace Ruvadi::Protos::Rpc
{
class RewardBoxResultsProto;
}
namespace Ruvadi::UI::Screens
{
class RewardItemSubController;
}

namespace Ruvadi::Economy::Store
{

using PoolItemEntry = Protos::Gmt::RuvadiStoreItemPoolProto::Types::RuvadiStoreIPoolItemEntry;

// What an item view was given to show for a slot.
enum class ShownStoreItem
{
    SkuImage,      // a store item whose sku id contains "Debug": the picture addressed by the sku id
    InventoryItem, // the first reward of the reward box, an inventory record
    LocationImage, // neither: the picture "UI_Icon_Shop_{location}_{slot}"
};

class StoreHelper
{
public:
    static constexpr const char* kDebugSkuMarker = "Debug";
    static constexpr const char* kShopIconFormat = "UI_Icon_Shop_{0}_{1}";

    // The first entry of the slot's pool that holds the slot's store item; none (logged when a template is missing)
    // when the slot template, its pool or such an entry is not there.
    [[nodiscard]] static std::optional<PoolItemEntry>
    GetPoolItemEntryFromPlayerStoreSlot(const Protos::Inventory::PlayerStoreSlot& playerSlot);
    // The purchase limit of the slot's pool entry; 0 (no limit) without one.
    [[nodiscard]] static std::uint32_t PurchaseLimitOf(const Protos::Inventory::PlayerStoreSlot& playerSlot);

    // Caches the rewards (one entry, or none) at their success level and starts the simple reward presentation.
    static void DisplayRewardPopup(const Protos::Rpc::RewardBoxResultsProto* reward);

    // Shows on view what a slot of that store item and reward box shows, by the rule of ShownStoreItem.
    static ShownStoreItem ShowStoreItem(UI::Screens::RewardItemSubController& view,
                                        const Protos::Gmt::RuvadiStoreItemPoolItemProto& storeItem,
                                        const Protos::Gmt::RewardBoxProto& rewardBox, const std::string& locationId,
                                        const std::string& slotTemplateId);
};

} // namespace Ruvadi::Economy::Store
