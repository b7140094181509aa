/*
 * Logs the fixed assert text without details if Error is enabled, and returns either way.
 */
#include "platform/debugging/Assert.h"

namespace Corvane::Platform::Debugging
{

void Assert::Fail()
{
    if (!LogService::IsLevelEnabled(LogLevel::Error))
        return;
    LogService::LogMessage(LogService::DefaultChannel, LogLevel::Error, AssertMessageNoDetails);
}

} // namespace Corvane::Platform::Debugging
