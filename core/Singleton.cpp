/*
 * The locator's non-template part: one log group for every slot type, and the fatal end of a
 * failed Require.
 */
#include "core/Singleton.h"

#include "core/Dbg.h"

#include <cstdlib>

namespace Ruvadi::Core::Detail
{

const LogGroup& SingletonLog()
{
    static const LogGroup& s_log = LogGroup::Create("core.singleton", LogLevel::Error);
    return s_log;
}

void MissingService(std::string_view interfaceName)
{
    Dbg::FatalAssert(SingletonLog(), false, "service {0} is not installed", interfaceName);
    // Keeps the noreturn promise should the assert return.
    std::abort();
}

} // namespace Ruvadi::Core::Detail
