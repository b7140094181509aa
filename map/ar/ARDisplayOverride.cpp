/*
 * Saves the display's values when the holder count leaves 0 and restores them when it returns to
 * 0; after Acquire(30) and then Acquire(60), 60 stays in force until both have released.
 */
#include "map/ar/ARDisplayOverride.h"

#include "engine/DisplaySettings.h"
#include "engine/Runtime.h"

namespace Ruvadi::Map::AR
{

void ARDisplayOverride::Acquire(int frameRate)
{
    auto& display = m_runtime.Extension<Engine::DisplaySettings>();
    if (m_holders++ == 0)
    {
        m_savedFrameRate = display.TargetFrameRate;
        m_savedSleepTimeout = display.SleepTimeout;
    }
    display.TargetFrameRate = frameRate;
    display.SleepTimeout = Engine::DisplaySettings::kNeverSleep;
}

void ARDisplayOverride::Release()
{
    // An unmatched Release must not push the count below 0, or the next Acquire would skip the
    // save.
    if (m_holders == 0)
        return;
    if (--m_holders == 0)
    {
        auto& display = m_runtime.Extension<Engine::DisplaySettings>();
        display.TargetFrameRate = m_savedFrameRate;
        display.SleepTimeout = m_savedSleepTimeout;
    }
}

} // namespace Ruvadi::Map::AR
