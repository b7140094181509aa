#pragma once
// A rigid body: moves its object on the fixed-step pass's physics simulation (engine/FixedStepPass.h) by its
// velocity, turns it by its angular velocity, and adds gravity to the velocity when it uses gravity. Impulses change
// the velocities at once: at the centre of mass (the object's position) only the velocity, at another point also
// the angular velocity, through a uniform moment of inertia. A kinematic body is moved only by whoever places its
// object: the simulation leaves it alone and impulses are ignored. The stand-in resolves no contacts: bodies pass
// through colliders, and sweeps report the body a touched collider belongs to (SweepHit::Body). Main thread only.
//
//     auto& body = rock.AddComponent<Rigidbody>();
//     body.AddImpulseAtPosition(direction * speed, contactPoint);
//     body.Stop(); // no motion from the next step on

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

class Rigidbody final : public Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Engine.Rigidbody";
    static constexpr const char* kModuleName = "ruvadi_engine";

    // World units per second.
    [[nodiscard]] Vector3 Velocity() const { return m_velocity; }
    // Radians per second about the world axes (the vector's direction is the axis, its length the rate).
    [[nodiscard]] Vector3 AngularVelocity() const { return m_angularVelocity; }
    // A vector that is not finite is refused with an engine error and the old one stays.
    bool SetVelocity(Vector3 velocity);
    bool SetAngularVelocity(Vector3 angularVelocity);

    // Above 0 and finite, else refused with an error. 1 unless set.
    [[nodiscard]] float Mass() const { return m_mass; }
    bool SetMass(float mass);
    // The moment of inertia about every axis through the centre; above 0 and finite. 0.1 unless set (a solid ball
    // of mass 1 and radius 0.5).
    [[nodiscard]] float Inertia() const { return m_inertia; }
    bool SetInertia(float inertia);

    bool UseGravity = true;
    // Moved by its object's transform only; neither simulated nor pushed.
    bool IsKinematic = false;
    // Slowing of the velocities per second: each step scales them by 1 / (1 + drag × step). 0 or more; a negative
    // or non-finite value acts as 0.
    float Drag = 0.0f;
    float AngularDrag = 0.05f;

    // Changes the velocity by impulse / mass; ignored for a kinematic body. A non-finite impulse is refused with an
    // error.
    bool AddImpulse(Vector3 impulse);
    // The same at a world point: the velocity changes as above and the angular velocity by
    // ((point - centre) × impulse) / inertia. A non-finite impulse or point is refused with an error.
    bool AddImpulseAtPosition(Vector3 impulse, Vector3 point);
    // Stops the body at once: both velocities become zero.
    void Stop();

    // One step of the simulation (the fixed-step pass calls it): gravity, drag, then the move and turn.
    void Simulate(float stepSeconds);

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    float m_mass = 1.0f;
    float m_inertia = 0.1f;
};

} // namespace Ruvadi::Engine
