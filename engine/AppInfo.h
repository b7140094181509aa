#pragma once
// Facts about the application and the device it runs on, as the engine reports them.

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

struct AppInfo
{
    std::string Identifier = "com.ruvadi.client"; // the bundle identifier
    std::string ProductName = "Ruvadi";
    std::string Version = "0.12.0";
    std::string PersistentDataPath; // folder for preference and cache files
    // The read-only folder of files shipped with the application (the build copies the source folder
    // "streaming-assets" beside the executable as "StreamingAssets"); empty when the app has none.
    std::string StreamingAssetsPath;
    // The read-only folder of the game's own content files (the build copies the source folder "standin/content"
    // beside the executable as "Content"): the content system serves each file at boot under its path, and also
    // without its extension, the address content asks for ("UI-text"); empty when the app has none.
    std::string ContentPath;
    // The culture of the texts' numbers and case rules ("de-DE"), the app's own setting; empty: the invariant one.
    std::string Culture;
    // A development build (the CMake option RUVADI_DEVELOPMENT_BUILD): debug tools and the editor run are allowed.
    bool IsDebugBuild = false;
    // A desktop development run ("ruvadi --editor", only in a development build): the editor-only logins exist.
    bool IsEditor = false;
    // The scene the engine loads and makes active in its first frame, after the boot methods ran; none when empty.
    std::string FirstScene = "Boot";
    // The platform the content is built for: it names the built-in content manifest.
    std::string ContentPlatform = "Android";
};

// The folder called name beside the running executable (beside the working folder when that cannot be told).
[[nodiscard]] std::string FolderBesideExecutable(std::string_view name);
// The "StreamingAssets" and "Content" folders beside the running executable.
[[nodiscard]] std::string StreamingAssetsBesideExecutable();
[[nodiscard]] std::string ContentBesideExecutable();

struct DeviceInfo
{
    std::string Model = "headless";
    std::string OperatingSystem = "Linux";
    // A random id of this installation, made on the first start and kept in the data folder; empty when unknown.
    std::string UniqueIdentifier;
    // The system language as its index in the engine's language list; 42 is "not determined" (a headless host
    // reports none).
    std::int32_t SystemLanguage = 42;
    // The graphics memory in megabytes; 0 when the device does not tell (a headless host has none).
    std::int32_t GraphicsMemoryMb = 0;

    // The facts of the machine this process runs on.
    [[nodiscard]] static DeviceInfo FromHost();
};

} // namespace Ruvadi::Engine
