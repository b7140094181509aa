/*
 * Two listeners on finger down and finger up stay registered from Awake to OnDestroy, while a
 * third on the gesture event exists only between arming and the first real movement or a finger
 * going up. _eventSubscribed records whether that third listener is registered, and Disarm is the
 * one place that removes it, whichever way the wait ends.
 */
#include "ui/controls/DraggingBehavior.h"

#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"
#include "ui/controls/EvtOnDragAnywhere.h"

namespace Ruvadi::UI::Controls
{
namespace
{

// Below this squared distance the finger still stands where it went down.
constexpr float kStillSquared = 1e-10f;

} // namespace

void DraggingBehavior::Awake()
{
    auto& gestures = GetRuntime().Extension<Engine::GestureSystem>();
    m_downListener =
        gestures.OnFingerDown().AddListener([this](const Engine::Finger& finger) { SubscribeToOnGesture(finger); });
    m_upListener =
        gestures.OnFingerUp().AddListener([this](const Engine::Finger& finger) { UnsubscribeToGesture(finger); });
}

void DraggingBehavior::OnDestroy()
{
    // The gesture listener captures this too, so it has to go along with the other two before the
    // object does.
    Disarm();
    if (auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>())
    {
        gestures->OnFingerDown().RemoveListener(m_downListener);
        gestures->OnFingerUp().RemoveListener(m_upListener);
    }
}

void DraggingBehavior::SubscribeToOnGesture(const Engine::Finger& finger)
{
    // A second finger going down keeps the first start position. Adding another listener here
    // would overwrite m_gestureListener and leave the earlier one with no handle to remove it by.
    if (_eventSubscribed)
        return;
    _currentFingerPos = finger.ScreenPosition;
    _eventSubscribed = true;
    m_gestureListener = GetRuntime().Extension<Engine::GestureSystem>().OnGesture().AddListener(
        [this](const std::vector<Engine::Finger>& fingers) { FireDragEvent(fingers); });
}

void DraggingBehavior::UnsubscribeToGesture(const Engine::Finger& /*finger*/)
{
    Disarm();
}

void DraggingBehavior::Disarm()
{
    if (!_eventSubscribed)
        return;
    if (auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>())
        gestures->OnGesture().RemoveListener(m_gestureListener);
    m_gestureListener = 0;
    _eventSubscribed = false;
}

void DraggingBehavior::FireDragEvent(const std::vector<Engine::Finger>& fingers)
{
    if (fingers.empty())
        return;
    // Squared lengths are compared, which spares a square root: a move of (3, 4) gives 25 and
    // counts, an unmoved finger gives 0 and keeps the wait going.
    const Engine::Vector2 moved = fingers.front().ScreenPosition - _currentFingerPos;
    if (moved.x * moved.x + moved.y * moved.y < kStillSquared)
        return;
    Core::StaticCh<EvtOnDragAnywhere>::Send(EvtOnDragAnywhere{});
    Disarm();
}

} // namespace Ruvadi::UI::Controls
