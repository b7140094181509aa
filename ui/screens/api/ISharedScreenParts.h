#pragma once
// The pieces of the shared screens that screens of the folders built before them put into their own controllers: a
// badge rect, a reward row of a reward list, and the image a reward item shows. The shared screens install one at
// boot as Singleton<ISharedScreenParts>; a screen without it (a boot without the shared screens) shows no badges and
// no reward rows. Main thread only.
//
//     auto* parts = Core::Singleton<ISharedScreenParts>::Get();
//     auto badge = parts->MakeRectElementBadge("hub_allies_badge_rect", "Hub_Controller", false);
//     auto row = parts->MakeRewardListRow("list_reward_preview.sub_0", "VillainSpawnOverview_Controller", item);
//     rows.push_back(row.Row);
//     row.PlayShowAnimation();

#include "progression/api/AvatarCollectableUIData.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/api/ISubController.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Screens
{

// One reward row: the sub-controller a list element shows, and its show animation (the row's animator's
// "Visibility" on).
struct RewardListRow
{
    std::shared_ptr<Framework::ISubController> Row;
    std::function<void()> PlayShowAnimation;
};

// One row of a hero's avatar collectable list: the sub-controller a list element shows, and how to bind it to
// another node tier of a hero (empty without the shared screens).
struct AvatarItemRow
{
    std::shared_ptr<Framework::ISubController> Row;
    std::function<void(const std::string& heroId, const std::string& nodeId, int tierIdx)> Retarget;
};

// The gear stats popup of a screen: filled with a collectable, then shown with what its dismissal runs. Holder
// keeps the popup's controller; each action may be empty without the shared screens.
struct GearStatsPopup
{
    std::shared_ptr<void> Holder;
    std::function<void(const std::string& gearId)> SetGearPopupData;
    std::function<void(std::function<void()> onDismiss)> EnablePopup;
};

class ISharedScreenParts
{
public:
    virtual ~ISharedScreenParts() = default;

    // A rect that shows while its badge is lit, an element of the controller under the id (its element id, not the
    // full id), which is also the badge id to register it under.
    [[nodiscard]] virtual std::shared_ptr<IBadgeableController>
    MakeRectElementBadge(std::string id, std::string controllerId, bool isActive) const = 0;
    // The row of the reward list rows (image, name, quantity, animator, info button) for the item; no item: the
    // row is logged and makes no elements.
    [[nodiscard]] virtual RewardListRow
    MakeRewardListRow(std::string id, const std::string& parentControllerId,
                      std::optional<Protos::Inventory::RuvadiInventoryItemProto> item) const = 0;
    // The image name of a vault item by its template id (a shard shows its hero's portrait).
    [[nodiscard]] virtual std::string GetRewardImagePath(std::string_view vaultItemRefId) const = 0;
    // The avatar collectable row of a hero's training node tier; its craft button runs onCraft with the row's
    // data. None without the shared screens.
    [[nodiscard]] virtual AvatarItemRow
    MakeAvatarItemRow(std::string id, const std::string& parentControllerId, Progression::AvatarCollectableUIData data,
                      std::function<void(const Progression::AvatarCollectableUIData&)> onCraft) const
    {
        (void)id;
        (void)parentControllerId;
        (void)data;
        (void)onCraft;
        return {};
    }
    // The gear stats popup under the parent controller. None without the shared screens.
    [[nodiscard]] virtual GearStatsPopup MakeGearStatsPopup(std::string id, const std::string& parentControllerId) const
    {
        (void)id;
        (void)parentControllerId;
        return {};
    }
};

} // namespace Ruvadi::UI::Screens
