#pragma once
// The screen framework's logger on the platform channel "GuiFrameworkCommon": Trace writes nothing, the other
// levels forward to the channel. Any thread.

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::GuiFrameworkCommon
{

using GuiFrameworkLog = Auth::ChannelLog<"GuiFrameworkCommon">;

} // namespace Corvane::Platform::GuiFrameworkCommon
