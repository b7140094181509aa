#include "engine/PhysicsWorld.h"

#include "engine/Collider.h"
#include "engine/Rigidbody.h"

#include <algorithm>

namespace Ruvadi::Engine
{

PhysicsWorld::PhysicsWorld(Runtime& /*runtime*/) {}

void PhysicsWorld::AddCollider(Collider& collider)
{
    m_colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(const Collider& collider)
{
    std::erase(m_colliders, &collider);
}

void PhysicsWorld::AddBody(Rigidbody& body)
{
    m_bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(const Rigidbody& body)
{
    const auto found = std::find(m_bodies.begin(), m_bodies.end(), &body);
    if (found == m_bodies.end())
        return;
    if (m_simulating)
        *found = nullptr;
    else
        m_bodies.erase(found);
}

void PhysicsWorld::Simulate(float stepSeconds)
{
    m_simulating = true;
    const std::size_t count = m_bodies.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Rigidbody* body = m_bodies[i];
        if (body != nullptr && !body->IsDestroyed() && !body->IsKinematic && body->IsActiveAndEnabled())
            body->Simulate(stepSeconds);
    }
    m_simulating = false;
    std::erase(m_bodies, nullptr);
}

} // namespace Ruvadi::Engine
