/*
 * Writes a failed check to the given log group, or to a default one, and returns the condition.
 */
#include "core/Dbg.h"

namespace Ruvadi::Core
{

const LogGroup& DbgInternal::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.dbg", LogLevel::Error, LogStack::On);
    return s_log;
}

bool DbgInternal::Assert(const LogGroup* group, bool condition, std::string_view message, bool fatal)
{
    // A passing check returns before Log() can run, so it never creates the default group.
    if (condition)
        return true;
    const LogGroup& target = group != nullptr ? *group : Log();
    const auto level = fatal ? LogLevel::Fatal : LogLevel::Assert;
    if (message.empty())
        target.Log(level, "Assert failed");
    else
        target.Log(level, Core::Format("Assert failed: {0}", message));
    return false;
}

} // namespace Ruvadi::Core
