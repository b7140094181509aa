/*
 * Adds velocity times elapsed time to the actor's position on each tick until StartFrame() plus
 * _duration. _prevFrame gives the frames since the last tick, cut off at the end, so the tick that
 * answers Done still adds its remaining part.
 */
#include "cinematics/MoveByAction.h"

#include "cinematics/api/IAttributeList.h"
#include "engine/Quaternion.h"

namespace Ruvadi::Cinematics
{

namespace
{
constexpr float kFramesPerSecond = 30.0f;
}

std::unique_ptr<AbstractActionInstance> MoveByAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState MoveByAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const MoveByAction& a = m_action;
    const float end = StartFrame() + static_cast<float>(a._duration);
    const float delta = _prevFrame.Step(frame, end);
    if (delta > 0.0f)
    {
        Engine::Vector3 offset =
            Engine::Vector3{a._speedX.Get(0.0f), a._speedY.Get(0.0f), a._speedZ.Get(0.0f)} * (delta / kFramesPerSecond);
        // Uses the rotation dest holds on this tick, so the path bends when the actor turns.
        if (!a._worldSpace)
            offset = dest.GetQuaternion(Attribute::Rotation) * offset;
        dest.Set(Attribute::Position, dest.GetVector3(Attribute::Position) + offset);
    }
    return frame < end ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
