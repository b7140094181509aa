/*
 * Installs one shared meter as the IDifficultyMeter singleton and answers each fight with the same
 * constant, without reading the fight.
 */
#include "app/DifficultyMeterStandIn.h"

#include "core/Singleton.h"

#include <memory>

namespace Ruvadi::App
{

void DifficultyMeterStandIn::Create()
{
    Core::Singleton<Combat::Presentation::IDifficultyMeter>::Set(std::make_shared<DifficultyMeterStandIn>());
}

float DifficultyMeterStandIn::FillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& /*fight*/) const
{
    return kEvenFill;
}

} // namespace Ruvadi::App
