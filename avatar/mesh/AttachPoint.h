#pragma once
// The attach points of a character model, where props, weapons and effects are hung. The values are stored in data
// (runtime tag attach-point assets, authored lists), so they never change. The joints are 0 to 43 without gaps and
// are the only values a provider is asked about: None marks "no attach point" (the default of a static entry), and
// _Use_Default is a request for the caller's own default point, which the caller resolves first.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Avatar::Mesh
{

enum class AttachPoint : std::int32_t
{
    Prop_Spine3 = 0,
    Prop_L_Hand = 1,
    Prop_R_Hand = 2,
    Prop_Head = 3,
    VFX_Muzzle01 = 4,
    VFX_Head = 5,
    VFX_L_Eye = 6,
    VFX_R_Eye = 7,
    VFX_Spine1 = 8,
    VFX_Spine2 = 9,
    VFX_Spine3 = 10,
    VFX_L_UpperArm = 11,
    VFX_L_LowerArm = 12,
    VFX_L_Hand = 13,
    VFX_R_UpperArm = 14,
    VFX_R_LowerArm = 15,
    VFX_R_Hand = 16,
    VFX_L_UpperLeg = 17,
    VFX_L_LowerLeg = 18,
    VFX_L_Foot = 19,
    VFX_R_UpperLeg = 20,
    VFX_R_LowerLeg = 21,
    VFX_R_Foot = 22,
    VFX_Ground = 23,
    VFX_L_LowerArmRoll2_Bind = 24,
    VFX_R_LowerArmRoll2_Bind = 25,
    VFX_Anim01 = 26,
    VFX_Anim02 = 27,
    Prop_L_Shield = 28,
    Prop_R_Shield = 29,
    VFX_Muzzle02 = 30,
    VFX_Muzzle03 = 31,
    Bind_Head = 32,
    Bind_Spine3 = 33,
    Bind_Neck = 34,
    Bind_L_Clavicle = 35,
    Bind_R_Clavicle = 36,
    Bind_Hip = 37,
    Bind_L_Foot = 38,
    Bind_R_Foot = 39,
    Bind_L_LowerLeg = 40,
    Bind_R_LowerLeg = 41,
    Bind_L_UpperLeg = 42,
    Bind_R_UpperLeg = 43,
    None = 2048,
    _Use_Default = -2,
};

// Joints that providers index their tables by: 0 to 43.
inline constexpr std::int32_t kAttachPointJointCount = 44;

[[nodiscard]] constexpr bool IsJoint(AttachPoint point)
{
    return static_cast<std::int32_t>(point) >= 0 && static_cast<std::int32_t>(point) < kAttachPointJointCount;
}

// The enumerator's name, the text form that attachable ids and object names carry ("Prop_L_Hand"); empty for a
// number that names no point.
[[nodiscard]] constexpr std::string_view AttachPointName(AttachPoint point)
{
    switch (point)
    {
    case AttachPoint::Prop_Spine3:
        return "Prop_Spine3";
    case AttachPoint::Prop_L_Hand:
        return "Prop_L_Hand";
    case AttachPoint::Prop_R_Hand:
        return "Prop_R_Hand";
    case AttachPoint::Prop_Head:
        return "Prop_Head";
    case AttachPoint::VFX_Muzzle01:
        return "VFX_Muzzle01";
    case AttachPoint::VFX_Head:
        return "VFX_Head";
    case AttachPoint::VFX_L_Eye:
        return "VFX_L_Eye";
    case AttachPoint::VFX_R_Eye:
        return "VFX_R_Eye";
    case AttachPoint::VFX_Spine1:
        return "VFX_Spine1";
    case AttachPoint::VFX_Spine2:
        return "VFX_Spine2";
    case AttachPoint::VFX_Spine3:
        return "VFX_Spine3";
    case AttachPoint::VFX_L_UpperArm:
        return "VFX_L_UpperArm";
    case AttachPoint::VFX_L_LowerArm:
        return "VFX_L_LowerArm";
    case AttachPoint::VFX_L_Hand:
        return "VFX_L_Hand";
    case AttachPoint::VFX_R_UpperArm:
        return "VFX_R_UpperArm";
    case AttachPoint::VFX_R_LowerArm:
        return "VFX_R_LowerArm";
    case AttachPoint::VFX_R_Hand:
        return "VFX_R_Hand";
    case AttachPoint::VFX_L_UpperLeg:
        return "VFX_L_UpperLeg";
    case AttachPoint::VFX_L_LowerLeg:
        return "VFX_L_LowerLeg";
    case AttachPoint::VFX_L_Foot:
        return "VFX_L_Foot";
    case AttachPoint::VFX_R_UpperLeg:
        return "VFX_R_UpperLeg";
    case AttachPoint::VFX_R_LowerLeg:
        return "VFX_R_LowerLeg";
    case AttachPoint::VFX_R_Foot:
        return "VFX_R_Foot";
    case AttachPoint::VFX_Ground:
        return "VFX_Ground";
    case AttachPoint::VFX_L_LowerArmRoll2_Bind:
        return "VFX_L_LowerArmRoll2_Bind";
    case AttachPoint::VFX_R_LowerArmRoll2_Bind:
        return "VFX_R_LowerArmRoll2_Bind";
    case AttachPoint::VFX_Anim01:
        return "VFX_Anim01";
    case AttachPoint::VFX_Anim02:
        return "VFX_Anim02";
    case AttachPoint::Prop_L_Shield:
        return "Prop_L_Shield";
    case AttachPoint::Prop_R_Shield:
        return "Prop_R_Shield";
    case AttachPoint::VFX_Muzzle02:
        return "VFX_Muzzle02";
    case AttachPoint::VFX_Muzzle03:
        return "VFX_Muzzle03";
    case AttachPoint::Bind_Head:
        return "Bind_Head";
    case AttachPoint::Bind_Spine3:
        return "Bind_Spine3";
    case AttachPoint::Bind_Neck:
        return "Bind_Neck";
    case AttachPoint::Bind_L_Clavicle:
        return "Bind_L_Clavicle";
    case AttachPoint::Bind_R_Clavicle:
        return "Bind_R_Clavicle";
    case AttachPoint::Bind_Hip:
        return "Bind_Hip";
    case AttachPoint::Bind_L_Foot:
        return "Bind_L_Foot";
    case AttachPoint::Bind_R_Foot:
        return "Bind_R_Foot";
    case AttachPoint::Bind_L_LowerLeg:
        return "Bind_L_LowerLeg";
    case AttachPoint::Bind_R_LowerLeg:
        return "Bind_R_LowerLeg";
    case AttachPoint::Bind_L_UpperLeg:
        return "Bind_L_UpperLeg";
    case AttachPoint::Bind_R_UpperLeg:
        return "Bind_R_UpperLeg";
    case AttachPoint::None:
        return "None";
    case AttachPoint::_Use_Default:
        return "_Use_Default";
    }
    return {};
}

} // namespace Ruvadi::Avatar::Mesh
