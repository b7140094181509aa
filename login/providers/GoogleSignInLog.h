#pragma once
// The Google sign-in's logger on the platform channel "GoogleSignIn". Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::Auth
{

using GoogleSignInLog = ChannelLog<"GoogleSignIn">;

} // namespace Corvane::Platform::Auth
