#pragma once
// Text keys of the training-node buttons. Fixed values; text keys and ids are case-sensitive and "{0}" marks a
// positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct TrainingLocsKeyConst
{
    static constexpr std::string_view UnlockAbilityButtonKey = "UI.TrainingNodeTier.unlock_ability_button";
    static constexpr std::string_view UpgradeAbilityButtonKey = "UI.TrainingNodeTier.upgrade_ability_button";
    static constexpr std::string_view UnlockEquipableButtonKey = "UI.TrainingNodeTier.unlock_equipable_button";
    static constexpr std::string_view UpgradeEquipableButtonKey = "UI.TrainingNodeTier.upgrade_equipable_button";
    static constexpr std::string_view UnlockShotButtonKey = "UI.TrainingNodeTier.unlock_shot_button";
    static constexpr std::string_view UpgradeShotButtonKey = "UI.TrainingNodeTier.upgrade_shot_button";
    static constexpr std::string_view UnlockButtonKey = "UI.TrainingNodeTier.unlock_button";
    static constexpr std::string_view UpgradeButtonKey = "UI.TrainingNodeTier.upgrade_button";
};

} // namespace Ruvadi::Core::Constants
