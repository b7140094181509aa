#pragma once
// The description names of the transform and spline actions, with the authored fields a description may give them,
// registered in the cutscene kinds. A target is an object {"actor": NAME, "offset": [x, y, z], "offsetSpace": 0 to
// 2} (every part optional; the actor is one of the description's); a rotation is its Euler angles in degrees
// [x, y, z]; enumerations are their numbers. A field of the wrong type, out of range or unknown is an error value.
// Main thread only.
//
//     if (auto added = AddMotionActionKinds(kinds); !added) ...
//
// Fields (all optional):
//   SetPositionAction   "pos", "useRotation", "rot"
//   SetRotationAction   "rot", "target", "axesRotationLock" (0 to 7)
//   SetScaleAction      "scale", "duration"
//   SetVisibilityAction "visible"
//   MoveByAction        "worldSpace", "speedX", "speedY", "speedZ" (units per second), "duration"
//   RotateByAction      "speedX", "speedY", "speedZ" (degrees per step), "duration", "axesRotationLock"
//   MoveToAction        "target", "moveMode" (0 Lerp, 1 ConstantSpeed), "lerpFactor", "speed", "deltaDone",
//                       "rotateMode" (0 None, 1 SlerpMovingDirection, 2 SlerpMoveDestination), "slerpFactor",
//                       "duration"
//   IntroCinematicPortalAction  MoveToAction's fields (the portal glide, which parents the actor to its target)
//   RotateToAction      "target", "rotateMode" (0 Slerp, 1 ConstantSpeed), "slerpFactor", "speed", "deltaDone",
//                       "duration", "axesRotationLock"
//   TestLerpToAction    "target", "lerpFactor", "maxSpeed", "deltaDone"
//   ReparentAttachableAction "target", "propIDToMove", "attachPointToAttachTo" (an attach point's number)
//   SimpleSplineAction  "keyframes" [{"pos": [x, y, z], "rot": [x, y, z]}, ...], "useStartEndPos", "startPos",
//                       "endPos", "syncFirstKeyframe", "mode" (0 Speed, 1 Duration, 2 EaseInOut), "speed",
//                       "duration", "startSpeed", "accelDecel", "maxSpeed", "endSpeed", "rotationMode" (0 None,
//                       1 Linear, 2 Cosine, 3 EaseInOut, 4 LookAtTarget), "rotAccelDecel", "rotMaxSpeed",
//                       "lookAtTarget", "lookAtMode" (0 Snap, 1 StaticLerpFactor, 2 LinearFactor), "lookRotFactor"

#include "cinematics/CutsceneKinds.h"
#include "core/Result.h"

namespace Ruvadi::Cinematics
{

// Registers the twelve kinds above; the first refusal (a name registered already) is answered and the rest are not
// added.
Core::Result<void> AddMotionActionKinds(ICutsceneKinds& kinds);

} // namespace Ruvadi::Cinematics
