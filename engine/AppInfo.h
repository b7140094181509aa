#pragma once
// Facts about the application and the device it runs on, as the engine reports them.

#include <string>

namespace Ruvadi::Engine
{

struct AppInfo
{
    std::string Identifier = "com.ruvadi.client"; // the bundle identifier
    std::string ProductName = "Ruvadi";
    std::string Version = "0.12.0";
    std::string PersistentDataPath; // folder for preference and cache files
    bool IsDebugBuild = false;
};

struct DeviceInfo
{
    std::string Model = "headless";
    std::string OperatingSystem = "Linux";
    std::string UniqueIdentifier;

    // The facts of the machine this process runs on.
    [[nodiscard]] static DeviceInfo FromHost();
};

} // namespace Ruvadi::Engine
