#pragma once
// The UI effect library's shine: a band of light that sweeps across the graphic once per play. Headless it is
// recorded, not drawn: its location runs from 0 to 1 over the duration on unscaled time while playing, and the
// renderer may read it. Play and Stop can return the sweep to its start. Main thread only.

#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class UIShine final : public UIBehaviour
{
public:
    // Starts the sweep (from its start when reset is asked) and counts the play.
    void Play(bool reset = true);
    // Stops the sweep, returning it to its start when asked.
    void Stop(bool reset = true);
    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    [[nodiscard]] int PlayCount() const { return m_playCount; }
    // Where the band is, 0 (start) to 1 (end).
    [[nodiscard]] float Location() const { return m_location; }
    [[nodiscard]] float DurationSeconds() const { return m_durationSeconds; }
    // A duration that is not finite or not positive is refused with one error.
    bool SetDurationSeconds(float seconds);

protected:
    void Update() override;

private:
    bool m_playing = false;
    int m_playCount = 0;
    float m_location = 0.0f;
    float m_durationSeconds = 1.0f;
};

} // namespace Ruvadi::Engine
