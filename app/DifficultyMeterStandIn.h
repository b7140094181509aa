#pragma once
// The fights' difficulty meter until the combat presentation reads the fights: every fight reads as even, the meter
// half full. Installed by a boot method under IDifficultyMeter. Main thread only.

#include "combat/presentation/api/IDifficultyMeter.h"

namespace Ruvadi::App
{

class DifficultyMeterStandIn final : public Combat::Presentation::IDifficultyMeter
{
public:
    // An even fight: the meter half full (NORMAL).
    static constexpr float kEvenFill = 0.5f;

    // The boot method: installs the stand-in under IDifficultyMeter.
    static void Create();

    [[nodiscard]] float FillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& fight) const override;
};

} // namespace Ruvadi::App
