#pragma once
// Sent on its StaticCh by the player manager for every answer to a code-name change, the initial tries of a new
// player included. A report for the road and developer tools.

#include "protocol/gamerpc/PlayerRpc.msg.h"

#include <string>

namespace Ruvadi::State
{

struct EvtCodenameTried
{
    std::string Codename; // the code name asked for
    Protos::Rpc::SetCodenameResponseProto_Status Status = Protos::Rpc::SetCodenameResponseProto_Status::UNSET;
};

} // namespace Ruvadi::State
