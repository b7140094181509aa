#pragma once
// A player's avatar data changed (also sent for the own player's first data after login), on its StaticCh.
// InstanceID is the player's id. Main thread only.

#include "protocol/heroes/PlayerAvatar.msg.h"

#include <string>

namespace Ruvadi::Avatar
{

struct EvtAvatarDataUpdated
{
    std::string InstanceID;
    Protos::Gmt::PlayerAvatar Data;
};

} // namespace Ruvadi::Avatar
