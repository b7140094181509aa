#pragma once
// The device-lock check's logger on the platform channel "PhoneAuth". Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::PhoneAuth
{

using PhoneAuthLog = Auth::ChannelLog<"PhoneAuth">;

} // namespace Corvane::Platform::PhoneAuth
