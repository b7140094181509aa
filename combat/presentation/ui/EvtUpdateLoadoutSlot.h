#pragma once
// The server accepted a loadout change: the hero now in a character slot (owner "PlayerAvatar") or the ability now
// in one of a hero's ability slots (owner the hero; an empty id cleared the slot). Sent by the slot helpers on the
// global channel (Core::StaticCh) before their caller's success callback runs. Main thread only.
//
//     Ruvadi::Core::StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Vex", 0});

#include "combat/presentation/ui/UISlotType.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{

struct EvtUpdateLoadoutSlot
{
    UISlotType Type = UISlotType::None;
    std::string OwnerId;
    std::string Id;
    std::int32_t Slot = 0;
};

} // namespace Ruvadi::Combat::Presentation
