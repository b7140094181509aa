#pragma once
// The runtime's physics registry (Runtime::Extension): the live colliders that sweeps walk, the rigid bodies the
// fixed-step pass simulates, the gravity and the layers named at run time. The engine's own; colliders and bodies
// join it when added to an object and leave it when destroyed. Main thread only.

#include "engine/Vector3.h"

#include <array>
#include <cstddef>
#include <string>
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
    std::vector<Collider*> m_colliders;
    // Null where a body went during a step; compacted after it.
    std::vector<Rigidbody*> m_bodies;
    bool m_simulating = false;
};

} // namespace Ruvadi::Engine
