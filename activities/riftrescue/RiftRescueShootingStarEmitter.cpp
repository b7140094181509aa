/*
 * Launches pooled stars on the physics clock and retires them on the frame clock. Configure must
 * have made the pool before FixedStep can launch anything; each launch adds an entry to the flight
 * list, which Update ages and empties through Land. The stars belong to the pool, so the list only
 * refers to them and copes with one that has vanished. OnGone removes the pool again.
 */
#include "activities/riftrescue/RiftRescueShootingStarEmitter.h"

#include "activities/riftrescue/IRiftRescueObjectDestroyer.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

Boot::Services::IPoolingManager* Pools()
{
    return Core::Singleton<Boot::Services::IPoolingManager>::Get(); // none: no stars, nothing to pool
}

} // namespace

void RiftRescueShootingStarEmitter::Configure(Settings settings)
{
    // Only a successful setup locks the settings. If the template or the pooling manager was
    // absent, m_pooled is still false and a later Configure can try again.
    if (m_pooled)
        return; // the pool stands for the template it was made for
    m_settings = std::move(settings);
    Boot::Services::PoolObject* star = m_settings.ShootingStarObject.Get();
    if (star == nullptr || Pools() == nullptr)
        return;
    Pools()->CreatePoolType(*star, kPoolCount);
    m_pooled = true;
}

// Deletes the pool only if this emitter made it, and clears the flag so that Launch does nothing
// and Configure may set up anew.
void RiftRescueShootingStarEmitter::OnGone()
{
    Boot::Services::PoolObject* star = m_settings.ShootingStarObject.Get();
    if (m_pooled && star != nullptr && Pools() != nullptr)
        Pools()->DeletePoolType(*star);
    m_pooled = false;
}

void RiftRescueShootingStarEmitter::FixedStep(float stepSeconds)
{
    // The launching step adds no time, so the period is the frequency plus one step.
    if (_secondsPassed >= m_settings.Frequency)
    {
        // With a Frequency of 4 and steps of 0.5, eight steps bring the sum to 4.0 and the ninth
        // launches, so launches are 4.5 seconds apart. The timer restarts even when Launch finds
        // no star to send.
        const Engine::Vector3 from = Owner().GetTransform().Position();
        const Engine::GameObject* marker = m_settings.DirectionFromEmitter.Get();
        Launch(from, marker != nullptr ? marker->GetTransform().Position() - from : Engine::Vector3::Zero());
        _secondsPassed = 0.0f;
    }
    else
        _secondsPassed += stepSeconds;
}

// Takes a star from the pool, wakes and places it, then pushes it. Launches and flights count only
// stars the pool really gave out.
void RiftRescueShootingStarEmitter::Launch(Engine::Vector3 from, Engine::Vector3 direction)
{
    Boot::Services::PoolObject* templateStar = m_settings.ShootingStarObject.Get();
    if (!m_pooled || templateStar == nullptr)
        return;
    Boot::Services::PoolObject* pooled = Pools()->GetPooledObject(templateStar->PoolTypeId(), -1.0f);
    if (pooled == nullptr)
        return;
    Engine::GameObject& star = pooled->Owner();
    star.SetActive(true);
    pooled->Init();
    star.GetTransform().SetPositionAndRotation(from, Engine::Quaternion::LookRotation(direction));
    if (auto* body = star.GetComponent<Engine::Rigidbody>())
    {
        // Dividing by the length makes the push independent of the marker's distance: direction
        // (0, 3, 4) at Speed 9 gives (0, 5.4, 7.2). A zero direction, as without a marker, gets no
        // push and the star is left to gravity.
        const float length = direction.Magnitude();
        if (length > 0.0f)
            body->AddImpulse(direction / length * m_settings.Speed);
        body->UseGravity = true;
    }
    ++m_launches;
    m_flights.push_back({.Star = &star, .Elapsed = 0.0f});
}

void RiftRescueShootingStarEmitter::Update()
{
    const float frame = GetRuntime().DeltaTime();
    // Landing a star may return it to its pool; collect first, then land, so the list is not changed while read.
    for (Flight& flight : m_flights)
        flight.Elapsed += frame;
    // Flights still under MaxTimeAlive move to the front in launch order; those that reached it
    // gather from due onward.
    const auto due =
        std::stable_partition(m_flights.begin(), m_flights.end(),
                              [this](const Flight& flight) { return flight.Elapsed < m_settings.MaxTimeAlive; });
    std::vector<Flight> landing(std::make_move_iterator(due), std::make_move_iterator(m_flights.end()));
    m_flights.erase(due, m_flights.end());
    // A star that no longer exists is skipped; its entry has already left the list.
    for (const Flight& flight : landing)
        if (Engine::GameObject* star = flight.Star.Get())
            Land(*star);
}

void RiftRescueShootingStarEmitter::Land(Engine::GameObject& star) const
{
    // The body is stilled before the destroyers return the star to its pool, so that no old motion
    // is carried into its next launch, which turns gravity on again.
    if (auto* body = star.GetComponent<Engine::Rigidbody>())
    {
        body->UseGravity = false;
        body->Stop();
    }
    for (auto* destroyer : star.GetComponentsInChildren<IRiftRescueObjectDestroyer>(Engine::IncludeInactive::No))
        destroyer->DoDestroy();
}

} // namespace Ruvadi::Activities::RiftRescue
