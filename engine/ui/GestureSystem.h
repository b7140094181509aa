#pragma once
// The touch-gesture library's stand-in, one per runtime (Runtime::Extension), run in the UI events stage after the
// event system, on the same input. Each frame it raises finger down for new fingers, finger update for every finger
// on the screen, finger up, and finger tap or finger swipe for a finger released within the tap time (a swipe when it
// moved the swipe distance or more), then the gesture event with the fingers of the frame; a released finger expires
// (finger expired) in the next frame. The helpers combine a set of fingers. Main thread only.

#include "engine/Runtime.h"
#include "engine/ui/Finger.h"
#include "engine/ui/UiEvent.h"

#include <span>
#include <vector>

namespace Ruvadi::Engine
{

class GestureSystem
{
public:
    static constexpr float kDefaultTapSeconds = 0.2f;
    static constexpr float kDefaultSwipePixels = 50.0f;

    explicit GestureSystem(Runtime& runtime);
    GestureSystem(const GestureSystem&) = delete;
    GestureSystem& operator=(const GestureSystem&) = delete;
    ~GestureSystem();

    [[nodiscard]] float TapSeconds() const { return m_tapSeconds; }
    void SetTapSeconds(float seconds);
    [[nodiscard]] float SwipePixels() const { return m_swipePixels; }
    void SetSwipePixels(float pixels);

    // The fingers on the screen this frame (released ones included in the frame they went up).
    [[nodiscard]] const std::vector<Finger>& Fingers() const { return m_fingers; }

    [[nodiscard]] UiEvent<const Finger&>& OnFingerDown() { return m_down; }
    [[nodiscard]] UiEvent<const Finger&>& OnFingerUpdate() { return m_update; }
    [[nodiscard]] UiEvent<const Finger&>& OnFingerUp() { return m_up; }
    [[nodiscard]] UiEvent<const Finger&>& OnFingerTap() { return m_tap; }
    [[nodiscard]] UiEvent<const Finger&>& OnFingerSwipe() { return m_swipe; }
    [[nodiscard]] UiEvent<const Finger&>& OnFingerExpired() { return m_expired; }
    [[nodiscard]] UiEvent<const std::vector<Finger>&>& OnGesture() { return m_gesture; }

    // The mean delta of the fingers this frame.
    [[nodiscard]] static Vector2 GetScreenDelta(std::span<const Finger> fingers);
    // How much further apart the fingers are than last frame (1: no change; needs two fingers).
    [[nodiscard]] static float GetPinchScale(std::span<const Finger> fingers);
    // How far the fingers turned about their centre since last frame, in degrees (counter-clockwise positive).
    [[nodiscard]] static float GetTwistDegrees(std::span<const Finger> fingers);
    // How far the finger turned about a point since last frame, in degrees wrapped to [-180, 180].
    [[nodiscard]] static float SignedAngleDelta(const Finger& finger, Vector2 reference);

    void Process();

private:
    Runtime& m_runtime;
    Runtime::StageId m_stage = 0;
    float m_tapSeconds = kDefaultTapSeconds;
    float m_swipePixels = kDefaultSwipePixels;
    std::vector<Finger> m_fingers;
    std::vector<Finger> m_expiring; // released last frame
    UiEvent<const Finger&> m_down;
    UiEvent<const Finger&> m_update;
    UiEvent<const Finger&> m_up;
    UiEvent<const Finger&> m_tap;
    UiEvent<const Finger&> m_swipe;
    UiEvent<const Finger&> m_expired;
    UiEvent<const std::vector<Finger>&> m_gesture;
};

} // namespace Ruvadi::Engine
