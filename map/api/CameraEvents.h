#pragma once
// The events that steer virtual cameras, each sent with Send on its global StaticCh. Every listening camera script
// acts only when its own runtime tags hold the event's Tag, so one send can reach scripts of several loaded camera
// instances (all output blends carry "OutputCamera"); scripts without tags ignore every event. Main thread only.
//
//     Core::StaticCh<EvtCameraFOVUpdate>::Send(EvtCameraFOVUpdate{.Tag = "ZoomFov", .TargetFOV = 40.0f, .Time = 0.5f});

#include "engine/ObjectRef.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class AnimationClip;
}

namespace Ruvadi::Map
{

enum class BlendType
{
    Linear = 0,
    EaseInEaseOut = 1,
};

// How a lerp blend reaches its new target: Time in seconds, -1 for a cut.
struct BlendOptionsDataWrapper
{
    float Time = -1.0f;
    BlendType Blend = BlendType::Linear;
};

// Retargets the lerp blends that carry Tag: they carry the view to the object with the unique tag Target.
struct EvtCameraTargetUpdate
{
    std::string Tag;
    std::string Target;
    BlendOptionsDataWrapper BlendOptions;
};

// A new priority for every script that carries Tag.
struct EvtCameraPriorityUpdate
{
    std::string Tag;
    int Priority = 0;
};

// Glides the field of view of the field-of-view blends that carry Tag to TargetFOV over Time seconds (0 or -1: at
// the next update).
struct EvtCameraFOVUpdate
{
    std::string Tag;
    float TargetFOV = 60.0f;
    float Time = -1.0f;
};

// Shakes the shake blends that carry Tag for Time seconds.
struct EvtCameraShakeUpdate
{
    std::string Tag;
    float ShakeSpeed = 1.0f;
    float Intensity = 1.0f;
    float Time = 0.0f;
};

// Puts the look-at behaviours that carry Tag at the object tagged Follow, looking at the object tagged Target.
struct EvtCameraLookAtUpdate
{
    std::string Tag;
    std::string Follow;
    std::string Target;
};

// Plays Clip on the animation behaviours that carry Tag, in the space of RelativeTransform when one is given.
struct EvtCameraAnimationUpdate
{
    std::string Tag;
    std::shared_ptr<const Engine::AnimationClip> Clip;
    Engine::ObjectRef RelativeTransform;
};

} // namespace Ruvadi::Map
