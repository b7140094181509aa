#pragma once
// The account-service client's logger on the platform channel "PelvoClientApiLog": the common levels (any number
// of format arguments, Verbose with four among them) and LogToLevel. Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::GuiFrameworkCommon
{

using PelvoClientApiLog = Auth::ChannelLog<"PelvoClientApiLog">;

} // namespace Corvane::Platform::GuiFrameworkCommon
