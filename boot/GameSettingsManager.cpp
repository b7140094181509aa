/*
 * Holds the hit-pause flag, which callers set through ToggleHitPause and Shutdown puts back to
 * false, so a choice does not carry over into the next start.
 */
#include "boot/GameSettingsManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"

namespace Ruvadi::Boot
{

GameSettingsManager::GameSettingsManager() : m_log(Core::LogGroup::Create("core.game_settings", Core::LogLevel::Error))
{
    Core::SystemHelper::Register(*this, kSystemName);
}

void GameSettingsManager::Create()
{
    Core::Singleton<IGameSettingsManager>::Set(std::make_shared<GameSettingsManager>());
}

void GameSettingsManager::ToggleHitPause(bool enableHitPause)
{
    m_log.Trace("Hit pause enabled {0}", enableHitPause ? "True" : "False");
    // Stores the value given rather than flipping the old one, so repeating a call changes
    // nothing.
    m_hitPauseEnabled = enableHitPause;
}

Core::RepeatCall GameSettingsManager::Shutdown(float)
{
    m_hitPauseEnabled = false;
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Boot
