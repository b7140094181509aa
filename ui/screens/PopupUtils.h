#pragma once
// The image id of a reward or cost item, as every reward and cost display shows it, and the two-line form of a
// display name. Static; main thread only (the vault item icon reads the templates).
//
//     image.SetImagePath(PopupUtils::GetRewardImagePath("Shard_HERO_X"));   // "UI_Portrait_HERO_X"
//     const auto [top, bottom] = PopupUtils::GetTopAndBottomNames("Doctor Of Night");   // "Doctor", "Of Night"

#include <array>
#include <string>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{
class PlayerVaultItem;
class RuvadiInventoryItemProto;
} // namespace Ruvadi::Protos::Inventory

namespace Ruvadi::UI::Screens
{

class PopupUtils
{
public:
    PopupUtils() = delete;

    static constexpr std::string_view SHARD_REWARD_ID = "Shard_";
    static constexpr std::string_view XP_REWARD_ID = "XP";
    static constexpr std::string_view CHARGE_REWARD_ID = "Charge";
    static constexpr std::string_view KUDOS_ID = "ui_reward_kudos";
    static constexpr std::string_view XP_ID = "ui_reward_xp";
    static constexpr std::string_view CHARGE_ID = "ui_reward_charge";

    // The image of the item's template id; an incident's reward shows the same image.
    [[nodiscard]] static std::string GetRewardImagePath(const Protos::Inventory::PlayerVaultItem& vaultItem,
                                                        bool incidentReward = false);
    // By case-sensitive substring, first match wins: a shard is its hero's portrait, then experience, then charge;
    // anything else is the vault item's icon.
    [[nodiscard]] static std::string GetRewardImagePath(std::string_view vaultItemRefId);
    // A vault item's image, the kudos image of rank experience, nothing for a map entity; any other kind is logged
    // and shows nothing.
    [[nodiscard]] static std::string GetRewardImagePath(const Protos::Inventory::RuvadiInventoryItemProto& item);
    // The name split at runs of white space: half the parts (rounded down) on top, the rest below, each joined by
    // single blanks; one part gives an empty bottom line, and leading blanks an empty first part.
    [[nodiscard]] static std::array<std::string, 2> GetTopAndBottomNames(std::string_view name);
};

} // namespace Ruvadi::UI::Screens
