#pragma once
// The shared-login library's logger on the platform channel "SharedLogin". Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::SharedLogin
{

using SharedLoginLog = Auth::ChannelLog<"SharedLogin">;

} // namespace Corvane::Platform::SharedLogin
