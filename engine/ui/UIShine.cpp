/*
 * Moves a location from 0 to 1 over the set duration in unscaled time, then stops by itself.
 */
#include "engine/ui/UIShine.h"

#include "engine/Runtime.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>

namespace Ruvadi::Engine
{

// Without a reset, play goes on from the current location; from 1, the next update ends it at
// once.
void UIShine::Play(bool reset)
{
    if (reset)
        m_location = 0.0f;
    m_playing = true;
    ++m_playCount;
}

void UIShine::Stop(bool reset)
{
    m_playing = false;
    if (reset)
        m_location = 0.0f;
}

bool UIShine::SetDurationSeconds(float seconds)
{
    if (!AcceptPositive(*this, "ui shine", "DurationSeconds", seconds))
        return false;
    m_durationSeconds = seconds;
    return true;
}

void UIShine::Update()
{
    if (!m_playing)
        return;
    m_location = std::min(1.0f, m_location + GetRuntime().UnscaledDeltaTime() / m_durationSeconds);
    if (m_location >= 1.0f)
        m_playing = false;
}

} // namespace Ruvadi::Engine
