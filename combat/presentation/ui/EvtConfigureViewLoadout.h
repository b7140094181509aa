#pragma once
// Asks the loadout overview to show the loadout of one slot kind. Declared for the screens' protocol; nothing of
// this client sends or receives it yet.

#include "combat/presentation/ui/UISlotType.h"

namespace Ruvadi::Combat::Presentation
{

struct EvtConfigureViewLoadout
{
    UISlotType Type = UISlotType::None;
};

} // namespace Ruvadi::Combat::Presentation
