#pragma once
// The account-deletion library's logger on the platform channel "DeleteAccount": Verbose with at most one format
// argument and Error with a plain message, nothing else. Any thread.

#include "platform/debugging/Log.h"

#include <string_view>

namespace Corvane::Platform::GuiFrameworkCommon
{

class DeleteAccountLog
{
public:
    static constexpr std::string_view LogChannelName = "DeleteAccount";

    static void Verbose(std::string_view message) { Debugging::Log::VerboseToChannel(LogChannelName, message); }
    template <typename Arg> static void Verbose(std::string_view message, const Arg& arg)
    {
        Debugging::Log::VerboseToChannel(LogChannelName, message, arg);
    }
    // The message is written as it is: braces in it are not placeholders.
    static void Error(std::string_view message) { Debugging::Log::ErrorToChannel(LogChannelName, "{0}", message); }
};

} // namespace Corvane::Platform::GuiFrameworkCommon
