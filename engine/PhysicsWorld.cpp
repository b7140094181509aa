/*
 * Advances the rigid bodies by one step, separates the colliders that overlap and reports the
 * contacts that are new. Simulate drives it all: the bodies move first, ResolveContacts then tests
 * pairs of world-space shapes and calls Push for each overlap, and TellBegun runs last, when the
 * lists are consistent again. A contact is new when its pair is missing from m_touching, the list
 * left by the previous pass. The collider and body lists hold borrowed pointers, so their owners
 * must take them out before they die.
 */
#include "engine/PhysicsWorld.h"

#include "engine/Collider.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ICollisionListener.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

#include <algorithm>
#include <exception>

namespace Ruvadi::Engine
{

PhysicsWorld::PhysicsWorld(Runtime& /*runtime*/) {}

void PhysicsWorld::AddCollider(Collider& collider)
{
    // Appending keeps the list in joining order, which the masked raycast relies on for its ties.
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
    // During a step the slot is only emptied. Erasing it would shift the later bodies down, and
    // the running loop would skip the one that moved into the current index.
    if (m_simulating)
        *found = nullptr;
    else
        m_bodies.erase(found);
}

namespace
{

// The object is destroyed, or being destroyed at the end of the frame.
bool Gone(const ObjectRef& object)
{
    const GameObject* found = object.Get();
    return found == nullptr || found->IsDestroyed();
}

} // namespace

bool PhysicsWorld::IsSimulated(const Rigidbody* body)
{
    // The null test lets callers pass a static part's Body directly. A body that fails here can
    // still be hit, but Push treats it as immovable.
    return body != nullptr && !body->IsDestroyed() && !body->IsKinematic && body->IsActiveAndEnabled();
}

void PhysicsWorld::Simulate(float stepSeconds)
{
    m_simulating = true;
    // Bodies added during the loop land past this count and wait for the next step. Indexing stays
    // valid if the vector grows meanwhile.
    const std::size_t count = m_bodies.size();
    bool anySimulated = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        Rigidbody* body = m_bodies[i];
        if (IsSimulated(body))
        {
            body->Simulate(stepSeconds);
            anySimulated = true;
        }
    }
    // With nothing simulated the pass still runs while old pairs remain, because it empties
    // m_touching. Otherwise a pair that parted and met again later would not count as new.
    if (anySimulated || !m_touching.empty())
        ResolveContacts();
    // Cleared, and the empty slots removed, before the listeners run: they may remove bodies or
    // start another step.
    m_simulating = false;
    std::erase(m_bodies, nullptr);
    TellBegun();
}

// Pushes while it goes through the pairs, so a later pair is tested at the positions the earlier
// pushes left. It is a single pass; a pair is not tested again afterwards.
void PhysicsWorld::ResolveContacts()
{
    m_parts.clear();
    for (Collider* collider : m_colliders)
    {
        if (collider->IsDestroyed() || !collider->IsActiveAndEnabled())
            continue;
        ContactShape shape = ContactShape::Of(*collider);
        if (shape.Shape == ContactShape::Kind::None)
            continue;
        m_parts.push_back(
            {collider, collider->Owner().GetComponentInParent<Rigidbody>(IncludeInactive::Yes), std::move(shape)});
    }
    m_touchingNow.clear();
    for (std::size_t own = 0; own < m_parts.size(); ++own)
    {
        if (!IsSimulated(m_parts[own].Body))
            continue;
        // With simulated bodies at 0 and 1 and a static part at 2, the pairs tested are (0, 1),
        // (0, 2) and (1, 2). A static part with a lower index is not skipped, since it never takes
        // the outer role.
        for (std::size_t other = 0; other < m_parts.size(); ++other)
        {
            // A body does not touch itself; a pair of simulated bodies is met once, from its first part.
            if (other == own || m_parts[other].Body == m_parts[own].Body ||
                (other < own && IsSimulated(m_parts[other].Body)))
                continue;
            const auto touch = ContactShape::Overlap(m_parts[own].World, m_parts[other].World);
            if (!touch)
                continue;
            // touch keeps the values from before the push, and those are what the listeners
            // receive.
            Push(own, other, *touch);
            // Named variables are needed: minmax returns references to its arguments, and pair
            // would dangle if they were temporaries.
            const std::uint64_t a = m_parts[own].Shape->RegistrationOrder();
            const std::uint64_t b = m_parts[other].Shape->RegistrationOrder();
            const auto pair = std::minmax(a, b);
            m_touchingNow.emplace_back(pair.first, pair.second);
            if (std::ranges::find(m_touching, std::pair(pair.first, pair.second)) != m_touching.end())
                continue;
            // Begun: each side is told with its own collider first and the normal pointing toward it.
            const Part& mine = m_parts[own];
            const Part& theirs = m_parts[other];
            // A collider with a body is reported to the body's object, one without to its own
            // object. mine.Body is not null, as the outer loop admits simulated bodies only.
            GameObject* mineTold = &mine.Body->Owner();
            GameObject* theirsTold = theirs.Body != nullptr ? &theirs.Body->Owner() : &theirs.Shape->Owner();
            m_began.push_back({mineTold, &mine.Shape->Owner(), &theirs.Shape->Owner(),
                               Collision{.Own = mine.Shape,
                                         .Other = theirs.Shape,
                                         .OtherBody = theirs.Body,
                                         .Point = touch->Point,
                                         .Normal = touch->Normal,
                                         .Depth = touch->Depth}});
            m_began.push_back({theirsTold, &theirs.Shape->Owner(), &mine.Shape->Owner(),
                               Collision{.Own = theirs.Shape,
                                         .Other = mine.Shape,
                                         .OtherBody = mine.Body,
                                         .Point = touch->Point,
                                         .Normal = -touch->Normal,
                                         .Depth = touch->Depth}});
        }
    }
    // The old list becomes the scratch list, cleared at the next pass with its storage kept.
    std::swap(m_touching, m_touchingNow);
}

// The part at own must belong to a simulated body, as its Body is dereferenced. An other side that
// is not simulated gets inverse mass 0, as if infinitely heavy.
void PhysicsWorld::Push(std::size_t own, std::size_t other, const ContactShape::Touch& touch)
{
    Rigidbody& mine = *m_parts[own].Body;
    Rigidbody* theirs = IsSimulated(m_parts[other].Body) ? m_parts[other].Body : nullptr;
    const float inverseMine = 1.0f / mine.Mass();
    const float inverseTheirs = theirs != nullptr ? 1.0f / theirs->Mass() : 0.0f;
    const float total = inverseMine + inverseTheirs;
    // Apart along the normal, by the masses' shares.
    const auto move = [this](Rigidbody& body, Vector3 by)
    {
        Transform& transform = body.Owner().GetTransform();
        transform.SetPositionAndRotation(transform.Position() + by, transform.Rotation());
        // Later pairs read the cached World shapes, so all parts of the moved body are refreshed;
        // a stale shape would be pushed a second time.
        for (Part& part : m_parts)
            if (part.Body == &body)
                part.World = ContactShape::Of(*part.Shape);
    };
    // Masses 1 and 3 with depth 0.4 give inverses 1 and 1/3: this body moves 0.3 and the other 0.1
    // the opposite way. Against an immovable side it moves the full 0.4.
    move(mine, touch.Normal * (touch.Depth * inverseMine / total));
    if (theirs != nullptr)
        move(*theirs, touch.Normal * (-touch.Depth * inverseTheirs / total));
    // No bounce: the speed that drives them together goes.
    const Vector3 theirVelocity = theirs != nullptr ? theirs->Velocity() : Vector3::Zero();
    // The normal points toward mine, so a negative value means approaching. Bodies at rest or
    // already parting keep their velocities.
    const float closing = Vector3::Dot(mine.Velocity() - theirVelocity, touch.Normal);
    if (closing >= 0.0f)
        return;
    // Masses 1 and 3, mine moving at -2 along the normal and the other at rest: the impulse is
    // 1.5, and both end at -0.5, so the closing speed is 0.
    const float impulse = -closing / total;
    (void)mine.SetVelocity(mine.Velocity() + touch.Normal * (impulse * inverseMine));
    if (theirs != nullptr)
        (void)theirs->SetVelocity(theirs->Velocity() - touch.Normal * (impulse * inverseTheirs));
}

void PhysicsWorld::TellBegun()
{
    if (m_began.empty())
        return;
    // Moved out first: a listener may run a step of its own or make new contacts.
    std::vector<Began> began;
    began.swap(m_began);
    for (const Began& contact : began)
    {
        GameObject* told = contact.Told.Get();
        // Either collider gone with its object since the step (an earlier listener destroyed it): nothing to tell.
        if (told == nullptr || told->IsDestroyed() || Gone(contact.OwnObject) || Gone(contact.OtherObject))
            continue;
        for (ICollisionListener* listener : told->GetComponents<ICollisionListener>())
        {
            // Caught per listener, so one that throws is reported and the rest are still told.
            try
            {
                listener->OnCollisionEnter(contact.Hit);
            }
            catch (const std::exception& e)
            {
                EngineLog::ReportUnhandledException(e.what(), "collision");
            }
            catch (...)
            {
                EngineLog::ReportUnhandledException("unknown exception", "collision");
            }
            // Hit refers to both colliders, so the remaining listeners are not called once either
            // object is gone.
            if (Gone(contact.OwnObject) || Gone(contact.OtherObject))
                break;
        }
    }
    began.clear();
    // Swapped back only when m_began is empty; otherwise contacts still waiting there would be
    // lost.
    if (m_began.empty())
        m_began.swap(began); // keeps the grown list for the next step
}

} // namespace Ruvadi::Engine
