#pragma once
// The player's game options; today the one switch of combat hit pauses, off at every start of the systems.
// Installed under IGameSettingsManager by the system "game_settings_manager"; main thread only.

namespace Ruvadi::Boot
{

class IGameSettingsManager
{
public:
    virtual ~IGameSettingsManager() = default;
    virtual void ToggleHitPause(bool enableHitPause) = 0;
    [[nodiscard]] virtual bool IsHitPauseEnabled() const = 0;
};

} // namespace Ruvadi::Boot
