#include "core/Singleton.h"

#include "core/Dbg.h"

#include <cstdlib>

namespace Ruvadi::Core::SingletonInternal
{

const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.singleton", LogLevel::Error);
    return s_log;
}

void Missing(std::string_view interfaceName)
{
    Dbg::FatalAssert(Log(), false, "service {0} is not installed", interfaceName);
    std::abort();
}

} // namespace Ruvadi::Core::SingletonInternal
