#pragma once
// The system "game_settings_manager" (IGameSettingsManager): holds the game options for one start of the systems
// and forgets them at shutdown. Main thread only.

#include "boot/IGameSettingsManager.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Boot
{

class GameSettingsManager final : public IGameSettingsManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "game_settings_manager";

    GameSettingsManager();
    GameSettingsManager(const GameSettingsManager&) = delete;
    GameSettingsManager& operator=(const GameSettingsManager&) = delete;
    // Boot method: installs the manager under IGameSettingsManager.
    static void Create();

    void ToggleHitPause(bool enableHitPause) override;
    [[nodiscard]] bool IsHitPauseEnabled() const override { return m_hitPauseEnabled; }

    Core::RepeatCall Startup(float) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override { m_hitPauseEnabled = false; }

private:
    const Core::LogGroup& m_log;
    bool m_hitPauseEnabled = false;
};

} // namespace Ruvadi::Boot
