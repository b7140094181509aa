#pragma once
// The social client library's logger: every line goes to the platform log on the channel "SocialClientApiLog";
// trace lines are dropped. Any thread.
//
//     SocialClientApiLog::Error("Unrecognized feature type enum returned from the server {0}", value);

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::SocialClientApis::Internal
{

using SocialClientApiLog = Auth::ChannelLog<"SocialClientApiLog">;

} // namespace Corvane::Platform::SocialClientApis::Internal
