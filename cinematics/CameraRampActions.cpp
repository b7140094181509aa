/*
 * Drives field of view, viewport and fade by writing camera attributes on each tick. The first two
 * hand start, target and writer to an AttributeRamp, while the fade computes its own line from the
 * frame at which it first ticked.
 */
#include "cinematics/CameraRampActions.h"

#include <algorithm>

namespace Ruvadi::Cinematics
{

namespace
{

Engine::Vector4 AsVector(const Engine::Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

} // namespace

std::unique_ptr<AbstractActionInstance> FieldOfViewAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState FieldOfViewAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    return m_ramp.Tick(
        frame, StartFrame(), m_action._duration, m_action._fieldOfView,
        [&dest] { return dest.GetFloat(Attribute::FieldOfView); },
        [&dest](float value) { dest.Set(Attribute::FieldOfView, value); });
}

std::unique_ptr<AbstractActionInstance> SetViewportAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState SetViewportAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const auto write = [&dest](Engine::Vector4 value)
    {
        dest.Set(Attribute::Viewport, value);
    };
    const Engine::Vector4 target = AsVector(m_action._viewport);
    // A duration below 1 never reaches the ramp: the target is written directly, and pan mode has
    // no effect.
    if (m_action._duration < 1)
    {
        write(target);
        return ActionState::Done;
    }
    return m_ramp.Tick(
        frame, StartFrame(), m_action._duration, target,
        [&] { return m_action._panMode ? AsVector(m_action._panStart) : dest.GetVector4(Attribute::Viewport); }, write);
}

std::unique_ptr<AbstractActionInstance> FadeCameraAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState FadeCameraAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const FadeCameraAction& a = m_action;
    // The negative value marks the first tick, so the fade counts from the frame it first sees.
    if (_startingFrame < 0.0f)
    {
        _startingFrame = frame;
        _curOpacity = a._startingOpacity;
    }
    const float span = static_cast<float>(a._duration);
    // Zero duration is handled apart to avoid dividing by zero. Fading from 0 to 1 over 30 frames
    // from frame 10 gives 0.5 at frame 25; from frame 40 the clamp holds 1, so the end value is
    // written on the tick that returns Done.
    const float fraction = a._duration == 0 ? 1.0f : std::clamp((frame - _startingFrame) / span, 0.0f, 1.0f);
    _curOpacity = a._startingOpacity + (a._endingOpacity - a._startingOpacity) * fraction;
    dest.Set(Attribute::Opacity, _curOpacity);
    dest.Set(Attribute::CameraFadeColor, Engine::Vector4{a._color.r, a._color.g, a._color.b, a._color.a});
    return frame < _startingFrame + span ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
