#pragma once
// The ability helper as the screens that show an ally's abilities hold it; it behaves as AbilitySlotHelper.

#include "combat/presentation/ui/AbilitySlotHelper.h"

namespace Ruvadi::Combat::Presentation
{

class AllyAbilitySlotHelper final : public AbilitySlotHelper
{
};

} // namespace Ruvadi::Combat::Presentation
