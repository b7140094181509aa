#pragma once
// The difficulty meter of a fight for the player's characters: how full the meter stands, from 0 to 1: the
// enemies' share of the strength, so full means the enemies are far stronger. Installed under
// Core::Singleton<IDifficultyMeter> by the combat presentation's boot; main thread only.

#include "protocol/combat/Combatcore.msg.h"

namespace Ruvadi::Combat::Presentation
{

class IDifficultyMeter
{
public:
    virtual ~IDifficultyMeter() = default;
    [[nodiscard]] virtual float FillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& fight) const = 0;
};

} // namespace Ruvadi::Combat::Presentation
