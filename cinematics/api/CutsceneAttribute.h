#pragma once
// The numbered properties a cutscene's actions write to an actor instance and read back (the actor decides what
// each one moves). The range a value lies in tells its form: numbers below _EndFloat, 3-vectors from 100, 4-vectors
// from 200, rotations from 300, objects (clips, rigs, settings) from 400; each range is closed by a marker that
// names no property. Values as the cutscene data stores them.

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
    OverlayAlpha = 6,
    FieldOfView = 7,
    RootMotion = 8,
    FreezeCamera = 9,
    CameraDepth = 10,
    ARComicFilter = 11,
    ParticleState = 12,
    CameraClearFlag = 13,
    Opacity = 14,
    _EndFloat = 15,
    Position = 100,
    LightColor = 101,
    _EndVector3 = 102,
    Viewport = 200,
    CameraFadeColor = 201,
    _EndVector4 = 202,
    Rotation = 300,
    _EndQuaternion = 301,
    Animation = 400,
    PreviousAnimation = 401,
    PreviousAnimationSourceRig = 402,
    PreviousAnimationTargetRig = 403,
    AnimationSourceRig = 404,
    AnimationTargetRig = 405,
    PreviousRigTypeSet = 406,
    CurrentRigTypeSet = 407,
    Overlay = 408,
    MaskSetting = 409,
    DialogSetting = 410,
    _EndObject = 411,
};

// The form a value of an attribute takes.
enum class AttributeForm
{
    Float,
    Vector3,
    Vector4,
    Quaternion,
    Object,
    None, // a marker, or a number outside every range
};

[[nodiscard]] constexpr AttributeForm FormOf(Attribute attribute)
{
    const int value = static_cast<int>(attribute);
    if (value >= 0 && value < static_cast<int>(Attribute::_EndFloat))
        return AttributeForm::Float;
    if (value >= 100 && value < static_cast<int>(Attribute::_EndVector3))
        return AttributeForm::Vector3;
    if (value >= 200 && value < static_cast<int>(Attribute::_EndVector4))
        return AttributeForm::Vector4;
    if (value >= 300 && value < static_cast<int>(Attribute::_EndQuaternion))
        return AttributeForm::Quaternion;
    if (value >= 400 && value < static_cast<int>(Attribute::_EndObject))
        return AttributeForm::Object;
    return AttributeForm::None;
}

} // namespace Ruvadi::Cinematics
