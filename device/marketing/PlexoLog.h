#pragma once
// The marketing library's log channel "Plexo": every line of the facade, the newsfeed service, its local store and
// the deep links goes here, so the channel's level turns the whole library up or down. Trace writes nothing; the
// other levels format only when a log stream takes the line. Any thread.
//
//     PlexoLog::Warn("Fetch Newsfeed Resulted in {0} for Request {1}.", status, rpcId);

#include "login/auth/ChannelLog.h"

namespace Plexo
{

using PlexoLog = Corvane::Platform::Auth::ChannelLog<"Plexo">;

} // namespace Plexo
