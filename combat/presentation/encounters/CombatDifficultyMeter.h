#pragma once
// The fights' difficulty meter: the enemies' share of the strength in a fight against the player's line-up as it
// stands (the avatar and the ally slots, from the cached line-up), by the combat stat formulas. Installed by its
// boot method under IDifficultyMeter; main thread only.
//
//     CombatDifficultyMeter::Create();   // a boot row
//     const float fill = Core::Singleton<IDifficultyMeter>::Require().FillAmount(fight);

#include "combat/presentation/api/IDifficultyMeter.h"

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class CombatDifficultyMeter final : public IDifficultyMeter
{
public:
    // The boot method: installs the meter.
    static void Create();

    // A fight whose templates are incomplete (no "Default" constants, a missing enemy or avatar version) cannot be
    // weighed: it reads full, as a fight the player should not count on winning, with an error naming the reason.
    [[nodiscard]] float FillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& fight) const override;

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();
};

} // namespace Ruvadi::Combat::Presentation
