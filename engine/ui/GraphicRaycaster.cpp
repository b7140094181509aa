/*
 * Walks the object tree of a canvas depth first on an explicit stack, handing world pose and the
 * hit-blocking flag down to the children, and appends a result for a graphic that contains the
 * screen point. With an event camera the ray goes through that camera; without one it starts at
 * the screen point itself, so screen and world x and y are compared directly. A visited object
 * goes through a nested canvas check, a component scan, a plane test, its hits and then its
 * children, and these steps depend on that order. Results are not sorted here: sorting order and
 * depth travel in them for the caller.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"

#include <cmath>

namespace Ruvadi::Engine
{

void GraphicRaycaster::OnEnable()
{
    // The event system exists once something can be hit.
    (void)GetRuntime().Extension<EventSystem>();
}

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& hits) const
{
    auto* canvas = Owner().GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsActive() || !IsActive())
        return;
    const Camera* camera = canvas->EventCamera();
    const bool overlay = camera == nullptr;
    const Ray ray = camera != nullptr ? camera->ScreenPointToRay(screen)
                                      : Ray{Vector3(screen.x, screen.y, 0.0f), Vector3::Forward()};

    // One walk down the canvas carrying each object's world pose, the canvas groups' hit flag and the clips: a
    // subtree under a clip or mask the point misses is not visited.
    struct WorldPose
    {
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale;
    };
    struct Visit
    {
        GameObject* Object;
        WorldPose Pose;
        bool Blocks;
    };
    // The root's world values come from its transform; poses below it are composed from the
    // parent's pose and the child's local values when the child is pushed.
    const Transform& root = Owner().GetTransform();
    std::vector<Visit> pending{{&Owner(), {root.Position(), root.Rotation(), root.LossyScale()}, true}};
    int depth = 0;
    while (!pending.empty())
    {
        // Copied before the pop, because the pop destroys the element and the pushes below may
        // reallocate the vector.
        const Visit visit = pending.back();
        pending.pop_back();
        GameObject& object = *visit.Object;
        if (!object.ActiveSelf())
            continue;
        // The owner is exempt: it carries this active raycaster and its canvas, so the test would
        // end the walk at the root. A nested canvas without an active raycaster stays in this
        // walk.
        if (&object != &Owner())
            if (const auto* nested = UiKind::First<Canvas>(object, UiKind::kCanvas))
            {
                const auto* own = UiKind::First<GraphicRaycaster>(object, UiKind::kRaycaster);
                if (!nested->IsActive() || (own != nullptr && own->IsActive()))
                    continue;
            }

        bool blocks = visit.Blocks;
        bool ignoresParents = false;
        bool groupsBlock = true;
        bool clips = false;
        const RectTransform* rect = nullptr;
        bool anyGraphic = false;
        // The scan finishes before a graphic is tested, so a canvas group counts even when it
        // comes after the graphic in the component list.
        for (const auto& component : object.Components())
        {
            Component* c = component.get();
            const std::uint32_t kind = UiKind::Of(*c);
            if ((kind & UiKind::kCanvasGroup) != 0)
            {
                const auto* group = static_cast<const CanvasGroup*>(c);
                if (group->IsActive())
                {
                    groupsBlock = groupsBlock && group->BlocksRaycasts();
                    ignoresParents = ignoresParents || group->IgnoreParentGroups();
                }
            }
            else if ((kind & UiKind::kRect) != 0)
                rect = static_cast<const RectTransform*>(c);
            else if ((kind & UiKind::kClip) != 0 && c->IsActiveAndEnabled())
                clips = true;
            // Kept out of the else chain, so a component with both the clip bit and the graphic
            // bit counts as both.
            anyGraphic = anyGraphic || (kind & UiKind::kGraphic) != 0;
        }
        // Ignoring parents resets the inherited flag, not the object's own groups: under a
        // non-blocking parent, a group that ignores parents and blocks gives true, while one that
        // ignores parents and does not block still gives false.
        blocks = (ignoresParents ? true : blocks) && groupsBlock;

        // The point on the object's plane, in its local space.
        bool inside = false;
        Vector3 world;
        if (rect != nullptr && (anyGraphic || clips))
        {
            const Vector3 normal = visit.Pose.Rotation * Vector3::Forward();
            const float facing = Vector3::Dot(ray.Direction, normal);
            // A ray nearly parallel to the plane has no usable crossing, and the division below
            // would blow up.
            if (std::fabs(facing) >= 1e-6f)
            {
                // Distance along the ray to the plane: origin z 0, plane z 10, facing forward
                // gives 10. In overlay the origin's z of 0 is arbitrary, so a plane at z -5 still
                // counts; with a camera a negative distance lies behind the ray's origin and is
                // refused.
                const float distance = Vector3::Dot(visit.Pose.Position - ray.Origin, normal) / facing;
                if (overlay || distance >= 0.0f)
                {
                    world = ray.GetPoint(distance);
                    // Rotation is undone before scale, the reverse of how the pose was composed.
                    // An offset of 30 at scale 2 becomes local 15.
                    const Vector3 offset = visit.Pose.Rotation.Inverse() * (world - visit.Pose.Position);
                    const Vector3 s = visit.Pose.Scale;
                    const float x = s.x != 0.0f ? offset.x / s.x : 0.0f;
                    const float y = s.y != 0.0f ? offset.y / s.y : 0.0f;
                    const Rect r = rect->GetRect();
                    inside = x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
                }
            }
        }

        for (const auto& component : object.Components())
            if ((UiKind::Of(*component) & UiKind::kGraphic) != 0)
            {
                auto* graphic = static_cast<Graphic*>(component.get());
                // Counted before the tests, so a missed graphic still uses up a number: if the
                // first and third of three are hit, their depths are 1 and 3.
                ++depth;
                if (!inside || !blocks || !graphic->RaycastTarget() || !graphic->IsActive() ||
                    !graphic->IsRaycastLocationValid(screen, camera))
                    continue;
                RaycastResult hit;
                hit.Object = &object;
                hit.HitGraphic = graphic;
                hit.ScreenPosition = screen;
                hit.WorldPosition = world;
                hit.Overlay = overlay;
                const Canvas* own = graphic->GetCanvas();
                // The graphic may belong to a nested canvas walked here, whose order then applies.
                hit.SortingOrder = own != nullptr ? own->EffectiveSortingOrder() : canvas->EffectiveSortingOrder();
                hit.Depth = depth;
                hits.push_back(hit);
            }
        if (clips && !inside)
            continue; // nothing below a clip the point misses can be hit
        const auto& children = object.GetTransform().Children();
        // Pushed last to first, so the first child is popped first and its subtree is finished
        // before the next sibling. Depth relies on this to follow hierarchy order.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
        {
            const Transform& t = **child;
            const WorldPose& p = visit.Pose;
            const Vector3 scaled(t.LocalPosition.x * p.Scale.x, t.LocalPosition.y * p.Scale.y,
                                 t.LocalPosition.z * p.Scale.z);
            pending.push_back(
                {&t.Owner(),
                 {p.Position + p.Rotation * scaled, p.Rotation * t.LocalRotation,
                  Vector3(p.Scale.x * t.LocalScale.x, p.Scale.y * t.LocalScale.y, p.Scale.z * t.LocalScale.z)},
                 blocks});
        }
    }
}

} // namespace Ruvadi::Engine
