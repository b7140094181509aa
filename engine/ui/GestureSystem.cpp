/*
 * Turns the frame's touches into a list of fingers that lasts across frames, then raises events
 * from it. Process, registered as a frame stage, expires last frame's releases, matches touches to
 * fingers by id, marks releases, and only then reports the frame's fingers to listeners. The
 * static helpers work on whatever fingers they are given, comparing current positions with last
 * ones.
 */
#include "engine/ui/GestureSystem.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputState.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr float kPi = 3.14159265358979f;

// Brings an angle into -180 up to but not including 180: 350 gives 530, then 170, then -10. fmod
// keeps the sign of its input, so a negative remainder is lifted by 360.
float WrapDegrees(float degrees)
{
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees - 180.0f;
}

float AngleDegrees(Vector2 v)
{
    return std::atan2(v.y, v.x) * 180.0f / kPi;
}

Vector2 Centre(std::span<const Finger> fingers, bool last)
{
    Vector2 sum;
    for (const Finger& f : fingers)
        sum = sum + (last ? f.LastScreenPosition : f.ScreenPosition);
    return fingers.empty() ? sum : sum * (1.0f / static_cast<float>(fingers.size()));
}

} // namespace

GestureSystem::GestureSystem(Runtime& runtime) : m_runtime(runtime)
{
    // After the event system, so that the over-UI flags come from this frame's hit tests.
    (void)m_runtime.Extension<EventSystem>();
    m_stage = m_runtime.AddFrameStage(FrameStage::UiEvents, "gestures", [this] { Process(); });
}

GestureSystem::~GestureSystem()
{
    // The stage's callback captures this, so it must not outlive the object.
    m_runtime.RemoveFrameStage(m_stage);
}

void GestureSystem::SetTapSeconds(float seconds)
{
    if (std::isfinite(seconds) && seconds >= 0.0f)
        m_tapSeconds = seconds;
}

void GestureSystem::SetSwipePixels(float pixels)
{
    if (std::isfinite(pixels) && pixels >= 0.0f)
        m_swipePixels = pixels;
}

void GestureSystem::Process()
{
    for (const Finger& finger : m_expiring)
        m_expired.Invoke(finger);
    m_expiring.clear();
    // Released fingers leave before the touches are read, so a touch that reuses the id starts a
    // new finger with age 0.
    std::erase_if(m_fingers, [](const Finger& f) { return f.Up; });

    const InputState& input = m_runtime.Extension<InputState>();
    const EventSystem& events = m_runtime.Extension<EventSystem>();
    const float dt = m_runtime.UnscaledDeltaTime();
    std::vector<int> fresh;
    for (const Touch& touch : input.Touches())
    {
        auto found = std::find_if(m_fingers.begin(), m_fingers.end(),
                                  [&touch](const Finger& f) { return f.Index == touch.FingerId; });
        const bool isNew = found == m_fingers.end();
        if (isNew)
        {
            Finger finger;
            finger.Index = touch.FingerId;
            finger.ScreenPosition = finger.StartScreenPosition = finger.LastScreenPosition = touch.Position;
            finger.StartedOverGui = events.IsPointerOverGameObject(touch.FingerId);
            m_fingers.push_back(finger);
            // push_back may move the storage, so the iterator is taken again.
            found = m_fingers.end() - 1;
        }
        else
        {
            found->Age += dt;
            found->LastScreenPosition = found->ScreenPosition;
            found->ScreenPosition = touch.Position;
        }
        found->IsOverGui = events.IsPointerOverGameObject(touch.FingerId);
        found->Up = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
        // With the defaults, a release at 0.15 s that moved 60 pixels is a swipe and one that
        // moved 10 a tap; at 0.3 s it is neither. A cancelled touch is never a tap.
        if (found->Up && found->Age <= m_tapSeconds)
        {
            const bool swiped = found->SwipeScreenDelta().Magnitude() >= m_swipePixels;
            found->Swipe = swiped;
            found->Tap = !swiped && touch.Phase == TouchPhase::Ended;
        }
        if (isNew)
            fresh.push_back(found->Index);
    }
    // Fingers whose touch vanished without an end are released.
    for (Finger& finger : m_fingers)
        if (std::none_of(input.Touches().begin(), input.Touches().end(),
                         [&finger](const Touch& t) { return t.FingerId == finger.Index; }))
            finger.Up = true;

    const std::vector<Finger> fingers = m_fingers; // listeners may change nothing here
    // A finger that lands and lifts in one frame is in all three passes: down, update, then up.
    for (const Finger& finger : fingers)
        if (std::find(fresh.begin(), fresh.end(), finger.Index) != fresh.end())
            m_down.Invoke(finger);
    for (const Finger& finger : fingers)
        m_update.Invoke(finger);
    for (const Finger& finger : fingers)
    {
        if (!finger.Up)
            continue;
        m_up.Invoke(finger);
        if (finger.Tap)
            m_tap.Invoke(finger);
        if (finger.Swipe)
            m_swipe.Invoke(finger);
        m_expiring.push_back(finger);
    }
    // Raised even with no fingers, and released ones are still in the list.
    m_gesture.Invoke(fingers);
}

Vector2 GestureSystem::GetScreenDelta(std::span<const Finger> fingers)
{
    return Centre(fingers, false) - Centre(fingers, true);
}

float GestureSystem::GetPinchScale(std::span<const Finger> fingers)
{
    if (fingers.size() < 2)
        return 1.0f;
    const Vector2 now = Centre(fingers, false);
    const Vector2 before = Centre(fingers, true);
    float distanceNow = 0.0f;
    float distanceBefore = 0.0f;
    for (const Finger& f : fingers)
    {
        distanceNow += (f.ScreenPosition - now).Magnitude();
        distanceBefore += (f.LastScreenPosition - before).Magnitude();
    }
    // Fingers that all shared one point last frame give no ratio, so the scale stays 1. Two
    // fingers going from 100 to 150 pixels apart give 150 / 100 = 1.5.
    return distanceBefore > 0.0f ? distanceNow / distanceBefore : 1.0f;
}

float GestureSystem::GetTwistDegrees(std::span<const Finger> fingers)
{
    if (fingers.size() < 2)
        return 0.0f;
    const Vector2 now = Centre(fingers, false);
    const Vector2 before = Centre(fingers, true);
    float sum = 0.0f;
    // Each turn is wrapped before the mean: from 179 to -179 degrees is -358 raw but a turn of 2.
    for (const Finger& f : fingers)
        sum += WrapDegrees(AngleDegrees(f.ScreenPosition - now) - AngleDegrees(f.LastScreenPosition - before));
    return sum / static_cast<float>(fingers.size());
}

float GestureSystem::SignedAngleDelta(const Finger& finger, Vector2 reference)
{
    return WrapDegrees(AngleDegrees(finger.ScreenPosition - reference) -
                       AngleDegrees(finger.LastScreenPosition - reference));
}

} // namespace Ruvadi::Engine
