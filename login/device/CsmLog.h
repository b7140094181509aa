#pragma once
// The secure store's logger on the platform channel "ClientSecretsManager". Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::ClientSecrets
{

using CsmLog = Auth::ChannelLog<"ClientSecretsManager">;

} // namespace Corvane::Platform::ClientSecrets
