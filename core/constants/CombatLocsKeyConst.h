#pragma once
// Text keys of combat stat labels. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct CombatLocsKeyConst
{
    static constexpr std::string_view ShieldLabelLocsKey = "UI.Combat.txt_shield";
    static constexpr std::string_view HealthLabelLocsKey = "UI.Combat.txt_health";
    static constexpr std::string_view AttackLabelLocsKey = "UI.Combat.txt_attack";
    static constexpr std::string_view DefenseLabelLocsKey = "UI.Combat.txt_defense";
};

} // namespace Ruvadi::Core::Constants
