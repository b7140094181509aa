#pragma once
// The numbered attributes a cutscene's actions write to an actor instance and read back (the actor decides what
// each one moves). Values as the cutscene data stores them.

namespace Ruvadi::Cinematics
{

enum class Attribute
{
    Scale = 0,
    Visibility = 1,
    AnimationTime = 2,
    PreviousAnimationTime = 3,
    AnimationWeight = 4,
    LightIntensity = 5,
    FieldOfView = 7,
    RootMotion = 8,
    FreezeCamera = 9,
    CameraDepth = 10,
    ParticleState = 12,
    CameraClearFlag = 13,
    Position = 100,
    LightColor = 101,
    Viewport = 200,
    Rotation = 300,
    Animation = 400,
    PreviousAnimation = 401,
    PreviousAnimationSourceRig = 402,
    PreviousAnimationTargetRig = 403,
    AnimationSourceRig = 404,
    AnimationTargetRig = 405,
    PreviousRigTypeSet = 406,
    CurrentRigTypeSet = 407,
    MaskSetting = 409,
    DialogSetting = 410,
};

} // namespace Ruvadi::Cinematics
