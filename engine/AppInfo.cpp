#include "engine/AppInfo.h"

#include <sys/utsname.h>

namespace Ruvadi::Engine
{

DeviceInfo DeviceInfo::FromHost()
{
    DeviceInfo info;
    utsname name{};
    if (uname(&name) == 0)
    {
        info.OperatingSystem = std::string(name.sysname) + " " + name.release;
        info.Model = std::string("headless ") + name.machine;
    }
    return info;
}

} // namespace Ruvadi::Engine
