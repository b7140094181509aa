#pragma once
// The ability helper as the screens that show the player's side hold it; it behaves as AbilitySlotHelper.

#include "combat/presentation/ui/AbilitySlotHelper.h"

namespace Ruvadi::Combat::Presentation
{

class PlayerAbilitySlotHelper final : public AbilitySlotHelper
{
};

} // namespace Ruvadi::Combat::Presentation
