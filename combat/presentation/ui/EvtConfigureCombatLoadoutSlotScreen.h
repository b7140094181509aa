#pragma once
// Opens the slot picker and fills it: the helper that lists and commits the slot's items, the rules its list is
// filtered by (none: every item), the slot and the loadout's owner. Sent on the global channel (Core::StaticCh) by
// the loadout overview when the player taps a slot. Main thread only.

#include "core/FilterControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Combat::Presentation
{

class LoadoutSlotHelper;

struct EvtConfigureCombatLoadoutSlotScreen
{
    std::shared_ptr<LoadoutSlotHelper> Type;
    std::shared_ptr<const Ruvadi::Core::FilterControl> FilterRules;
    std::int32_t Slot = 0;
    std::string Owner;
};

} // namespace Ruvadi::Combat::Presentation
