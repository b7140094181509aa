#pragma once
// The shared screens' own pieces handed to the screens of the folders built before them: the rect badge of most
// screens, the reward list's row and the reward image lookup, made here so that those screens never link this
// library. The boot row installs one as Singleton<ISharedScreenParts> for the run. Main thread only.

#include "ui/screens/api/ISharedScreenParts.h"

namespace Ruvadi::UI::Screens
{

class SharedScreenPartsFactory final : public ISharedScreenParts
{
public:
    // Installs a new factory as ISharedScreenParts (the boot row).
    static void Create();

    [[nodiscard]] std::shared_ptr<IBadgeableController> MakeRectElementBadge(std::string id, std::string controllerId,
                                                                             bool isActive) const override;
    [[nodiscard]] RewardListRow
    MakeRewardListRow(std::string id, const std::string& parentControllerId,
                      std::optional<Protos::Inventory::RuvadiInventoryItemProto> item) const override;
    [[nodiscard]] std::string GetRewardImagePath(std::string_view vaultItemRefId) const override;
    [[nodiscard]] AvatarItemRow
    MakeAvatarItemRow(std::string id, const std::string& parentControllerId, Progression::AvatarCollectableUIData data,
                      std::function<void(const Progression::AvatarCollectableUIData&)> onCraft) const override;
    [[nodiscard]] GearStatsPopup MakeGearStatsPopup(std::string id,
                                                    const std::string& parentControllerId) const override;
};

} // namespace Ruvadi::UI::Screens
