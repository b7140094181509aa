/*
 * Finds target transforms by tag and does the rotation arithmetic for facing them. The tag lookups
 * go through the runtime tag manager singleton, while the rotation functions depend only on their
 * arguments. LookAlong uses the finite checks on both its input and its result, so callers get a
 * usable rotation or nothing.
 */
#include "map/cameras/CameraTargets.h"

#include "boot/services/IRuntimeTagManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Map::Cameras
{
namespace
{

// Below this length a look direction gives no stable rotation.
constexpr float kMinLookLength = 1e-5f;

} // namespace

Engine::Transform* FindTagged(std::string_view tag)
{
    // Returns before the tag manager is requested.
    if (tag.empty())
        return nullptr;
    return Core::Singleton<Boot::Services::IRuntimeTagManager>::Require().GetTransformWithUniqueTag(tag);
}

std::vector<Engine::Transform*> FindAllTagged(std::span<const std::string> tags)
{
    const auto& manager = Core::Singleton<Boot::Services::IRuntimeTagManager>::Require();
    std::vector<Engine::Transform*> found;
    // Through each tag's own index: a few lookups rather than a pass over every tagged object.
    for (const std::string& tag : tags)
        if (const Boot::Services::RuntimeTagHolders* holders = manager.GetTagHelpersWithTag(tag))
            for (Boot::Services::RuntimeTagHelper* helper : *holders)
            {
                if (helper == nullptr || helper->IsDestroyed())
                    continue;
                Engine::Transform* transform = &helper->Owner().GetTransform();
                // An object holding two of the requested tags turns up in both indexes but is
                // added once, at its first position.
                if (std::find(found.begin(), found.end(), transform) == found.end())
                    found.push_back(transform);
            }
    return found;
}

Engine::Quaternion Slerp(Engine::Quaternion from, Engine::Quaternion to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // A quaternion and its negation are the same rotation. A dot of -0.5 means the long way round,
    // so negating the target gives 0.5 and the shorter arc.
    if (dot < 0.0f)
    {
        to = Engine::Quaternion(-to.x, -to.y, -to.z, -to.w);
        dot = -dot;
    }
    float a = 1.0f - t;
    float b = t;
    // Near-equal rotations keep the linear weights, because the sine would approach zero as a
    // divisor. For rotations 90 degrees apart the dot is about 0.707 and the angle 45 degrees, so
    // t = 0.5 gives both weights about 0.541.
    if (dot < 0.9995f)
    {
        const float angle = std::acos(std::clamp(dot, -1.0f, 1.0f));
        const float sine = std::sin(angle);
        a = std::sin((1.0f - t) * angle) / sine;
        b = std::sin(t * angle) / sine;
    }
    return Engine::Quaternion(a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z,
                              a * from.w + b * to.w)
        .Normalized();
}

std::optional<Engine::Quaternion> LookAlong(Engine::Vector3 direction)
{
    // The finite check is needed besides the length check: a NaN length compares false with the
    // minimum and would pass.
    if (!IsFinite(direction) || direction.Magnitude() < kMinLookLength)
        return std::nullopt;
    const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(direction, Engine::Vector3::Up());
    if (!IsFinite(rotation))
        return std::nullopt;
    return rotation;
}

bool IsFinite(Engine::Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(Engine::Quaternion q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace Ruvadi::Map::Cameras
