#include "avatar/AvatarMeshAssembler.h"

#include "animation/api/AnimationSet.h"
#include "avatar/AvatarInstance.h"
#include "avatar/AvatarManager.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "state/api/IGmtManager.h"

#include <exception>

namespace Ruvadi::Avatar
{

Core::LogGroup& AvatarMeshAssembler::Log()
{
    static Core::LogGroup& s_log = Core::LogGroup::Create("avatar.mesh_assembler", Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<Avatar::Mesh::IMeshInstance>
AvatarMeshAssembler::CreateInstance(const Avatar::Mesh::AbstractMeshData& data, std::optional<int> layerOverride)
{
    return DoCreateInstance(data, layerOverride);
}

bool AvatarMeshAssembler::SetAvatarData(const AvatarMeshData* avatarMeshData)
{
    if (avatarMeshData != nullptr)
    {
        if (avatarMeshData->NPCAvatarId.empty())
            AvatarData =
                Core::Singleton<IAvatarManager>::Require().GetPlayerAvatar().value_or(Protos::Gmt::PlayerAvatar{});
        else
        {
            const auto* look = Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::PlayerAvatar>(
                avatarMeshData->NPCAvatarId);
            if (look == nullptr)
            {
                Log().Error("No avatar look {0} for the non-player avatar", avatarMeshData->NPCAvatarId);
                return false;
            }
            AvatarData = *look;
        }
        // The shared look is never dressed: the variant goes onto a copy.
        if (avatarMeshData->VariantData != nullptr && !avatarMeshData->VariantData->VariantRef.empty())
            AvatarData = avatarMeshData->VariantData->ApplyTo(AvatarData);
    }
    return true;
}

Engine::Transform* AvatarMeshAssembler::TransformMesh()
{
    Log().Error("TransformMesh should not be called on the avatar mesh assembler.");
    return nullptr;
}

std::shared_ptr<Avatar::Mesh::IMeshInstance>
AvatarMeshAssembler::DoCreateInstance(const Avatar::Mesh::AbstractMeshData& meshData, std::optional<int> layerOverride)
{
    if (!SetAvatarData(dynamic_cast<const AvatarMeshData*>(&meshData)))
        return nullptr;
    auto& avatars = Core::Singleton<IAvatarManager>::Require();
    // The bake stops the model's own graph while it works.
    auto graphOf = std::make_shared<std::weak_ptr<const void>>();
    auto animatorOf = std::make_shared<Engine::Animator*>(nullptr);
    AvatarBuildInfo build;
    build.Optimize = true;
    build.Feature = State::FeatureState::None;
    build.GetGraph = [graphOf, animatorOf]() -> const Engine::AnimatorController*
    {
        return graphOf->expired() || *animatorOf == nullptr ? nullptr
                                                            : (*animatorOf)->RuntimeAnimatorController().get();
    };
    auto handle = avatars.CreateInstance(nullptr, AVATAR_INSTANCE_ID, std::move(build));
    Engine::GameObject* model = handle != nullptr ? handle->Mesh() : nullptr;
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
    placed.SetParent(meshData.Parent);
    placed.SetPositionAndRotation(meshData.Position, meshData.Rotation);
    return model->GetComponentShared<Mesh::SimpleMeshInstance>();
}

} // namespace Ruvadi::Avatar
