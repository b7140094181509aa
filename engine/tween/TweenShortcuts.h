#pragma once
// The shortcuts of the tween library: tweens of a transform (world and local position, each axis alone, rotation
// to Euler angles, a look-at, scale, shakes), of a material's colour and float properties, and of the UI values
// (a rect's anchored position and size, a graphic's colour and alpha, a canvas group's alpha, an image's fill, a
// scroll view's normalised positions, a slider's value) through accessors. Each sets its object as the target and,
// for transforms, the object's life token: a tween of an object that is gone is killed without touching it.
// Main thread only.

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Accessor.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

#include <string_view>

namespace Ruvadi::Engine
{
class Material;
class Transform;

class TweenLibrary;

// Which axis a single-axis move changes.
enum class Axis
{
    X,
    Y,
    Z,
};

// Position.
TweenHandle Move(TweenLibrary& library, Transform& transform, Vector3 end, double duration);
TweenHandle MoveAxis(TweenLibrary& library, Transform& transform, Axis axis, float end, double duration);
TweenHandle LocalMove(TweenLibrary& library, Transform& transform, Vector3 end, double duration);
TweenHandle LocalMoveAxis(TweenLibrary& library, Transform& transform, Axis axis, float end, double duration);

// Rotation to Euler angles (degrees), world or local.
TweenHandle Rotate(TweenLibrary& library, Transform& transform, Vector3 end, double duration,
                   RotateMode mode = RotateMode::Shortest);
TweenHandle LocalRotate(TweenLibrary& library, Transform& transform, Vector3 end, double duration,
                        RotateMode mode = RotateMode::Shortest);
// Turns the transform to face a world point seen from where it stands now, about every axis or the vertical one.
TweenHandle LookAt(TweenLibrary& library, Transform& transform, Vector3 point, double duration,
                   AxisConstraint constraint = AxisConstraint::None);

TweenHandle Scale(TweenLibrary& library, Transform& transform, Vector3 end, double duration);

// Shakes around the local value the tween starts from; the path ends where it began.
TweenHandle ShakePosition(TweenLibrary& library, Transform& transform, double duration, const ShakeOptions& options);
TweenHandle ShakeRotation(TweenLibrary& library, Transform& transform, double duration, const ShakeOptions& options);
TweenHandle ShakeScale(TweenLibrary& library, Transform& transform, double duration, const ShakeOptions& options);

// A material's colour (all four channels or the alpha alone) and float properties.
TweenHandle MaterialColor(TweenLibrary& library, Material& material, Color end, double duration,
                          std::string_view property = "_Color");
TweenHandle MaterialFade(TweenLibrary& library, Material& material, float alpha, double duration,
                         std::string_view property = "_Color");
TweenHandle MaterialFloat(TweenLibrary& library, Material& material, std::string_view property, float end,
                          double duration);

// UI values through accessors.
TweenHandle AnchorPos(TweenLibrary& library, Accessor<Vector2> anchoredPosition, Vector2 end, double duration);
TweenHandle SizeDelta(TweenLibrary& library, Accessor<Vector2> sizeDelta, Vector2 end, double duration);
TweenHandle GraphicColor(TweenLibrary& library, Accessor<Color> color, Color end, double duration);
// The alpha alone; red, green and blue keep whatever they are at each step.
TweenHandle GraphicFade(TweenLibrary& library, Accessor<Color> color, float alpha, double duration);
TweenHandle CanvasGroupFade(TweenLibrary& library, Accessor<float> alpha, float end, double duration);
// The end is clamped to [0, 1], the range of a fill.
TweenHandle FillAmount(TweenLibrary& library, Accessor<float> fill, float end, double duration);
TweenHandle NormalizedPosition(TweenLibrary& library, Accessor<Vector2> position, Vector2 end, double duration);
TweenHandle HorizontalNormalizedPosition(TweenLibrary& library, Accessor<float> position, float end, double duration);
TweenHandle VerticalNormalizedPosition(TweenLibrary& library, Accessor<float> position, float end, double duration);
TweenHandle SliderValue(TweenLibrary& library, Accessor<float> value, float end, double duration,
                        bool snapping = false);

} // namespace Ruvadi::Engine
