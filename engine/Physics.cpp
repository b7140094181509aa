/*
 * Answers ray and sphere queries by testing the runtime's colliders one at a time, and stores the
 * collision rules and the gravity. The ray first passes through Normalised, so a contact's
 * distance can be compared with the caller's limit in world units. The raycast without a mask and
 * RaycastNonAlloc walk the runtime's objects; the masked raycast and the sphere sweep walk
 * PhysicsWorld's collider list. Rules and gravity live in runtime extensions: setters go through
 * Extension, while readers use FindExtension and fall back to a default when it gives null.
 */
#include "engine/Physics.h"

#include "engine/Collider.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The ray with a unit direction, or none for a ray that meets nothing.
std::optional<Ray> Normalised(Ray ray, float maxDistance)
{
    // A NaN limit has to be refused here: the later test "Distance > maxDistance" is false for
    // NaN, so each finite contact would pass. An infinite limit is accepted.
    if (!IsFinite(ray.Origin) || !IsFinite(ray.Direction) || std::isnan(maxDistance))
        return std::nullopt;
    const float length = ray.Direction.Magnitude();
    if (!(length > 0.0f))
        return std::nullopt;
    // Makes distances along the ray world units. A direction of (0, 0, 5) becomes (0, 0, 1), so
    // the point at distance 3 lies 3 units from the origin and not 15.
    ray.Direction = ray.Direction / length;
    return ray;
}

// The collision rules of one runtime: collider pairs by registration order (never reused, so a destroyed collider's
// rule cannot pass to another), layer pairs as one bit mask per layer.
class CollisionRules
{
public:
    explicit CollisionRules(Runtime& /*runtime*/) {}
    // Each pair is held lower order first and at most once; IgnoreCollision looks for it before
    // adding.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> IgnoredPairs;
    // Bit b of entry a means that layers a and b ignore each other. The table is symmetric,
    // because IgnoreLayerCollision writes both entries.
    std::array<std::uint32_t, 32> IgnoredLayers{};
};

std::pair<std::uint64_t, std::uint64_t> PairOf(const Collider& a, const Collider& b)
{
    // Sorting makes the key the same from either side: orders 7 and 3 give (3, 7) both ways.
    // minmax yields a pair of references, and the declared return type copies the values out
    // before the statement ends.
    return std::minmax(a.RegistrationOrder(), b.RegistrationOrder());
}

void Refuse(const std::string& what)
{
    EngineLog::Write(LogType::Error, "physics: " + what);
}

bool OnMask(int layer, std::int32_t mask)
{
    // The range test comes first because shifting by 32 or more is undefined. Shifting the mask as
    // unsigned makes layer 31 an ordinary bit, so -1 admits all 32 layers. With the mask ~4, layer
    // 2 is refused and layer 3 passes.
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

} // namespace

int Physics::RaycastNonAlloc(const Runtime& runtime, Ray ray, std::span<RaycastHit> results, float maxDistance,
                             std::int32_t layerMask)
{
    if (results.empty())
        return 0;
    const auto unit = Normalised(ray, maxDistance);
    if (!unit)
        return 0;
    struct Found
    {
        std::uint64_t Order;
        RaycastHit Hit;
    };
    // All contacts are gathered before any is written: the walk goes by object, so a collider that
    // registered early may turn up late, and stopping at a full buffer could leave it out.
    std::vector<Found> found;
    for (const GameObject* object : runtime.AllObjects())
    {
        if (!object->ActiveInHierarchy() || object->IsDestroyed() || !OnMask(object->Layer(), layerMask))
            continue;
        // The object's own list, not a copy of its colliders: a query walks every object of the runtime.
        for (const auto& component : object->Components())
        {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider == nullptr || !collider->Enabled())
                continue;
            const auto contact = collider->RaycastContact(*unit);
            // A contact at exactly maxDistance still counts.
            if (!contact || !std::isfinite(contact->Distance) || contact->Distance > maxDistance)
                continue;
            found.push_back({collider->RegistrationOrder(), RaycastHit{unit->GetPoint(contact->Distance),
                                                                       contact->Distance, collider, contact->Normal}});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.Order < b.Order; });
    const std::size_t count = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < count; ++i)
        results[i] = found[i].Hit;
    return static_cast<int>(count);
}

// Considers objects on every layer and keeps the nearest contact in a single pass. The strict
// comparison below leaves a tie with the collider met first in the walk over the objects.
std::optional<RaycastHit> Physics::Raycast(const Runtime& runtime, Ray ray, float maxDistance)
{
    const auto unit = Normalised(ray, maxDistance);
    if (!unit)
        return std::nullopt;
    // From here on the contact distance and GetPoint both use the unit direction; mixing it with
    // the caller's direction would misplace the hit point.
    ray = *unit;
    std::optional<RaycastHit> nearest;
    for (const GameObject* object : runtime.AllObjects())
    {
        if (!object->ActiveInHierarchy() || object->IsDestroyed())
            continue;
        for (Collider* collider : object->GetComponents<Collider>())
        {
            if (!collider->Enabled())
                continue;
            const auto contact = collider->RaycastContact(ray);
            if (!contact || !std::isfinite(contact->Distance) || contact->Distance > maxDistance)
                continue;
            if (!nearest || contact->Distance < nearest->Distance)
                nearest = RaycastHit{ray.GetPoint(contact->Distance), contact->Distance, collider, contact->Normal};
        }
    }
    return nearest;
}

std::optional<RaycastHit> Physics::Raycast(const Runtime& runtime, Ray ray, float maxDistance, std::int32_t layerMask)
{
    // Without a registry no collider can be found, so the query ends with no hit and does not set
    // one up.
    const auto* world = runtime.FindExtension<PhysicsWorld>();
    const auto unit = Normalised(ray, maxDistance);
    if (world == nullptr || !unit)
        return std::nullopt;
    // The registry lists colliders in registration order, so keeping the first of equal distances breaks ties by it.
    std::optional<RaycastHit> nearest;
    for (Collider* collider : world->Colliders())
    {
        if (!collider->Enabled() || collider->IsDestroyed())
            continue;
        const GameObject& object = collider->Owner();
        if (!object.ActiveInHierarchy() || object.IsDestroyed() || !OnMask(object.Layer(), layerMask))
            continue;
        const auto contact = collider->RaycastContact(*unit);
        if (!contact || !std::isfinite(contact->Distance) || contact->Distance > maxDistance)
            continue;
        if (!nearest || contact->Distance < nearest->Distance)
            nearest = RaycastHit{unit->GetPoint(contact->Distance), contact->Distance, collider, contact->Normal};
    }
    return nearest;
}

bool Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore)
{
    // Order 0 marks a collider that is on no object. This is tested before GetRuntime is called on
    // either collider.
    if (a.RegistrationOrder() == 0 || b.RegistrationOrder() == 0 || a.IsDestroyed() || b.IsDestroyed())
    {
        Refuse("IgnoreCollision refused: a collider is on no object");
        return false;
    }
    if (&a.GetRuntime() != &b.GetRuntime())
    {
        Refuse("IgnoreCollision refused: the colliders belong to different runtimes");
        return false;
    }
    auto& pairs = a.GetRuntime().Extension<CollisionRules>().IgnoredPairs;
    const auto pair = PairOf(a, b);
    const auto found = std::find(pairs.begin(), pairs.end(), pair);
    // Ignoring a pair twice leaves one entry, so a single call with ignore false lifts the rule. A
    // call that changes nothing still returns true.
    if (ignore && found == pairs.end())
        pairs.push_back(pair);
    else if (!ignore && found != pairs.end())
        pairs.erase(found);
    return true;
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b)
{
    // The cases that IgnoreCollision refuses with an error are answered here with a plain false
    // and no log entry.
    if (a.RegistrationOrder() == 0 || b.RegistrationOrder() == 0 || a.IsDestroyed() || b.IsDestroyed() ||
        &a.GetRuntime() != &b.GetRuntime())
        return false;
    const auto* rules = a.GetRuntime().FindExtension<CollisionRules>();
    return rules != nullptr &&
           std::find(rules->IgnoredPairs.begin(), rules->IgnoredPairs.end(), PairOf(a, b)) != rules->IgnoredPairs.end();
}

bool Physics::IgnoreLayerCollision(Runtime& runtime, int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32)
    {
        Refuse("IgnoreLayerCollision refused: layers " + std::to_string(layer1) + " and " + std::to_string(layer2) +
               " are not both between 0 and 31");
        return false;
    }
    auto& layers = runtime.Extension<CollisionRules>().IgnoredLayers;
    const auto bit = [](int layer)
    {
        return std::uint32_t{1} << static_cast<unsigned>(layer);
    };
    if (ignore)
    {
        // Both directions are written so that the getter needs to read just one: layers 3 and 5
        // set bit 5 of entry 3 and bit 3 of entry 5. A layer paired with itself sets the same bit
        // twice, which does no harm.
        layers[layer1] |= bit(layer2);
        layers[layer2] |= bit(layer1);
    }
    else
    {
        layers[layer1] &= ~bit(layer2);
        layers[layer2] &= ~bit(layer1);
    }
    return true;
}

bool Physics::GetIgnoreLayerCollision(const Runtime& runtime, int layer1, int layer2)
{
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32)
        return false;
    const auto* rules = runtime.FindExtension<CollisionRules>();
    // The shift binds tighter than the &, so this moves layer2's bit to the bottom and then
    // isolates it.
    return rules != nullptr && (rules->IgnoredLayers[layer1] >> static_cast<unsigned>(layer2) & 1u) != 0;
}

} // namespace Ruvadi::Engine

namespace Ruvadi::Engine
{
namespace
{

// Whether a comes before b in a sweep's order: nearer first, then the collider that registered first.
bool SweepsBefore(float distanceA, std::uint64_t orderA, const SweepHit& b)
{
    // Exact comparison suffices for overlaps, which all report distance 0 and so fall through to
    // the registration order.
    if (distanceA != b.Distance)
        return distanceA < b.Distance;
    return orderA < b.HitCollider->RegistrationOrder();
}

} // namespace

Transform* SweepHit::BodyTransform() const
{
    if (Body != nullptr)
        return &Body->Owner().GetTransform();
    return HitCollider != nullptr ? &HitCollider->Owner().GetTransform() : nullptr;
}

int Physics::SphereCastNonAlloc(const Runtime& runtime, Ray ray, float radius, std::span<SweepHit> results,
                                float maxDistance, std::int32_t layerMask)
{
    const auto* world = runtime.FindExtension<PhysicsWorld>();
    // The negated comparisons also reject NaN, for which "radius < 0" would be false. An infinite
    // maxDistance passes, an infinite radius does not.
    if (results.empty() || world == nullptr || !(radius >= 0.0f) || !std::isfinite(radius) || !(maxDistance >= 0.0f))
        return 0;
    const auto unit = Normalised(ray, maxDistance);
    if (!unit)
        return 0;
    int count = 0;
    // Capped at 2^30 so that the buffer size, and with it count and the indices below, fits an
    // int.
    const int capacity = static_cast<int>(std::min<std::size_t>(results.size(), 1u << 30));
    for (Collider* collider : world->Colliders())
    {
        if (collider->IsDestroyed() || !collider->Enabled())
            continue;
        const GameObject& object = collider->Owner();
        if (!OnMask(object.Layer(), layerMask) || !object.ActiveInHierarchy())
            continue;
        // The sweep is given maxDistance itself, so the result needs no distance test here.
        const auto contact = collider->SphereSweep(*unit, radius, maxDistance);
        if (!contact)
            continue;
        const std::uint64_t order = collider->RegistrationOrder();
        // Insertion into the sorted buffer: the place among the ones written, or none past a full buffer's last.
        int place = count;
        while (place > 0 && SweepsBefore(contact->Distance, order, results[static_cast<std::size_t>(place - 1)]))
            --place;
        if (place >= capacity)
            continue;
        // Shifts the later touches back by one and lets the last drop out of a full buffer. With
        // room for 3 holding distances 1, 4 and 6, a touch at 2 gets place 1: 4 moves to the end,
        // 6 is lost and the buffer reads 1, 2, 4.
        const int last = std::min(count, capacity - 1);
        for (int i = last; i > place; --i)
            results[static_cast<std::size_t>(i)] = results[static_cast<std::size_t>(i - 1)];
        results[static_cast<std::size_t>(place)] = SweepHit{.Point = contact->Point,
                                                            .Normal = contact->Normal,
                                                            .Distance = contact->Distance,
                                                            .HitCollider = collider,
                                                            .Body = nullptr};
        count = std::min(count + 1, capacity);
    }
    // The body is looked up after the sweep, so the search up the parents runs once per kept touch
    // and not for touches that were pushed out of the buffer.
    for (int i = 0; i < count; ++i)
    {
        SweepHit& hit = results[static_cast<std::size_t>(i)];
        hit.Body = hit.HitCollider->Owner().GetComponentInParent<Rigidbody>(IncludeInactive::Yes);
    }
    return count;
}

Vector3 Physics::Gravity(const Runtime& runtime)
{
    const auto* world = runtime.FindExtension<PhysicsWorld>();
    // Reading the gravity does not create the registry; until there is one, the default is the
    // answer.
    return world != nullptr ? world->Gravity : PhysicsWorld::kDefaultGravity;
}

bool Physics::SetGravity(Runtime& runtime, Vector3 gravity)
{
    // On refusal the gravity set before stays in force.
    if (!IsFinite(gravity))
    {
        Refuse("a gravity that is not finite is refused");
        return false;
    }
    runtime.Extension<PhysicsWorld>().Gravity = gravity;
    return true;
}

} // namespace Ruvadi::Engine
