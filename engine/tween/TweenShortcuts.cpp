/*
 * Builds ready-made tweens for transforms, materials and UI values by wrapping a property in a
 * getter and a setter and passing both to the library's To or Shake. The transform functions end
 * in OnTransform, which ties the tween to the transform and to its owner's life token; the UI
 * functions other than GraphicFade go through Through, which takes target and life from the
 * accessor. Checking that end values are finite is left to the library, which answers a bad one
 * with an inactive handle.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// Returns a reference, so the same helper reads a component and assigns to it. An axis other than
// X or Y gives z.
float& AxisOf(Vector3& v, Axis axis)
{
    return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z);
}

void SetWorldPosition(Transform& transform, Vector3 position)
{
    // Passes the current world rotation back in, so that the position alone changes.
    transform.SetPositionAndRotation(position, transform.Rotation());
}

// The transform's address becomes the target, so KillTarget(&transform) finds the tween. The life
// token lets the library notice that the owner is gone and kill the tween before its lambdas use
// the pointer.
TweenHandle OnTransform(TweenHandle tween, Transform& transform)
{
    return tween.SetTarget(&transform, transform.Owner().LifeToken());
}

// The accessor is taken by value and its functions are moved into the tween, so the caller's copy
// need not outlive this call. Target and life are set aside for SetTarget.
template <typename T> TweenHandle Through(TweenLibrary& library, Accessor<T> accessor, T end, double duration)
{
    const void* target = accessor.Target;
    auto life = std::move(accessor.Life);
    return library.To<T>(std::move(accessor.Get), std::move(accessor.Set), end, duration).SetTarget(target, life);
}

// Each axis goes the shorter way round: the end is moved by whole turns to within half a turn of the start.
Vector3 ShortestEnd(const Vector3& start, const Vector3& end)
{
    const auto near = [](float from, float to)
    {
        // From 350 to 10 the difference is -340, which becomes +20, so the end is 370 and not 10;
        // from 10 to 350 it becomes -20 and the end is -10. A difference of 720 leaves 0, so
        // nothing turns. Exactly half a turn keeps its sign.
        float delta = std::fmod(to - from, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        else if (delta < -180.0f)
            delta += 360.0f;
        return from + delta;
    };
    return {near(start.x, end.x), near(start.y, end.y), near(start.z, end.z)};
}

// Tweens the Euler angles axis by axis, in world or local space. The shortest way needs the start
// angles, so it is handed over as a rule that takes start and end; with FullTurn the rule is null
// and the end angles stand as given.
TweenHandle RotateThrough(TweenLibrary& library, Transform& transform, Vector3 end, double duration, RotateMode mode,
                          bool local)
{
    Transform* t = &transform;
    auto getter = [t, local]
    {
        return (local ? t->LocalRotation : t->Rotation()).EulerAngles();
    };
    auto setter = [t, local](Vector3 euler)
    {
        if (local)
            t->LocalRotation = Quaternion::Euler(euler);
        else
            t->SetRotation(Quaternion::Euler(euler));
    };
    return OnTransform(
        library.To<Vector3>(getter, setter, end, duration, mode == RotateMode::Shortest ? &ShortestEnd : nullptr),
        transform);
}

} // namespace

TweenHandle Move(TweenLibrary& library, Transform& transform, Vector3 end, double duration)
{
    Transform* t = &transform;
    return OnTransform(
        library.To<Vector3>([t] { return t->Position(); }, [t](Vector3 p) { SetWorldPosition(*t, p); }, end, duration),
        transform);
}

TweenHandle MoveAxis(TweenLibrary& library, Transform& transform, Axis axis, float end, double duration)
{
    Transform* t = &transform;
    return OnTransform(library.To<float>(
                           [t, axis]
                           {
                               Vector3 p = t->Position();
                               return AxisOf(p, axis);
                           },
                           [t, axis](float value)
                           {
                               // The position is read again for each value and one component
                               // replaced, so an X and a Y tween can run together and other code
                               // may move the remaining axes.
                               Vector3 p = t->Position();
                               AxisOf(p, axis) = value;
                               SetWorldPosition(*t, p);
                           },
                           end, duration),
                       transform);
}

TweenHandle LocalMove(TweenLibrary& library, Transform& transform, Vector3 end, double duration)
{
    Transform* t = &transform;
    return OnTransform(
        library.To<Vector3>([t] { return t->LocalPosition; }, [t](Vector3 p) { t->LocalPosition = p; }, end, duration),
        transform);
}

TweenHandle LocalMoveAxis(TweenLibrary& library, Transform& transform, Axis axis, float end, double duration)
{
    Transform* t = &transform;
    // Works on the component inside LocalPosition itself, leaving the other two as they are.
    return OnTransform(library.To<float>([t, axis] { return AxisOf(t->LocalPosition, axis); },
                                         [t, axis](float value) { AxisOf(t->LocalPosition, axis) = value; }, end,
                                         duration),
                       transform);
}

TweenHandle Rotate(TweenLibrary& library, Transform& transform, Vector3 end, double duration, RotateMode mode)
{
    return RotateThrough(library, transform, end, duration, mode, false);
}

TweenHandle LocalRotate(TweenLibrary& library, Transform& transform, Vector3 end, double duration, RotateMode mode)
{
    return RotateThrough(library, transform, end, duration, mode, true);
}

TweenHandle LookAt(TweenLibrary& library, Transform& transform, Vector3 point, double duration,
                   AxisConstraint constraint)
{
    // The direction is taken once, at this call: the tween does not follow the point or allow for
    // the transform moving later.
    Vector3 direction = point - transform.Position();
    // Dropping the height keeps the look direction level: from the origin to (3, 4, 0) it becomes
    // (3, 0, 0).
    if (constraint == AxisConstraint::Y)
        direction.y = 0.0f;
    Transform* t = &transform;
    // A point where the transform stands (or straight above it, about the vertical axis) keeps the rotation.
    const Quaternion end =
        direction.Normalized() == Vector3() ? transform.Rotation() : Quaternion::LookRotation(direction);
    // Tweens the quaternion itself and not Euler angles, so no angle has to be wrapped. When the
    // rotation is kept, the tween is still made and runs its full duration, so handlers set on it
    // have a tween to belong to.
    return OnTransform(
        library.To<Quaternion>([t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration),
        transform);
}

TweenHandle Scale(TweenLibrary& library, Transform& transform, Vector3 end, double duration)
{
    Transform* t = &transform;
    return OnTransform(
        library.To<Vector3>([t] { return t->LocalScale; }, [t](Vector3 s) { t->LocalScale = s; }, end, duration),
        transform);
}

// Shakes the local position, so the parent can go on moving while the offsets play.
TweenHandle ShakePosition(TweenLibrary& library, Transform& transform, double duration, const ShakeOptions& options)
{
    Transform* t = &transform;
    return OnTransform(
        library.Shake([t] { return t->LocalPosition; }, [t](Vector3 p) { t->LocalPosition = p; }, duration, options),
        transform);
}

// The strength is in degrees here, since the shaken vector holds the local Euler angles.
TweenHandle ShakeRotation(TweenLibrary& library, Transform& transform, double duration, const ShakeOptions& options)
{
    Transform* t = &transform;
    return OnTransform(library.Shake([t] { return t->LocalRotation.EulerAngles(); },
                                     [t](Vector3 euler) { t->LocalRotation = Quaternion::Euler(euler); }, duration,
                                     options),
                       transform);
}

// The strength is added to the scale and does not multiply it: 0.1 on a scale of 1 stays between
// 0.9 and 1.1, while on a scale of 10 it hardly shows.
TweenHandle ShakeScale(TweenLibrary& library, Transform& transform, double duration, const ShakeOptions& options)
{
    Transform* t = &transform;
    return OnTransform(
        library.Shake([t] { return t->LocalScale; }, [t](Vector3 s) { t->LocalScale = s; }, duration, options),
        transform);
}

TweenHandle MaterialColor(TweenLibrary& library, Material& material, Color end, double duration,
                          std::string_view property)
{
    Material* m = &material;
    // The property name is copied into both lambdas, because the string_view may point to text
    // that is gone by the time the tween runs. The material is held by a plain pointer and no life
    // token is passed, so it has to stay alive as long as the tween does.
    return library
        .To<Color>([m, name = std::string(property)] { return m->GetColor(name); },
                   [m, name = std::string(property)](Color c) { m->SetColor(name, c); }, end, duration)
        .SetTarget(&material);
}

TweenHandle MaterialFade(TweenLibrary& library, Material& material, float alpha, double duration,
                         std::string_view property)
{
    Material* m = &material;
    return library
        .To<float>([m, name = std::string(property)] { return m->GetColor(name).a; },
                   [m, name = std::string(property)](float a)
                   {
                       // Reads the colour back before each write, so red, green and blue keep
                       // whatever value they have at that moment and alpha alone is tweened.
                       Color c = m->GetColor(name);
                       c.a = a;
                       m->SetColor(name, c);
                   },
                   alpha, duration)
        .SetTarget(&material);
}

TweenHandle MaterialFloat(TweenLibrary& library, Material& material, std::string_view property, float end,
                          double duration)
{
    Material* m = &material;
    return library
        .To<float>([m, name = std::string(property)] { return m->GetFloat(name); },
                   [m, name = std::string(property)](float v) { m->SetFloat(name, v); }, end, duration)
        .SetTarget(&material);
}

TweenHandle AnchorPos(TweenLibrary& library, Accessor<Vector2> anchoredPosition, Vector2 end, double duration)
{
    return Through(library, std::move(anchoredPosition), end, duration);
}

TweenHandle SizeDelta(TweenLibrary& library, Accessor<Vector2> sizeDelta, Vector2 end, double duration)
{
    return Through(library, std::move(sizeDelta), end, duration);
}

// Writes the whole colour, alpha included. Together with a GraphicFade on the same graphic, the
// one stepped later decides the alpha.
TweenHandle GraphicColor(TweenLibrary& library, Accessor<Color> color, Color end, double duration)
{
    return Through(library, std::move(color), end, duration);
}

TweenHandle GraphicFade(TweenLibrary& library, Accessor<Color> color, float alpha, double duration)
{
    // The tween is of a float while the accessor deals in colours, so Through does not fit. The
    // setter needs both Get and Set and the getter needs Get too, so the two lambdas share one
    // accessor, which lives until the last of them is dropped.
    auto shared = std::make_shared<Accessor<Color>>(std::move(color));
    return library
        .To<float>([shared] { return shared->Get().a; },
                   [shared](float a)
                   {
                       Color c = shared->Get();
                       c.a = a;
                       shared->Set(c);
                   },
                   alpha, duration)
        .SetTarget(shared->Target, shared->Life);
}

TweenHandle CanvasGroupFade(TweenLibrary& library, Accessor<float> alpha, float end, double duration)
{
    return Through(library, std::move(alpha), end, duration);
}

TweenHandle FillAmount(TweenLibrary& library, Accessor<float> fill, float end, double duration)
{
    // A finite end is held to the range 0 to 1, so 1.5 fills to 1. A non-finite one is passed on
    // unchanged: clamping infinity would turn it into 1 and hide the error that To reports.
    return Through(library, std::move(fill), std::isfinite(end) ? std::clamp(end, 0.0f, 1.0f) : end, duration);
}

// Unlike FillAmount, the end is not clamped here, so a value outside 0 to 1 reaches the accessor's
// setter.
TweenHandle NormalizedPosition(TweenLibrary& library, Accessor<Vector2> position, Vector2 end, double duration)
{
    return Through(library, std::move(position), end, duration);
}

TweenHandle HorizontalNormalizedPosition(TweenLibrary& library, Accessor<float> position, float end, double duration)
{
    return Through(library, std::move(position), end, duration);
}

TweenHandle VerticalNormalizedPosition(TweenLibrary& library, Accessor<float> position, float end, double duration)
{
    return Through(library, std::move(position), end, duration);
}

TweenHandle SliderValue(TweenLibrary& library, Accessor<float> value, float end, double duration, bool snapping)
{
    // Snapping is set on the new tween before its first step, so the slider shows whole values
    // from the start of the motion.
    return Through(library, std::move(value), end, duration).SetSnapping(snapping);
}

} // namespace Ruvadi::Engine
