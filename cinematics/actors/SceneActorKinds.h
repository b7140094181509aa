#pragma once
// The description names of the scene actors and the animation actions, with the authored fields a description
// may give them, registered in the cutscene kinds. Content the fields name (clips, model and effect templates,
// sprites) is found through the lookups given; a name they do not know is an error value, as is a field of the
// wrong type or out of range. Main thread only.
//
//     SceneKindAssets assets{.Clip = findClip, .Template = findTemplate, .Sprite = findSprite};
//     if (auto added = AddSceneActorKinds(kinds, assets); !added) ...
//
// Fields (all optional):
//   MeshActor         "model" (template name)
//   CardActor         "sprite" (sprite name)
//   LightActor        "includeDefaultLayers", "includeUserLayers"
//   ParticleActor     "vfx" (template name), "enableAtStart", "setLayerToTransparentFX"
//   DialogCanvasActor "canvas" (template name), "verticalAlignment" (0 to 2), "overlay"
//   VirtualActor      none
//   PlayAnimationAction "clip", "rigType" (0 to 6), "useRigType", "wrapMode" (0, 1, 2, 4 or 8), "fadeInFrames",
//                     "fadeOutFrames", "duration", "frameOffset", "applyRootMotion", "setTransform",
//                     "startPosition" [x, y, z], "startRotation" [x, y, z, w], "useTargetActionDuration"
//   PlaybackSpeedAction "playbackSpeed", "duration"
//   the camera actors and actions: cinematics/actors/CameraKinds.h

#include "cinematics/AnimationHelper.h"
#include "cinematics/CutsceneKinds.h"
#include "core/Result.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Sprite;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Actors
{

struct SceneKindAssets
{
    // Each answers null for a name it does not know; an unset lookup knows no name.
    std::function<AnimationClipRef(std::string_view name)> Clip;
    std::function<std::shared_ptr<const Engine::ObjectTemplate>(std::string_view name)> Template;
    std::function<std::shared_ptr<Engine::Sprite>(std::string_view name)> Sprite;
};

// Registers MeshActor, CardActor, DialogCanvasActor, LightActor, ParticleActor, VirtualActor, PlayAnimationAction,
// PlaybackSpeedAction, the transform and spline actions (AddMotionActionKinds) and the camera kinds (AddCameraKinds);
// the first refusal (a name registered already) is answered and the rest are not added.
Core::Result<void> AddSceneActorKinds(ICutsceneKinds& kinds, SceneKindAssets assets);

} // namespace Ruvadi::Cinematics::Actors
