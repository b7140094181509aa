/*
 * Turns screen points into points on a UI rect by intersecting a ray with the rect's plane and
 * then undoing the object's position, rotation and scale. The containment test builds on the local
 * conversion, which builds on the world conversion, so a failed intersection travels up as an
 * empty result and ends as false. No state is kept between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Ruvadi::Engine
{

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screen, const Camera* camera)
{
    const Transform& pose = rect.Owner().GetTransform();
    const Ray ray = camera != nullptr ? camera->ScreenPointToRay(screen)
                                      : Ray{Vector3(screen.x, screen.y, 0.0f), Vector3::Forward()};
    const Vector3 normal = pose.Rotation() * Vector3::Forward();
    const float facing = Vector3::Dot(ray.Direction, normal);
    if (std::fabs(facing) < 1e-6f)
        return std::nullopt;
    // Solves dot(Origin + distance * Direction - Position, normal) = 0 for distance. An origin 10
    // units short of the plane along the normal, with a facing of 0.5, gives 20. The edge-on test
    // above keeps the divisor away from zero.
    const float distance = Vector3::Dot(pose.Position() - ray.Origin, normal) / facing;
    // Over the screen the plane may lie on either side of z = 0; through a camera it must be in front.
    if (camera != nullptr && distance < 0.0f)
        return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screen, const Camera* camera)
{
    const auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
    if (!world)
        return std::nullopt;
    const Vector3 local = WorldToLocal(rect, *world);
    return Vector2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera)
{
    const auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    if (!local)
        return false;
    const Rect area = rect.GetRect();
    // All four edges count as inside, so a point on an edge shared by two rects is contained in
    // both.
    return local->x >= area.x && local->x <= area.x + area.width && local->y >= area.y &&
           local->y <= area.y + area.height;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world)
{
    if (camera == nullptr)
        return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Vector3 RectTransformUtility::WorldToLocal(const RectTransform& rect, Vector3 world)
{
    const Transform& pose = rect.Owner().GetTransform();
    // Position, rotation and scale are undone in that order, the reverse of how they are applied
    // to a local point.
    const Vector3 offset = pose.Rotation().Inverse() * (world - pose.Position());
    const Vector3 scale = pose.LossyScale();
    // An offset of 30 under a scale of 2 becomes 15; an axis scaled to zero yields 0 instead of an
    // infinity or NaN.
    return {scale.x != 0.0f ? offset.x / scale.x : 0.0f, scale.y != 0.0f ? offset.y / scale.y : 0.0f,
            scale.z != 0.0f ? offset.z / scale.z : 0.0f};
}

} // namespace Ruvadi::Engine
