/*
 * Asks a static Android class to set itself up with the current activity, then copies its two
 * answers into members, which the accessors serve without calling Android again.
 */
#include "device/marketing/PlexoTelemetryConfig.h"

#include "core/Singleton.h"
#include "engine/AndroidBridge.h"

namespace Corvane::Platform::Marketing::Notifications
{

PlexoTelemetryConfig::PlexoTelemetryConfig()
    : PlexoTelemetryConfig(Ruvadi::Core::Singleton<Ruvadi::Engine::IAndroidBridge>::Get()) // Get: none is off
{
}

PlexoTelemetryConfig::PlexoTelemetryConfig(const Ruvadi::Engine::IAndroidBridge* bridge)
{
    if (bridge == nullptr)
        return;
    const auto manager = bridge->FindClass(kTelemetryManagerClass);
    if (manager == nullptr)
        return;
    manager->CallStatic("initializeConfig", {bridge->CurrentActivity()});
    // No result, or one of another type, keeps the default false; the folder below stays empty in
    // the same way.
    if (const auto enabled = manager->CallStatic("getTelemetryEnabled", {}))
        if (const auto* value = std::get_if<bool>(&*enabled))
            m_telemetryEnabled = *value;
    if (const auto folder = manager->CallStatic("getTelemetryDirectoryOnDisk", {}))
        if (const auto* value = std::get_if<std::string>(&*folder))
            m_telemetryDirectoryOnDisk = *value;
}

} // namespace Corvane::Platform::Marketing::Notifications
