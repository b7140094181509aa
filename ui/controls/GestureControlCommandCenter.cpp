/*
 * Awake finds the drag component once, OnEnable and OnDisable add and remove the delta listener on
 * it, and OnDelta turns what arrives into at most one direction event.
 */
#include "ui/controls/GestureControlCommandCenter.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/FingerTapSource.h"

#include <cmath>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& GestureControlCommandCenter::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void GestureControlCommandCenter::Awake()
{
    // The lookup is not repeated, so the drag must be on the object before this Awake runs.
    _leanComponent = Owner().GetComponentShared<Engine::MultiFingerDrag>();
    if (!_leanComponent.IsAlive())
        Log().Error("No multi-finger drag on {0}: it raises no direction events", Owner().Name());
}

void GestureControlCommandCenter::OnEnable()
{
    if (Engine::MultiFingerDrag* drag = _leanComponent.Get())
        m_deltaListener = drag->OnDelta().AddListener([this](Engine::Vector2 delta) { OnDelta(delta); });
}

void GestureControlCommandCenter::OnDisable()
{
    // The drag is held weakly and may be gone before this component is disabled; then there is
    // nothing to remove.
    if (Engine::MultiFingerDrag* drag = _leanComponent.Get())
        drag->OnDelta().RemoveListener(m_deltaListener);
    m_deltaListener = 0;
}

void GestureControlCommandCenter::OnDelta(Engine::Vector2 delta)
{
    const double now = GetRuntime().GameTime();
    // With an interval of 0.15 and a delta handled at 2.00, one at 2.10 is dropped and one at 2.16
    // is handled.
    if (!(now - _lastScroll > static_cast<double>(_interval)))
        return;
    _lastScroll = now;
    // At a threshold of 20, a delta of (25, -60) raises Right although y is larger; (5, -60)
    // raises Down.
    if (std::abs(delta.x) > _dragThreshold)
        (delta.x > 0.0f ? m_right : m_left).Invoke();
    else if (std::abs(delta.y) > _dragThreshold)
        (delta.y > 0.0f ? m_up : m_down).Invoke();
}

} // namespace Ruvadi::UI::Controls
