/*
 * Builds pieces of the shared screens for callers that know only the ISharedScreenParts interface.
 * Create puts a factory into the singleton slot; the factory keeps no state, so its make methods
 * are const. Rows and the popup are returned as an owning pointer together with callbacks that act
 * on the same object. The callbacks hold that object weakly, so it is the pointer, not a stored
 * callback, that keeps it alive.
 */
#include "ui/screens/SharedScreenPartsFactory.h"

#include "core/Singleton.h"
#include "progression/api/IAvatarCollectableCard.h"
#include "ui/screens/GearStatsPopupController.h"
#include "ui/screens/PopupUtils.h"
#include "ui/screens/RectElementBadge.h"
#include "ui/screens/RewardListItemSubController.h"

#include <utility>

namespace Ruvadi::UI::Screens
{

void SharedScreenPartsFactory::Create()
{
    Core::Singleton<ISharedScreenParts>::Set(std::make_shared<SharedScreenPartsFactory>());
}

std::shared_ptr<IBadgeableController>
SharedScreenPartsFactory::MakeRectElementBadge(std::string id, std::string controllerId, bool isActive) const
{
    return std::make_shared<RectElementBadge>(std::move(id), std::move(controllerId), isActive);
}

RewardListRow
SharedScreenPartsFactory::MakeRewardListRow(std::string id, const std::string& parentControllerId,
                                            std::optional<Protos::Inventory::RuvadiInventoryItemProto> item) const
{
    auto row = std::make_shared<RewardListItemSubController>(std::move(id), parentControllerId, std::move(item));
    // The list owns the row; an animation asked for after the list let it go finds nothing to play.
    const std::weak_ptr<RewardListItemSubController> shown = row;
    // The weak reference has to be taken before this statement, because row is moved from here and
    // is empty afterwards.
    return RewardListRow{std::move(row), [shown]
                         {
                             // The locked pointer lives through the call, so the row cannot be
                             // destroyed halfway through starting its animation.
                             if (const auto alive = shown.lock())
                                 alive->PlayShowAnimation();
                         }};
}

std::string SharedScreenPartsFactory::GetRewardImagePath(std::string_view vaultItemRefId) const
{
    return PopupUtils::GetRewardImagePath(vaultItemRefId);
}

AvatarItemRow SharedScreenPartsFactory::MakeAvatarItemRow(
    std::string id, const std::string& parentControllerId, Progression::AvatarCollectableUIData data,
    std::function<void(const Progression::AvatarCollectableUIData&)> onCraft) const
{
    const auto* cards = Core::Singleton<Progression::IAvatarCollectableCardFactory>::Get(); // Get: no cards, no row
    // The caller must expect a default AvatarItemRow here. The arguments have not been moved from
    // at this point and onCraft is simply dropped.
    if (cards == nullptr)
        return {};
    auto row = cards->MakeAvatarCollectableCard(std::move(id), parentControllerId, std::move(data), std::move(onCraft));
    // A strong capture would keep the card alive for as long as any copy of the update callback
    // exists.
    std::weak_ptr<Progression::IAvatarCollectableCard> weak = row;
    return AvatarItemRow{row, [weak](const std::string& heroId, const std::string& nodeId, int tierIdx)
                         {
                             if (auto held = weak.lock())
                                 held->UpdateDataTrainingTierNode(heroId, nodeId, tierIdx);
                         }};
}

// Returns the popup with two callbacks, one that sets the gear shown and one that enables the
// popup. Each locks the popup for itself, so either does nothing once the popup is gone.
GearStatsPopup SharedScreenPartsFactory::MakeGearStatsPopup(std::string id, const std::string& parentControllerId) const
{
    auto popup = std::make_shared<GearStatsPopupController>(std::move(id), parentControllerId);
    std::weak_ptr<GearStatsPopupController> weak = popup;
    return GearStatsPopup{popup,
                          [weak](const std::string& gearId)
                          {
                              if (auto held = weak.lock())
                                  held->SetGearPopupData(gearId);
                          },
                          [weak](std::function<void()> onDismiss)
                          {
                              // If the popup no longer exists, onDismiss is discarded without
                              // being called, so a caller must not count on it to continue its
                              // flow.
                              if (auto held = weak.lock())
                                  held->EnablePopup(std::move(onDismiss));
                          }};
}

} // namespace Ruvadi::UI::Screens
