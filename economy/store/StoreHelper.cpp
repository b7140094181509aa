/*
 * Resolves what a player's store slot refers to and hands purchase rewards to the popup layer. The
 * limit lookup goes from slot template to pool to the entry holding the slot's item, and a gap
 * anywhere on that path ends as a limit of 0. The item display picks one of three pictures and
 * returns which, so a caller can tell whether the reward box's first item is the one on the view.
 */
#include "economy/store/StoreHelper.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/RewardBoxItem.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/world/RuvadiStoreItemPoolItem.msg.h"
#include "protocol/world/RuvadiStoreSlot.msg.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/RewardDisplayType.h"
#include "ui/screens/RewardItemSubController.h"

#include <vector>

namespace Ruvadi::Economy::Store
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("helper.store", Core::LogLevel::Error);
    return s_log;
}

} // namespace

std::optional<PoolItemEntry>
StoreHelper::GetPoolItemEntryFromPlayerStoreSlot(const Protos::Inventory::PlayerStoreSlot& playerSlot)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive
    const auto* slot =
        templates != nullptr ? templates->TryGet<Protos::Gmt::RuvadiStoreSlotProto>(playerSlot.RefPsspSlot) : nullptr;
    // A null manager and an unknown slot id share this exit, so past it templates is known to be
    // non-null and is used without another test.
    if (slot == nullptr)
    {
        Log().Error(
            "[GetPoolItemEntryFromPlayerStoreSlot] Get Pool Item Entry Failed. Slot proto with ID {0} not found",
            playerSlot.RefPsspSlot);
        return std::nullopt;
    }
    const auto* pool = templates->TryGet<Protos::Gmt::RuvadiStoreItemPoolProto>(slot->RefPsippPool);
    if (pool == nullptr)
    {
        Log().Error(
            "[GetPoolItemEntryFromPlayerStoreSlot] Get Pool Item Entry Failed. Item pool proto with ID {0} not found",
            slot->RefPsippPool);
        return std::nullopt;
    }
    for (const auto& entry : pool->PoolItemEntries)
        if (entry.RefPsipipItem == playerSlot.RefPsipipItem)
            return entry;
    // Both templates exist but the pool does not list the slot's item: unlike the two exits above,
    // this one logs nothing.
    return std::nullopt;
}

std::uint32_t StoreHelper::PurchaseLimitOf(const Protos::Inventory::PlayerStoreSlot& playerSlot)
{
    const auto entry = GetPoolItemEntryFromPlayerStoreSlot(playerSlot);
    return entry ? entry->PurchaseLimit : 0;
}

void StoreHelper::DisplayRewardPopup(const Protos::Rpc::RewardBoxResultsProto* reward)
{
    std::vector<Protos::Rpc::RewardBoxResultsProto> rewards;
    Protos::Rpc::SuccessLevel level{};
    if (reward != nullptr)
    {
        rewards.push_back(*reward);
        level = reward->SuccessLevel;
    }
    // Sent before the sequence starts, so the rewards are handed over by then. A null reward still
    // sends the event, with an empty list and the zero success level.
    Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Send(
        UI::Framework::EvtCacheSimpleReward(level, std::move(rewards), true));
    if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: a run without popups shows nothing
        popups->StartRewardSequence(UI::Framework::RewardDisplayType::SIMPLE);
    else
        Log().Error("[DisplayRewardPopup] no popup manager: the rewards are cached and not shown");
}

ShownStoreItem StoreHelper::ShowStoreItem(UI::Screens::RewardItemSubController& view,
                                          const Protos::Gmt::RuvadiStoreItemPoolItemProto& storeItem,
                                          const Protos::Gmt::RewardBoxProto& rewardBox, const std::string& locationId,
                                          const std::string& slotTemplateId)
{
    using Kind = Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase;
    // Tested first, so a sku such as "Debug_Gems" shows its own picture even when the reward box
    // holds an inventory item. The match is case-sensitive and may sit anywhere in the id.
    if (storeItem.SkuId.find(kDebugSkuMarker) != std::string::npos)
    {
        view.ForceDisplayImage(storeItem.SkuId);
        return ShownStoreItem::SkuImage;
    }
    // Only the first reward decides; the empty test has to come before front().
    if (!rewardBox.Items.empty() && rewardBox.Items.front().RewardTypeCase() == Kind::Item)
    {
        view.UpdateItem(rewardBox.Items.front().Item());
        return ShownStoreItem::InventoryItem;
    }
    // Location "core" and slot "s1" give "UI_Icon_Shop_core_s1".
    view.ForceDisplayImage(Core::Format(kShopIconFormat, locationId, slotTemplateId));
    return ShownStoreItem::LocationImage;
}

} // namespace Ruvadi::Economy::Store
