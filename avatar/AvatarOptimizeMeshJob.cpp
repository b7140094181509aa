// The steps of the bake that take the avatar over: its transform reset and bind pose for the mesh step, and the
// whole bake with its hand-off to the avatar instance.

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarOptimize.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Avatar
{

void AvatarOptimize::OptimizeAvatar(std::shared_ptr<Engine::Material> convMtrl,
                                    std::shared_ptr<Engine::Material> genTextureMtrl,
                                    std::shared_ptr<const Engine::Shader> characterShader, AvatarInstance& target)
{
    OptimizationJob job =
        target.CreateOptimizationJob(std::move(convMtrl), std::move(genTextureMtrl), std::move(characterShader));
    if (job.Runtime == nullptr)
        job.Runtime = &target.GetRuntime();
    ExecuteMaterialJob(job);
    ExecuteMeshJob(job);
    target.SetToOptimized(job.MeshResult.FinalObjects, job.MeshResult.ReplaceObjects);
}

void AvatarOptimize::ExecuteMeshJob(OptimizationJob& job)
{
    PrepareMeshJob(job);
    PerformMeshBake(job);
    RestoreAfterMeshJob(job);
}

void AvatarOptimize::PrepareMeshJob(OptimizationJob& job)
{
    if (job.disableAnim)
        job.disableAnim();
    if (job.AvatarTransform != nullptr)
        job.RestoreData = AvatarInstance::ResetTransform(job.AvatarTransform->Owner());
    AvatarInstance::SetToTpose(job.TPoseValues);
}

void AvatarOptimize::RestoreAfterMeshJob(OptimizationJob& job)
{
    if (job.AvatarTransform != nullptr)
        AvatarInstance::RestoreTransform(job.RestoreData, job.AvatarTransform->Owner());
    if (job.enableAnim)
        job.enableAnim();
}

} // namespace Ruvadi::Avatar
