/*
 * Eases an actor towards a target that is resolved once in Fixup but read again on each step, so a
 * moving goal is followed.
 */
#include "cinematics/TestLerpToAction.h"

#include "cinematics/api/IAttributeList.h"

namespace Ruvadi::Cinematics
{

namespace
{
constexpr float kFramesPerSecond = 30.0f;
}

std::unique_ptr<AbstractActionInstance> TestLerpToAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void TestLerpToAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _target = m_action._target.Instantiate(context);
}

ActionState TestLerpToAction::Instance::DoTick(IAttributeList& dest, float /*frame*/)
{
    const TestLerpToAction& a = m_action;
    const Engine::Vector3 position = dest.GetVector3(Attribute::Position);
    const Engine::Vector3 goal = _target.Position();
    Engine::Vector3 move = (goal - position) * a._lerpFactor;
    // Per step, whatever the frames between steps: the limit is a frame's worth of _maxSpeed.
    const float limit = a._maxSpeed / kFramesPerSecond;
    // With _maxSpeed 3 the limit is 0.1: at _lerpFactor 0.1, a goal 10 units off asks for a move
    // of 1 and gets 0.1, while one 0.5 off moves 0.05 unclipped.
    if (a._maxSpeed > 0.0f && move.Magnitude() > limit)
        move = move.Normalized() * limit;
    const Engine::Vector3 next = position + move;
    dest.Set(Attribute::Position, next);
    // Measured after the move, so the step that arrives also ends the action.
    return Engine::Vector3::Distance(next, goal) < a._deltaDone ? ActionState::Done : ActionState::Running;
}

} // namespace Ruvadi::Cinematics
