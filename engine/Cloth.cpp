/*
 * Checks and stores the cloth's simulation settings. Each setter tests its input first, and on a
 * bad value logs an error through Refuse, returns false and leaves the stored value as it was.
 */
#include "engine/Cloth.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

// A destroyed cloth is logged as "?", without asking for its owner.
void Refuse(const Cloth& cloth, const std::string& what)
{
    const std::string owner = cloth.IsDestroyed() ? std::string("?") : cloth.Owner().Name();
    EngineLog::Write(LogType::Error, "cloth on '" + owner + "': " + what);
}

} // namespace

bool Cloth::SetBlendWeight(float weight)
{
    // Tested before the clamp, because std::clamp would let NaN through.
    if (!std::isfinite(weight))
    {
        Refuse(*this, "BlendWeight refused, not a finite number");
        return false;
    }
    m_blendWeight = std::clamp(weight, 0.0f, 1.0f);
    return true;
}

bool Cloth::SetCoefficients(std::vector<ClothSkinningCoefficient> coefficients)
{
    for (std::size_t i = 0; i < coefficients.size(); ++i)
    {
        const ClothSkinningCoefficient& c = coefficients[i];
        // A negative CollisionSphereDistance is accepted; only MaxDistance has to be 0 or more.
        if (!std::isfinite(c.MaxDistance) || !std::isfinite(c.CollisionSphereDistance) || c.MaxDistance < 0.0f)
        {
            Refuse(*this, "coefficients refused, vertex " + std::to_string(i) +
                              " has a distance that is not finite or a negative maximum distance");
            return false;
        }
    }
    // Reached only when the whole set has passed; an empty set passes too and clears the
    // coefficients.
    m_coefficients = std::move(coefficients);
    return true;
}

bool Cloth::SetExternalAcceleration(Vector3 acceleration)
{
    if (!std::isfinite(acceleration.x) || !std::isfinite(acceleration.y) || !std::isfinite(acceleration.z))
    {
        Refuse(*this, "external acceleration refused, not finite");
        return false;
    }
    m_externalAcceleration = acceleration;
    return true;
}

} // namespace Ruvadi::Engine
