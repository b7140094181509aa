/*
 * Turns a placement request into a dressed avatar model. DoCreateInstance first has SetAvatarData
 * settle the look in AvatarData, then asks the installed IAvatarManager for a model, starts
 * loading its parts and places it in the scene. AvatarData outlasts the call, so a later request
 * without avatar data of its own reuses the look left there. The returned instance may still be
 * waiting for parts.
 */
#include "avatar/AvatarMeshAssembler.h"

#include "animation/api/AnimationSet.h"
#include "avatar/AvatarInstance.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarVariantData.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "state/api/IGmtManager.h"

#include <exception>
#include <optional>

namespace Ruvadi::Avatar
{

Core::LogGroup& AvatarMeshAssembler::Log()
{
    // Made on the first call and shared by later ones.
    static Core::LogGroup& s_log = Core::LogGroup::Create("avatar.mesh_assembler", Core::LogLevel::Error);
    return s_log;
}

bool AvatarMeshAssembler::SetAvatarData(const AvatarMeshData* avatarMeshData)
{
    if (avatarMeshData == nullptr)
        return true; // a plain placement keeps the previous look
    std::optional<Protos::Gmt::PlayerAvatar> look;
    // An empty id picks the player's own look; a filled one names a template and never falls back
    // to the player.
    if (avatarMeshData->NPCAvatarId.empty())
    {
        if (const auto* avatars = Core::Singleton<IAvatarManager>::Get()) // none: an empty look
            look = avatars->GetPlayerAvatar();
    }
    else if (const auto* templates = Core::Singleton<State::IGmtManager>::Get()) // none: an empty look
    {
        const auto* found = templates->TryGet<Protos::Gmt::PlayerAvatar>(avatarMeshData->NPCAvatarId);
        if (found == nullptr)
        {
            Log().Error("No avatar look {0} for the non-player avatar", avatarMeshData->NPCAvatarId);
            // AvatarData is still untouched here, so after an unknown id the next plain placement
            // gets the last look that resolved.
            return false;
        }
        look = *found;
    }
    AvatarData = look.value_or(Protos::Gmt::PlayerAvatar{});
    // The shared look is never dressed: the variant goes onto a copy.
    if (avatarMeshData->VariantData != nullptr && !avatarMeshData->VariantData->VariantRef.empty())
        AvatarData = avatarMeshData->VariantData->ApplyTo(AvatarData);
    return true;
}

// Not a way to get a model: a call logs an error and yields null. Models come from
// DoCreateInstance.
Engine::Transform* AvatarMeshAssembler::TransformMesh()
{
    Log().Error("TransformMesh should not be called on the avatar mesh assembler.");
    return nullptr;
}

std::shared_ptr<Avatar::Mesh::IMeshInstance>
AvatarMeshAssembler::DoCreateInstance(const Avatar::Mesh::AbstractMeshData& meshData, std::optional<int> layerOverride)
{
    // The pointer cast gives null for other kinds of mesh data instead of throwing, and null means
    // success with the look kept.
    if (!SetAvatarData(dynamic_cast<const AvatarMeshData*>(&meshData)))
        return nullptr;
    auto* found = Core::Singleton<IAvatarManager>::Get(); // none: said below
    if (found == nullptr)
    {
        Log().Error("The AvatarManager or GmtManager is null - we cannot instantiate this avatar.");
        return nullptr;
    }
    IAvatarManager& avatars = *found;
    // The bake stops the model's own graph while it works.
    auto graphOf = std::make_shared<std::weak_ptr<const void>>();
    // Both cells start empty because the callback must be in the build before the model exists;
    // they are filled once it does.
    auto animatorOf = std::make_shared<Engine::Animator*>(nullptr);
    AvatarBuildInfo build;
    build.Optimize = true;
    build.Feature = State::FeatureState::None;
    build.GetGraph = [graphOf, animatorOf]() -> const Engine::AnimatorController*
    {
        // The life token is tested first: once the model is gone the raw animator pointer dangles
        // and must not be read. An unfilled token also counts as expired, so early calls get null.
        return graphOf->expired() || *animatorOf == nullptr ? nullptr
                                                            : (*animatorOf)->RuntimeAnimatorController().get();
    };
    auto handle = avatars.CreateInstance(nullptr, AVATAR_INSTANCE_ID, std::move(build));
    Engine::GameObject* model = handle != nullptr ? handle->Mesh() : nullptr;
    // Covers a missing handle as well as a handle without a mesh.
    if (model == nullptr)
    {
        Log().Error("The avatar model could not be made");
        return nullptr;
    }
    *graphOf = model->LifeToken();
    *animatorOf = model->GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes);
    // Not awaited: the parts appear as their loads finish.
    (void)avatars.InitInstanceAsync(handle, AvatarData, layerOverride);
    Core::MiscHelper::GetOrAddComponent<Animation::RigTypeHelper>(*model).RigType = Animation::AnimationRigType::Small;
    model->AddComponent<Mesh::SimpleMeshInstance>();
    if (*animatorOf != nullptr)
        (*animatorOf)->ApplyRootMotion = false;
    Engine::Transform& placed = model->GetTransform();
    // The parent comes first, so the pose is applied last and reparenting cannot shift it.
    placed.SetParent(meshData.Parent);
    placed.SetPositionAndRotation(meshData.Position, meshData.Rotation);
    return model->GetComponentShared<Mesh::SimpleMeshInstance>();
}

} // namespace Ruvadi::Avatar
