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
    // The client runs inside the engine's editor on a desktop (development tools such as the desktop login path).
    bool IsEditor = false;
    // The scene the engine loads and makes active in its first frame, after the boot methods ran; none when empty.
    std::string FirstScene = "Boot";
    // The platform the content is built for: it names the built-in content manifest.
    std::string ContentPlatform = "Android";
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
