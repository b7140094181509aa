#pragma once
// The runtime's physics registry (Runtime::Extension): the live colliders that sweeps walk, the rigid bodies the
// fixed-step pass simulates with their contacts, the gravity and the layers named at run time. The engine's own;
// colliders and bodies join it when added to an object and leave it when destroyed. Main thread only.
//
// A step moves every simulated body, then resolves the contacts of their colliders (spheres, capsules, boxes and
// planes; meshes take no part) with every other collider: the body is pushed out along the contact normal (a pair of
// simulated bodies shares the push by their masses) and loses the velocity that drives it in (no bounce). A pair of
// colliders that begins to touch tells the ICollisionListener components of both sides after the step.

#include "engine/Collision.h"
#include "engine/ContactShape.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

class Collider;
class Rigidbody;
class Runtime;

class PhysicsWorld
{
public:
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(const Collider& collider);
    [[nodiscard]] const std::vector<Collider*>& Colliders() const { return m_colliders; }

    void AddBody(Rigidbody& body);
    void RemoveBody(const Rigidbody& body);
    // One step of the simulation: every awake, active, non-kinematic body in the order they were added.
    void Simulate(float stepSeconds);

    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    Vector3 Gravity = kDefaultGravity;
    // Names of layers 0 to 31 given at run time (empty where none was given).
    std::array<std::string, 32> LayerNames;

private:
    // A collider taking part in this step's contacts, with the body it belongs to (null: static).
    struct Part
    {
        Collider* Shape = nullptr;
        Rigidbody* Body = nullptr;
        ContactShape World;
    };
    // A contact that began this step, told once the step is over.
    struct Began
    {
        ObjectRef Told;
        ObjectRef OwnObject;
        ObjectRef OtherObject;
        Collision Hit;
    };

    void ResolveContacts();
    void Push(std::size_t own, std::size_t other, const ContactShape::Touch& touch);
    void TellBegun();
    [[nodiscard]] static bool IsSimulated(const Rigidbody* body);

    std::vector<Collider*> m_colliders;
    // Null where a body went during a step; compacted after it.
    std::vector<Rigidbody*> m_bodies;
    bool m_simulating = false;
    // Reused every step: the parts, the pairs touching last step and now (registration orders, lower first), and
    // the contacts to tell.
    std::vector<Part> m_parts;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_touching;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_touchingNow;
    std::vector<Began> m_began;
};

} // namespace Ruvadi::Engine
