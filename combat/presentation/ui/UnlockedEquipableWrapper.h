#pragma once
// An equipable the player holds: its id and the player's record of it. Plain record; no screen of this client uses
// it yet.

#include "protocol/inventory/PlayerEquipables.msg.h"

#include <string>

namespace Ruvadi::Combat::Presentation
{

struct UnlockedEquipableWrapper
{
    std::string Id;
    Protos::Inventory::PlayerEquipableProto Data;
};

} // namespace Ruvadi::Combat::Presentation
