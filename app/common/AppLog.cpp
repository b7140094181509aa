/*
 * Creates the log group on first call, then returns it again.
 */
#include "app/common/AppLog.h"

namespace Ruvadi::App
{

const Core::LogGroup& AppLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app", Core::LogLevel::Info);
    return s_log;
}

} // namespace Ruvadi::App
