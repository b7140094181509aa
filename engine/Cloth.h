#pragma once
// A cloth simulation on a skinned part of a character (a cape, a skirt). Headless there is no simulation: the
// component keeps whether it runs (enabled), how much the simulated shape is blended over the skinned one, from 0
// (skinned only) to 1 (simulated only), which the cloth levels of detail switch, and what a device's simulation
// would read: each vertex's skinning coefficients (how far it may leave its skinned place, and how far the collision
// spheres keep it out), the acceleration applied from outside (wind) and the capsules it collides with. Main thread
// only.

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <vector>

namespace Ruvadi::Engine
{

struct ClothSkinningCoefficient
{
    float MaxDistance = 0.0f;
    float CollisionSphereDistance = 0.0f;
};

class Cloth final : public Component
{
public:
    [[nodiscard]] float BlendWeight() const { return m_blendWeight; }
    // Clamped to [0, 1]; a weight that is not finite is refused with an error.
    bool SetBlendWeight(float weight);

    // One entry per vertex of the cloth's mesh.
    [[nodiscard]] const std::vector<ClothSkinningCoefficient>& Coefficients() const { return m_coefficients; }
    // A set with a distance that is not finite or a negative maximum distance is refused whole with an error.
    bool SetCoefficients(std::vector<ClothSkinningCoefficient> coefficients);

    [[nodiscard]] Vector3 ExternalAcceleration() const { return m_externalAcceleration; }
    // An acceleration that is not finite is refused with an error; the old one stays.
    bool SetExternalAcceleration(Vector3 acceleration);

    // The capsules the cloth collides with (held weakly: a destroyed one reads as gone).
    std::vector<WeakRef<CapsuleCollider>> CapsuleColliders;

private:
    float m_blendWeight = 1.0f;
    std::vector<ClothSkinningCoefficient> m_coefficients;
    Vector3 m_externalAcceleration;
};

} // namespace Ruvadi::Engine
