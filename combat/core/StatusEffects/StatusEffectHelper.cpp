#include "combat/core/StatusEffects/StatusEffectHelper.h"

namespace Ruvadi::Combat::Core
{

void StatusEffectHelper::ProcessStatusEffects(const ActionContent& /*content*/, int /*actionIndex*/,
                                              EventResult& /*eventResult*/, IActorState& /*target*/)
{
}

void StatusEffectHelper::UpdateStatusEffect(Actor& /*actor*/, Gmt::TurnOrActionPoint /*mode*/, Result* /*result*/) {}

bool StatusEffectHelper::LosesActionPoint(const Actor& /*actor*/)
{
    return false;
}

} // namespace Ruvadi::Combat::Core
