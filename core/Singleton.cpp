#include "core/Singleton.h"

namespace Ruvadi::Core::SingletonInternal
{

const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.singleton", LogLevel::Error);
    return s_log;
}

} // namespace Ruvadi::Core::SingletonInternal
