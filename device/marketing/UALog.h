#pragma once
// The user-acquisition wrapper's log channel "UA Wrapper". Trace writes nothing; the other levels format only when
// a log stream takes the line. Any thread.
//
//     UALog::Info("SDK enabled = {0}", enabled);

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::Marketing::Ua
{

using UALog = Corvane::Platform::Auth::ChannelLog<"UA Wrapper">;

} // namespace Corvane::Platform::Marketing::Ua
