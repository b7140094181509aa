#pragma once
// The log channels of the account-service and CRM-service clients. Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::ServiceClients
{

using PelvoClientApiLog = Auth::ChannelLog<"PelvoClientApiLog">;
using QuorrinClientApiLog = Auth::ChannelLog<"QuorrinClientApi">;

} // namespace Corvane::Platform::ServiceClients
