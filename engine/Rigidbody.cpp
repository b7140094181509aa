/*
 * Moves and turns one body from its two stored velocities. Setters and impulses change those
 * velocities at once, while the object itself moves only when Simulate runs. Refused input is
 * logged, returns false and leaves the old values. Awake registers the body with the PhysicsWorld
 * extension and OnDestroy takes it out. Simulate does not test IsKinematic, so leaving such a body
 * alone is up to its caller.
 */
#include "engine/Rigidbody.h"

#include "engine/AxisRotation.h"
#include "engine/EngineLog.h"
#include "engine/FixedStepPass.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Refuse(const Rigidbody& body, const char* what)
{
    EngineLog::Write(LogType::Error, "rigid body on '" + body.Owner().Name() + "': " + what + " is refused");
    return false;
}

// Dividing keeps the factor between 0 and 1, so even a huge drag cannot turn a velocity round, as
// 1 - drag * step could. A drag of 50 with a step of 0.02 gives 1 / 2 = 0.5.
float DragFactor(float drag, float stepSeconds)
{
    return drag > 0.0f && std::isfinite(drag) ? 1.0f / (1.0f + drag * stepSeconds) : 1.0f;
}

} // namespace

bool Rigidbody::SetVelocity(Vector3 velocity)
{
    if (!IsFinite(velocity))
        return Refuse(*this, "a velocity that is not finite");
    m_velocity = velocity;
    return true;
}

bool Rigidbody::SetAngularVelocity(Vector3 angularVelocity)
{
    if (!IsFinite(angularVelocity))
        return Refuse(*this, "an angular velocity that is not finite");
    m_angularVelocity = angularVelocity;
    return true;
}

bool Rigidbody::SetMass(float mass)
{
    if (!(mass > 0.0f) || !std::isfinite(mass))
        return Refuse(*this, "a mass that is not above 0 and finite");
    m_mass = mass;
    return true;
}

bool Rigidbody::SetInertia(float inertia)
{
    if (!(inertia > 0.0f) || !std::isfinite(inertia))
        return Refuse(*this, "a moment of inertia that is not above 0 and finite");
    m_inertia = inertia;
    return true;
}

bool Rigidbody::AddImpulse(Vector3 impulse)
{
    if (!IsFinite(impulse))
        return Refuse(*this, "an impulse that is not finite");
    // A kinematic body still gets true, because false means refused input, not an impulse without
    // effect.
    if (!IsKinematic)
        m_velocity = m_velocity + impulse / m_mass;
    return true;
}

bool Rigidbody::AddImpulseAtPosition(Vector3 impulse, Vector3 point)
{
    if (!IsFinite(impulse) || !IsFinite(point))
        return Refuse(*this, "an impulse or a point that is not finite");
    if (IsKinematic)
        return true;
    m_velocity = m_velocity + impulse / m_mass;
    // An impulse along the arm adds no turn. An arm of (1, 0, 0), an impulse of (0, 2, 0) and an
    // inertia of 0.1 add (0, 0, 20) radians per second.
    const Vector3 arm = point - Owner().GetTransform().Position();
    m_angularVelocity = m_angularVelocity + Vector3::Cross(arm, impulse) / m_inertia;
    return true;
}

void Rigidbody::Stop()
{
    m_velocity = Vector3::Zero();
    m_angularVelocity = Vector3::Zero();
}

void Rigidbody::Simulate(float stepSeconds)
{
    // Written as a negation so that a NaN step also returns here.
    if (!(stepSeconds > 0.0f))
        return;
    // The velocity changes before the move, so this step already travels at the new speed: from
    // rest without drag, a gravity of -10 and a step of 0.02 give -0.2 and a move of -0.004.
    if (UseGravity)
        m_velocity = m_velocity + Physics::Gravity(GetRuntime()) * stepSeconds;
    m_velocity = m_velocity * DragFactor(Drag, stepSeconds);
    m_angularVelocity = m_angularVelocity * DragFactor(AngularDrag, stepSeconds);
    Transform& transform = Owner().GetTransform();
    Quaternion rotation = transform.Rotation();
    const float rate = m_angularVelocity.Magnitude();
    if (rate > 0.0f)
    {
        // A rate of pi over a step of 0.02 turns the body 3.6 degrees.
        const float degrees = rate * stepSeconds * 180.0f / std::numbers::pi_v<float>;
        rotation = (AngleAxis(degrees, m_angularVelocity) * rotation).Normalized();
    }
    transform.SetPositionAndRotation(transform.Position() + m_velocity * stepSeconds, rotation);
}

std::shared_ptr<Component> Rigidbody::Clone() const
{
    // The velocities are not copied, so the copy starts at rest.
    auto copy = std::make_shared<Rigidbody>();
    copy->m_mass = m_mass;
    copy->m_inertia = m_inertia;
    copy->UseGravity = UseGravity;
    copy->IsKinematic = IsKinematic;
    copy->Drag = Drag;
    copy->AngularDrag = AngularDrag;
    return copy;
}

void Rigidbody::Awake()
{
    GetRuntime().Extension<PhysicsWorld>().AddBody(*this);
    // The simulation runs on the fixed-step pass, which is made on first use.
    (void)FixedStepPass::Of(GetRuntime());
}

void Rigidbody::OnDestroy()
{
    GetRuntime().Extension<PhysicsWorld>().RemoveBody(*this);
}

} // namespace Ruvadi::Engine
