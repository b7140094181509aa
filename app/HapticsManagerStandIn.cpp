/*
 * Installs a haptics service that only records the pulses asked of it.
 */
#include "app/HapticsManagerStandIn.h"

#include "core/Singleton.h"

#include <memory>

namespace Ruvadi::App
{

void HapticsManagerStandIn::Create()
{
    Core::Singleton<Cinematics::IHapticsManager>::Set(std::make_shared<HapticsManagerStandIn>());
}

} // namespace Ruvadi::App
