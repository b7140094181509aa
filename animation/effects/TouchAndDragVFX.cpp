/*
 * Couples finger callbacks to per-frame movement through one shared value, the tracked finger. The
 * down callback sets it, Update refreshes it and moves this object while it is set, and the up
 * callback clears it. Start must run first, since it finds the canvas and registers the listeners
 * that OnDestroy later removes.
 */
#include "animation/effects/TouchAndDragVFX.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ruvadi::Animation::Effects
{

void TouchAndDragVFX::Start()
{
    // Only the direct parent is searched, not higher ancestors. A parent without a canvas sets the
    // field to null, and Update then does nothing.
    if (Engine::Transform* parent = Owner().GetTransform().Parent())
        _canvas = parent->Owner().GetComponent<Engine::Canvas>();
    auto& gestures = GetRuntime().Extension<Engine::GestureSystem>();
    m_downListener = gestures.OnFingerDown().AddListener([this](const Engine::Finger& f) { OnFingerDown(f); });
    m_upListener = gestures.OnFingerUp().AddListener([this](const Engine::Finger& f) { OnFingerUp(f); });
    m_listening = true;
}

void TouchAndDragVFX::OnDestroy()
{
    // Covers destruction before Start, when the listener ids were never assigned, and a repeated
    // call.
    if (!m_listening)
        return;
    m_listening = false;
    // The lookup may give null, in which case there is nothing left to unregister from.
    if (auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>())
    {
        gestures->OnFingerDown().RemoveListener(m_downListener);
        gestures->OnFingerUp().RemoveListener(m_upListener);
    }
}

void TouchAndDragVFX::OnFingerDown(const Engine::Finger& finger)
{
    if (_trackedFinger.has_value())
        return;
    _trackedFinger = finger;
    // The trail is cleared before the object is shown, so points left from the previous drag do
    // not appear again.
    if (_activateOnDrag != nullptr && !_activateOnDrag->IsDestroyed())
        if (auto* trail = _activateOnDrag->GetComponent<Engine::TrailRenderer>())
            trail->Clear();
    if (_playOnTap != nullptr && !_playOnTap->IsDestroyed())
        _playOnTap->Play();
    if (_activateOnDrag != nullptr && !_activateOnDrag->IsDestroyed())
        _activateOnDrag->SetActive(true);
}

void TouchAndDragVFX::OnFingerUp(const Engine::Finger& finger)
{
    // With finger 0 tracked, lifting finger 1 compares 0 with 1 and returns, so the drag goes on
    // until finger 0 is lifted.
    if (!_trackedFinger.has_value() || _trackedFinger->Index != finger.Index)
        return;
    _trackedFinger.reset();
    if (_activateOnDrag != nullptr && !_activateOnDrag->IsDestroyed())
        _activateOnDrag->SetActive(false);
}

void TouchAndDragVFX::Update()
{
    if (!_trackedFinger.has_value() || _canvas == nullptr || _canvas->IsDestroyed())
        return;
    // The tracked finger as the gesture library sees it this frame.
    if (auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>())
        for (const Engine::Finger& live : gestures->Fingers())
            if (live.Index == _trackedFinger->Index)
                _trackedFinger = live;
    // The point is in the canvas rectangle's own space. Since Start takes the canvas from the
    // parent, it serves directly as this object's local position: a point of (120, -40) gives
    // (120, -40, 0). When no point results, the object stays where it was.
    auto* rect = _canvas->Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
        return;
    if (const auto point = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, _trackedFinger->ScreenPosition, _canvas->WorldCamera()))
        Owner().GetTransform().LocalPosition = {point->x, point->y, 0.0f};
}

std::shared_ptr<Engine::Component> TouchAndDragVFX::Clone() const
{
    return std::make_shared<TouchAndDragVFX>();
}

} // namespace Ruvadi::Animation::Effects
