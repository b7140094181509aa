#pragma once
// The authentication libraries' logger on the platform channel "Auth". Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::Auth
{

using AuthLog = ChannelLog<"Auth">;

} // namespace Corvane::Platform::Auth
