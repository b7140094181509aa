/*
 * Creates two log groups at level Error, each on its accessor's first call, then returns the same
 * reference.
 */
#include "core/ChannelCore.h"

namespace Ruvadi::Core::ChInternal
{

const LogGroup& StaticLog()
{
    static const LogGroup& s_log = LogGroup::Create("core.static_ch", LogLevel::Error);
    return s_log;
}

const LogGroup& InstanceLog()
{
    static const LogGroup& s_log = LogGroup::Create("core.ch", LogLevel::Error);
    return s_log;
}

} // namespace Ruvadi::Core::ChInternal
