#pragma once
// The player-facing message of the client-configuration query (the login scene's popup shows it), published as
// the sticky value of StaticCh<CCSMessage>, so a popup that subscribes later still gets the latest one.

#include "boot/IClientConfigService.h"

#include <string>

namespace Ruvadi::Boot
{

struct CCSMessage
{
    std::string Message;
    IClientConfigService::ServerStatus ServerStatus = IClientConfigService::ServerStatus::NOT_SET;
    // Why the query stopped for good and the client must be restarted ("its answer is not JSON ..."), for the
    // logs and never for the player; empty while the query goes on.
    std::string StopCause;
};

} // namespace Ruvadi::Boot
