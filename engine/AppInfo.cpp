/*
 * Locates folders beside the running binary and reads the host's system facts, using Linux's /proc
 * and uname.
 */
#include "engine/AppInfo.h"

#include <filesystem>
#include <sys/utsname.h>
#include <system_error>

namespace Ruvadi::Engine
{

std::string FolderBesideExecutable(std::string_view name)
{
    std::error_code error;
    // The link names the binary itself, so the folder does not depend on where the process was
    // started from.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : exe.parent_path();
    return (folder / name).string();
}

std::string StreamingAssetsBesideExecutable()
{
    return FolderBesideExecutable("StreamingAssets");
}

std::string ContentBesideExecutable()
{
    return FolderBesideExecutable("Content");
}

DeviceInfo DeviceInfo::FromHost()
{
    DeviceInfo info;
    utsname name{};
    // When uname fails, the defaults of DeviceInfo stand.
    if (uname(&name) == 0)
    {
        info.OperatingSystem = std::string(name.sysname) + " " + name.release;
        info.Model = std::string("headless ") + name.machine;
    }
    return info;
}

} // namespace Ruvadi::Engine
