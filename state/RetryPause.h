#pragma once
// The growing pause before a failed server call is asked again: 2 s, doubling each time up to 60 s, counted down
// by the frame times the caller passes; a success resets it. Main thread; one per manager.
//
//     m_retry.Arm();                           // the call failed: wait 2 s, then 4 s, ...
//     if (m_retry.Tick(deltaTime)) SendAgain(); // every frame

#include <algorithm>

namespace Ruvadi::State
{

class RetryPause
{
public:
    static constexpr float kFirstSeconds = 2.0F;
    static constexpr float kMaxSeconds = 60.0F;

    // Starts the next pause and returns its length in seconds.
    float Arm()
    {
        m_current = m_current <= 0.0F ? kFirstSeconds : std::min(m_current * 2.0F, kMaxSeconds);
        m_left = m_current;
        m_armed = true;
        return m_current;
    }
    // true once, when the armed pause has run out.
    [[nodiscard]] bool Tick(float deltaSeconds)
    {
        if (!m_armed)
            return false;
        m_left -= std::max(deltaSeconds, 0.0F);
        if (m_left > 0.0F)
            return false;
        m_armed = false;
        return true;
    }
    [[nodiscard]] bool Armed() const { return m_armed; }
    // After a success: the next failure waits the first pause again.
    void Reset()
    {
        m_current = 0.0F;
        m_left = 0.0F;
        m_armed = false;
    }

private:
    float m_current = 0.0F;
    float m_left = 0.0F;
    bool m_armed = false;
};

} // namespace Ruvadi::State
