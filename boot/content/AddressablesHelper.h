#pragma once
// The values the remote content location is formed from: the remote host (a build setting) and a versioned path
// read from the content version manifest that ships inside the application ("AddressableVersionManifest-Android"
// on Android, "-iOS" elsewhere). The manifest is read at each request: the built-in resource cannot change during
// a run, and a malformed one is reported at every request like a missing one. Main thread only.

#include "core/LogGroup.h"
#include "core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot::Content
{

enum class ContentEnvironment : std::int32_t
{
    DEV_TEST = 0,
    DEV = 1,
    QA = 2,
    PRODUCTION = 3,
};

[[nodiscard]] const char* ToString(ContentEnvironment environment);

class AddressablesHelper
{
public:
    static constexpr const char* addressableVersionManifestPattern = "AddressableVersionManifest-{0}";

    struct AddressableVersionManifest
    {
        std::int32_t majorContentVersion = 0;
        std::int32_t minorContentVersion = 0;
        std::string buildTime = "0";
        std::string buildPipelineJobId = "0";
        ContentEnvironment contentEnvironment = ContentEnvironment::DEV_TEST;

        // Members absent keep their defaults; a member of the wrong type or an unknown environment is an error.
        [[nodiscard]] static Core::Result<AddressableVersionManifest> Parse(std::string_view json);
        [[nodiscard]] std::string ToString() const;
        bool operator==(const AddressableVersionManifest&) const = default;
    };

    AddressablesHelper() = delete;

    // The manifest, or none (after an engine error) when the resource is missing or malformed. The first manifest
    // read is held by the runtime from then on; a missing or malformed one is looked for again at the next request.
    [[nodiscard]] static std::optional<AddressableVersionManifest> GetVersionManifest(Engine::Runtime& runtime);
    // The installed IRemoteContentHost, else the build setting AddressablesURL.
    [[nodiscard]] static std::string RemoteHost();
    // The names by which content locations spell the two values
    // ("{Ruvadi.Addressables.AddressablesHelper.RemoteHost}").
    static constexpr const char* kRemoteHostProperty = "Ruvadi.Addressables.AddressablesHelper.RemoteHost";
    static constexpr const char* kRemotePathProperty = "Ruvadi.Addressables.AddressablesHelper.RemotePath";
    // Lets the content system's locations read both values at each transformation.
    static void RegisterRuntimeProperties(Engine::Runtime& runtime);
    // "/appV_{0}/contentV_{1}.{2}/{3}"; the empty text when there is no manifest.
    [[nodiscard]] static std::string RemotePath(Engine::Runtime& runtime);
    // The logger of the helper ("addresssables.helper").
    [[nodiscard]] static const Core::LogGroup& Logger();

private:
    // The runtime's held manifest (a runtime extension): none until one has been read.
    struct LoadedManifest
    {
        explicit LoadedManifest(Engine::Runtime& /*runtime*/) {}
        std::optional<AddressableVersionManifest> Manifest;
    };
};

} // namespace Ruvadi::Boot::Content
