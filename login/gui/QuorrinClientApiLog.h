#pragma once
// The CRM-service client's log channel. It carries only the channel's name: the client and its mock write to the
// channel directly (Debugging::Log::InfoToChannel(QuorrinClientApiLog::LogChannelName, ...)).

#include <string_view>

namespace Corvane::Platform::GuiFrameworkCommon
{

struct QuorrinClientApiLog
{
    static constexpr std::string_view LogChannelName = "QuorrinClientApi";
};

} // namespace Corvane::Platform::GuiFrameworkCommon
