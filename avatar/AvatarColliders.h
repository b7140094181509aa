#pragma once
// The data that lets a part's cloth collide with the avatar's body: the body's named capsule colliders (on the base
// body) and, on a part template, which of them the part's cloth collides with and whether the part is bound to the
// body's bones with weights although it hangs on an attach point. Set in content, read when a part is made. Also
// the player model's content fields that no code reads. Main thread only.
//
//     if (auto* info = body.GetComponent<AvatarColliderInfo>())
//         if (Engine::CapsuleCollider* hip = info->GetMatchingCollider(AvatarCollider::Hip_Bind)) ...

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class Shader;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

enum class AvatarCollider : std::int32_t
{
    Hip_Bind = 0,
    L_LowerLeg_Bind = 1,
    L_UpperLeg_Bind = 2,
    R_LowerLeg_Bind = 3,
    R_UpperLeg_Bind = 4,
    L_UpperArm_Bind = 5,
    R_UpperArm_Bind = 6,
    Head_Bind = 7,
    Spine3_Bind = 8,
};

struct AvatarColliderList
{
    AvatarCollider ColliderType = AvatarCollider::Hip_Bind;
    Engine::WeakRef<Engine::CapsuleCollider> Collider;
    // Where the collider sits below the info's object; a copy of the body finds its own collider there.
    std::string ColliderPath;
};

class AvatarColliderInfo final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar2.AvatarColliderInfo";
    static constexpr const char* kModuleName = "ruvadi_avatar";

    // The collider of the first entry of that type (on a copy, the one at the entry's path); null when none.
    [[nodiscard]] Engine::CapsuleCollider* GetMatchingCollider(AvatarCollider type) const;

    std::vector<AvatarColliderList> AvatarColliders;

    // Copies keep the types and paths; the original's colliders belong to the original's body.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

struct AvatarPartColliderInfo
{
    AvatarCollider ColliderInfo = AvatarCollider::Hip_Bind;
};

class AvatarPartColliders final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar2.AvatarPartColliders";
    static constexpr const char* kModuleName = "ruvadi_avatar";

    std::vector<AvatarPartColliderInfo> PartColliders;
    bool AttachWithWeights = false;

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class PlayerModelData final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar2.PlayerModelData";
    static constexpr const char* kModuleName = "ruvadi_avatar";

    std::shared_ptr<const Engine::Shader> characterShader;
    std::shared_ptr<Engine::Material> convertMtrl;
};

} // namespace Ruvadi::Avatar
