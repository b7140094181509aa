/*
 * Starts the platform plug-in from a polled start step. Startup asks to be called again until the
 * stored location-permission flag is set; then StartPlugin makes its one attempt, and
 * m_initialized decides whether the step is done. StartInfo gives the plug-in two static
 * callbacks: OnMirrinLog passes its log lines to the game's log, and ParseEntity turns the bytes
 * of a map entity into a typed message.
 */
#include "boot/MirrinInit.h"

#include "boot/EvtMirrinLocationAndroidPrompt.h"
#include "boot/IMirrinPluginInitializer.h"
#include "core/LogGroup.h"
#include "core/PlayerPrefsHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/Runtime.h"
#include "login/providers/ICorvaneAuthPlugin.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "protocol/inventory/PlexoEntity.msg.h"

#include <memory>

namespace Ruvadi::Boot
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;
} // namespace

const Core::LogGroup& MirrinInit::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("boot.mirrin_init", Core::LogLevel::Error);
    return s_log;
}

const Core::LogGroup& MirrinInit::MirrinLog()
{
    // A function-local static is initialised exactly once even if several plug-in threads write
    // their first line at the same moment.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("mirrin", Core::LogLevel::Error);
    return s_log;
}

void MirrinInit::Create()
{
    Core::Singleton<IMirrinInit>::Set(std::make_shared<MirrinInit>());
}

MirrinInit::MirrinInit()
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "scene_manager");
}

Core::RepeatCall MirrinInit::Startup(float deltaTime)
{
    // A stop of the systems ends the wait for a prompt that can no longer be accepted.
    if (Core::SystemHelper::StopRequested())
        return Core::RepeatCall::Done;
    auto& prefs = Core::Singleton<Engine::Runtime>::Require().Prefs();
    // Read afresh on each call, so an acceptance is noticed at the next poll. A missing key counts
    // as not asked, while a flag stored in an earlier run skips the prompt altogether.
    if (Core::PlayerPrefsHelper::GetBool(prefs, Core::PlayerPrefsHelper::LOCATION_PERMISSION_ASKED_ONCE_KEY, false))
    {
        StartPlugin();
        // After a failed attempt this gives Again on every call, and StartPlugin returns at once;
        // only a stop request then ends the step.
        return m_initialized ? Core::RepeatCall::Done : Core::RepeatCall::Again;
    }
    // Only a call with a delta of exactly 0 sets the event. Polls that carry a frame time just
    // wait, so the prompt is not raised anew on each of them.
    if (deltaTime == 0.0F)
        Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Set(EvtMirrinLocationAndroidPrompt{});
    return Core::RepeatCall::Again;
}

Mirrin::PluginStartInfo MirrinInit::StartInfo()
{
    Mirrin::PluginStartInfo info;
    info.ProductName = kProductName;
    info.ProductVersion = Core::Singleton<Engine::Runtime>::Require().App().Version;
    info.DefaultLogLevel = Mirrin::LogLevel::Verbose;
    info.LogHandler = &MirrinInit::OnMirrinLog;
    // A static member, like the log handler, so the plug-in holds no pointer to this object.
    info.GameEntityParser = &MirrinInit::ParseEntity;
    info.InitializeMapTileStreamService = false;
    info.DeferLocationPermissionRequest = false;
    return info;
}

void MirrinInit::StartPlugin()
{
    // Neither flag is ever reset, not even by Shutdown. When the systems restart, a running
    // plug-in is therefore kept and Startup reports Done without a second Initialize.
    if (m_initialized || m_failed)
        return;
    auto started = Core::Singleton<IMirrinPluginInitializer>::Require().Initialize(StartInfo());
    // Two outcomes count as failure: an error result, and a success that carries a null pointer.
    // The result is tested first because it may be dereferenced only on success.
    if (!started || *started == nullptr)
    {
        // Nothing after the plug-in can run without it; the system stays starting and the status list shows it.
        m_failed = true;
        // Error() is read only for a failed result; the null-pointer case has no error to show and
        // gets a fixed text.
        Log().Error("the plug-in did not start: {0}", started ? "no plug-in" : started.Error().Message);
        return;
    }
    // The initializer has installed the plug-in and its device manager (IMirrinPluginInitializer).
    Mirrin::IMirrinPlugin& plugin = **started;
    // The auth plug-in layer is the login platform's.
    if (auto* auth = Core::Singleton<Corvane::Platform::Auth::ICorvaneAuthPlugin>::Get()) // Get: none without logins
        auth->Initialize({});
    if (Core::Singleton<Engine::Runtime>::Require().App().IsDebugBuild)
        plugin.StartHalvo(kHalvoPort);
    // Set last, so IsInitialized turns true only after the auth layer and the debug service have
    // had their turn.
    m_initialized = true;
}

Core::LogLevel MirrinInit::GameLevel(Mirrin::LogLevel level)
{
    switch (level)
    {
    case Mirrin::LogLevel::Fatal:
        return Core::LogLevel::Fatal;
    case Mirrin::LogLevel::Error:
        return Core::LogLevel::Error;
    case Mirrin::LogLevel::Warning:
        return Core::LogLevel::Warning;
    case Mirrin::LogLevel::Info:
        return Core::LogLevel::Info;
    case Mirrin::LogLevel::Off:
    case Mirrin::LogLevel::Verbose:
        break;
    }
    // Verbose, Off and any value the switch does not name end here, so a line with an unexpected
    // level is still passed on instead of being dropped.
    return Core::LogLevel::Trace;
}

void MirrinInit::OnMirrinLog(Mirrin::LogLevel level, const std::string& message)
{
    MirrinLog().Log(GameLevel(level), message);
}

Mirrin::GameEntity MirrinInit::ParseEntity(const std::string& /*guid*/, std::span<const std::uint8_t> payload)
{
    using Kind = Protos::PlexoMapEntity::EntityOneofCase;
    // The payload comes from outside the game, so a parse failure is an expected result: it is
    // logged with the size and answered with an empty entity.
    const auto parsed = Protos::PlexoMapEntity::ParseFrom(payload);
    if (!parsed)
    {
        Log().Warning("a map entity of {0} bytes does not parse", payload.size());
        return {};
    }
    const Protos::PlexoMapEntity& entity = *parsed;
    // The entity holds one kind at a time, and each accessor is used only under its own case. A
    // new kind needs a case here to reach the game.
    switch (entity.EntityCase())
    {
    case Kind::Poi:
        return Mirrin::GameEntity::Of(entity.Poi());
    case Kind::IncidentSpawn:
        return Mirrin::GameEntity::Of(entity.IncidentSpawn());
    case Kind::UpgradesBox:
        return Mirrin::GameEntity::Of(entity.UpgradesBox());
    case Kind::RiftRescueSpawn:
        return Mirrin::GameEntity::Of(entity.RiftRescueSpawn());
    case Kind::FaceOffSpawn:
        return Mirrin::GameEntity::Of(entity.FaceOffSpawn());
    case Kind::EncounterSpawn:
        return Mirrin::GameEntity::Of(entity.EncounterSpawn());
    case Kind::DebugSpawnPointProto:
        return Mirrin::GameEntity::Of(entity.DebugSpawnPointProto());
    case Kind::None:
        break;
    }
    // Reached when no kind is set or the kind has no case above; unlike a parse failure, this
    // leaves no warning in the log.
    return {};
}

} // namespace Ruvadi::Boot
