#pragma once
// The description names of the camera actors and the camera actions, with the authored fields a description may
// give them, registered in the cutscene kinds (AddSceneActorKinds registers them with the scene actors). A camera
// actor's object gets an engine camera (switched off: the template of the live one) whose settings the camera
// fields give. An actor a field names may come anywhere in the description. Main thread only.
//
// Fields (all optional):
//   CameraActor          "enabledAtStart", "includeDefaultLayers", "includeUserLayers", "renderAR",
//                        "followARCamera", "addComicFilter", "fadeOverlay" (template name), "isCompositeCamera",
//                        "prevCamera" (actor name), "isUICamera", "overrideCBParams", "isAbilityVFX", "enableLUT",
//                        "enableDoF", "enableBloom" (the post-processing switches that overrideCBParams gives), and
//                        the camera's "clearFlags" (1 skybox, 2 solid colour, 3 depth, 4 nothing),
//                        "backgroundColor" [r, g, b, a] (0 to 1), "fieldOfView" (above 0, below 180), "depth",
//                        "viewport" [x, y, width, height], "cullingMask", "orthographic", "orthographicSize",
//                        "nearClipPlane", "farClipPlane"
//   ARMaskCameraActor    the camera fields, "enabledAtStart", "includeDefaultLayers", "followARCamera",
//                        "sceneCamera", "maskRenderCamera", "maskTextureCamera" (actor names)
//   BlendMaskCameraActor the camera fields, "enabledAtStart", "includeDefaultLayers", "textureACamera",
//                        "textureBCamera", "blendMaskCamera" (actor names)
//   ARCameraActor        the camera fields, "enabledAtStart"
//   MapCameraActor       the camera fields, "enabledAtStart", "includeDefaultLayers"
//   MapBlendMaskCameraActor the camera fields, "enabledAtStart", "includeDefaultLayers", "sceneCamera",
//                        "maskRenderCamera", "maskTextureCamera" (actor names)
//   CameraClearSettingAction "clearFlags" (1 to 4); FreezeCameraAction "shouldFreezeCamera"; SetCameraDepthAction
//                        "cameraDepth"; SetActiveCameraAction "mode" (0 switch to, 1 activate, 2 deactivate)
//   FieldOfViewAction    "fieldOfView", "duration"; SetViewportAction "viewport", "duration", "panMode", "panStart"
//                        ([x, y, width, height]); FadeCameraAction "startingOpacity", "endingOpacity", "color",
//                        "duration"
//   SceneLUTAction       "envBlendLUT" (texture name), "disableBlend", "envBlendDuration", "blendInDuration",
//                        "blendOutDuration" (frames, 0 or more)
//   TextureMaskAction    "presetStyle" (0 to 5), "duration" (0 or more), "panModeLeft", and the mask values, each
//                        of which sets its key when given: "borderSize", "borderColor", "pixelSnap", "curtain",
//                        "startVerticalTop", "startVerticalBottom", "topAngle", "bottomAngle", "uvx", "uvy",
//                        "maskMode" (0 to 4); "keyBorder" false drops the default border

#include "cinematics/CutsceneKinds.h"
#include "core/Result.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics::Actors
{

using TemplateLookup = std::function<std::shared_ptr<const Engine::ObjectTemplate>(std::string_view name)>;

// Registers the camera actors and the camera actions; the first refusal (a name registered already) is answered
// and the rest are not added.
Core::Result<void> AddCameraKinds(ICutsceneKinds& kinds, TemplateLookup findTemplate);

} // namespace Ruvadi::Cinematics::Actors
