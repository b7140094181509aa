/*
 * Works out the host and path of remote content and hands both to the content system as callbacks,
 * so they are evaluated when asked for and not at registration. The path depends on a JSON
 * manifest loaded as a built-in text resource, checked while parsing and then kept in an extension
 * of the runtime. A parse failure travels as a Result to GetVersionManifest, which logs it and
 * returns an empty optional; RemotePath turns that into empty text.
 */
#include "boot/content/AddressablesHelper.h"

#include "boot/content/IRemoteContentHost.h"
#include "core/BuildConstants.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/EngineLog.h"
#include "engine/JsonFields.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"

#include <nlohmann/json.hpp>

namespace Ruvadi::Boot::Content
{
namespace
{

using Manifest = AddressablesHelper::AddressableVersionManifest;

// Gives each refusal in Parse the same error code and prefix, so the caller can log the message as
// it stands.
Core::Result<Manifest> Refuse(std::string reason)
{
    return Core::Result<Manifest>::Fail(Core::ErrorCode::InvalidInput, "version manifest refused: " + reason);
}

} // namespace

const char* ToString(ContentEnvironment environment)
{
    switch (environment)
    {
    case ContentEnvironment::DEV_TEST:
        return "DEV_TEST";
    case ContentEnvironment::DEV:
        return "DEV";
    case ContentEnvironment::QA:
        return "QA";
    case ContentEnvironment::PRODUCTION:
        return "PRODUCTION";
    }
    // Reached only by a value that matches none of the enumerators, which a cast from an integer
    // can produce.
    return "?";
}

const Core::LogGroup& AddressablesHelper::Logger()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("Addresssables.Helper", Core::LogLevel::Trace, Core::LogStack::On);
    return s_log;
}

Core::Result<Manifest> Manifest::Parse(std::string_view json)
{
    // The last argument turns exceptions off: bad syntax yields a discarded value, which is
    // refused below together with valid JSON of another kind, such as [1].
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return Refuse("not a JSON object");
    Manifest manifest;
    if (!Engine::JsonFields::ReadInt(root, "majorContentVersion", manifest.majorContentVersion) ||
        !Engine::JsonFields::ReadInt(root, "minorContentVersion", manifest.minorContentVersion))
        return Refuse("a content version is not a 32-bit integer");
    if (!Engine::JsonFields::ReadText(root, "buildTime", manifest.buildTime) ||
        !Engine::JsonFields::ReadText(root, "buildPipelineJobId", manifest.buildPipelineJobId))
        return Refuse("buildTime or buildPipelineJobId is not text");
    // Read into a plain integer so that the range is checked before the cast: 2 becomes QA, while
    // 4 is refused.
    std::int32_t environment = 0;
    if (!Engine::JsonFields::ReadInt(root, "contentEnvironment", environment) || environment < 0 || environment > 3)
        return Refuse("contentEnvironment is not 0 to 3");
    manifest.contentEnvironment = static_cast<ContentEnvironment>(environment);
    return manifest;
}

std::string Manifest::ToString() const
{
    // The Content:: qualifier is needed because this member function hides the free ToString.
    return Core::Format("Content Environment: {0}\nBuild Time: {1}\n", Content::ToString(contentEnvironment),
                        buildTime) +
           Core::Format("MajorContentVersion: {0}\nMinorContentVersion: {1}", majorContentVersion, minorContentVersion);
}

std::optional<Manifest> AddressablesHelper::GetVersionManifest(Engine::Runtime& runtime)
{
    auto& loaded = runtime.Extension<LoadedManifest>();
    // Only a successful parse fills the extension, so from then on calls return here without
    // loading or parsing the resource again.
    if (loaded.Manifest)
        return loaded.Manifest;
    const std::string platform = runtime.App().ContentPlatform == "Android" ? "Android" : "iOS";
    const std::string name = Core::Format(addressableVersionManifestPattern, platform);
    const auto* resource = runtime.LoadResource<Engine::TextAsset>(name);
    if (resource == nullptr)
    {
        Engine::EngineLog::Write(Engine::LogType::Error, Core::Format("'{0}' not found", name));
        return std::nullopt;
    }
    auto parsed = Manifest::Parse(resource->Text());
    if (!parsed)
    {
        Engine::EngineLog::Write(Engine::LogType::Error, Core::Format("'{0}': {1}", name, parsed.Error().Message));
        return std::nullopt;
    }
    loaded.Manifest = std::move(parsed).Value();
    return loaded.Manifest;
}

std::string AddressablesHelper::RemoteHost()
{
    if (const auto* host = Core::Singleton<IRemoteContentHost>::Get()) // Get: none when the build's store is used
        return host->Url();
    return std::string(Core::BuildConstants::AddressablesURL());
}

void AddressablesHelper::RegisterRuntimeProperties(Engine::Runtime& runtime)
{
    runtime.Content().SetRuntimeProperty(kRemoteHostProperty, [] { return RemoteHost(); });
    // The lambda holds a reference to the runtime, so the runtime must live for as long as the
    // property can be read.
    runtime.Content().SetRuntimeProperty(kRemotePathProperty, [&runtime] { return RemotePath(runtime); });
}

std::string AddressablesHelper::RemotePath(Engine::Runtime& runtime)
{
    const auto manifest = GetVersionManifest(runtime);
    if (!manifest)
        return {};
    // App version 1.4.0 with content version 3.7 and job id 812 gives
    // "/appV_1.4.0/contentV_3.7/812".
    return Core::Format("/appV_{0}/contentV_{1}.{2}/{3}", runtime.App().Version, manifest->majorContentVersion,
                        manifest->minorContentVersion, manifest->buildPipelineJobId);
}

} // namespace Ruvadi::Boot::Content
