#pragma once
// The system "mirrin_manager" (IMirrinInit): starts the platform plug-in once the player has accepted the in-game
// location prompt, and installs it (IMirrinPlugin) and its device manager (IDeviceManager) for everyone else. Until
// then it sets the prompt event once. It hands the plug-in the product name and version, the bridge of its log
// lines into the group "mirrin" and the parser of the map entities it streams. The plug-in is never stopped here.
// Created at boot (priority 3, before the other managers); main thread, except the log bridge and the parser, which
// the plug-in may call from its own threads (both stateless).

#include "boot/IMirrinInit.h"
#include "core/ISystem.h"
#include "core/LogLevel.h"
#include "core/RepeatCall.h"
#include "platform/mirrin/GameEntity.h"
#include "platform/mirrin/PluginStartInfo.h"

#include <cstdint>
#include <span>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Boot
{

class MirrinInit final : public IMirrinInit, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "mirrin_manager";
    static constexpr const char* kProductName = "Ruvadi";
    static constexpr std::uint16_t kHalvoPort = 1234;

    // The boot method: constructs the manager and installs it under IMirrinInit.
    static void Create();
    MirrinInit();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    [[nodiscard]] bool IsInitialized() const { return m_initialized; }

    // The start settings as this system fills them.
    [[nodiscard]] static Corvane::Platform::Mirrin::PluginStartInfo StartInfo();
    // The plug-in's log levels in the game's.
    [[nodiscard]] static Core::LogLevel GameLevel(Corvane::Platform::Mirrin::LogLevel level);
    static void OnMirrinLog(Corvane::Platform::Mirrin::LogLevel level, const std::string& message);
    // The message of whichever kind the map entity holds; empty when no kind is set or the bytes do not parse.
    [[nodiscard]] static Corvane::Platform::Mirrin::GameEntity ParseEntity(const std::string& guid,
                                                                           std::span<const std::uint8_t> payload);
    [[nodiscard]] static const Core::LogGroup& Log();
    [[nodiscard]] static const Core::LogGroup& MirrinLog();

private:
    void StartPlugin();

    bool m_initialized = false;
    // A plug-in that failed to start is reported once; the system then stays starting.
    bool m_failed = false;
};

} // namespace Ruvadi::Boot
