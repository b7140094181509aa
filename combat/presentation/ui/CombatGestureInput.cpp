/*
 * Links the runtime's gesture system to the combat event channels. Start registers two listeners
 * and keeps their ids, and OnDestroy uses those ids to take them off again, as the listeners hold
 * a pointer to this component. The handlers filter a finger and send an event, keeping nothing
 * between gestures.
 */
#include "combat/presentation/ui/CombatGestureInput.h"

#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"

#include <cmath>

namespace Ruvadi::Combat::Presentation
{

void CombatGestureInput::Start()
{
    auto& gestures = GetRuntime().Extension<Engine::GestureSystem>();
    m_tapListener = gestures.OnFingerTap().AddListener([this](const Engine::Finger& f) { OnFingerTap(f); });
    m_swipeListener = gestures.OnFingerSwipe().AddListener([this](const Engine::Finger& f) { OnFingerSwipe(f); });
    m_listening = true;
}

void CombatGestureInput::OnDestroy()
{
    // Without a completed Start the ids are still 0 and were not handed out by the gesture system.
    if (!m_listening)
        return;
    if (auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>())
    {
        gestures->OnFingerTap().RemoveListener(m_tapListener);
        gestures->OnFingerSwipe().RemoveListener(m_swipeListener);
    }
    m_listening = false;
}

void CombatGestureInput::OnFingerTap(const Engine::Finger& finger)
{
    if (finger.StartedOverGui || !IsActiveAndEnabled())
        return;
    Ruvadi::Core::StaticCh<TapTriggeredEvt>::Send({});
}

void CombatGestureInput::OnFingerSwipe(const Engine::Finger& finger)
{
    if (finger.StartedOverGui || !IsActiveAndEnabled())
        return;
    const Engine::Vector2 delta = finger.SwipeScreenDelta();
    // A tie is dropped too: (40, 40) sends nothing, while (-60, 20) goes on as Left. Past this
    // test delta.x cannot be 0.
    if (std::fabs(delta.x) <= std::fabs(delta.y))
        return;
    Ruvadi::Core::StaticCh<PositionSwitchEvt>::Send(
        {.SwitchRequest = delta.x > 0.0f ? PositionSwitch::Right : PositionSwitch::Left, .PerformSwipe = true});
}

std::shared_ptr<Engine::Component> CombatGestureInput::Clone() const
{
    // The ids belong to this component's own listeners, so the copy starts without them.
    return std::make_shared<CombatGestureInput>();
}

} // namespace Ruvadi::Combat::Presentation
