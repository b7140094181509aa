#pragma once
// The difficulty meter of a fight for the player's characters: how full the meter stands (0 to 1, full = the
// player's team is far stronger). Installed under Core::Singleton<IDifficultyMeter> (by app/ until the combat
// presentation exists); main thread only.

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
