/*
 * Installs two collector callbacks on an animation helper, both forwarding to the RigTypeHelper
 * found on the model object. They run later, when the helper asks for jobs, so they hold weak
 * references and look the components up again at each call. They differ in the extra data they
 * pass on: the pre-output collector passes none, the post-clip collector passes a rig type.
 */
#include "cinematics/MeshActorUtil.h"

#include "animation/playback/RigTypeHelper.h"
#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/AnimationHelper.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Cinematics
{

using Animation::AnimationRigType;
using Animation::Playback::RigTypeHelper;

void MeshActorUtil::SetAnimationJobFns(const Avatar::Mesh::IMeshInstance* meshInstance, AnimationHelper* animHelper)
{
    // This return and the two below leave the helper's collectors as they were.
    if (meshInstance == nullptr || animHelper == nullptr)
        return;
    Engine::GameObject* model = meshInstance->Mesh();
    if (model == nullptr)
        return;
    const std::shared_ptr<RigTypeHelper> rig = model->GetComponentShared<RigTypeHelper>();
    if (rig == nullptr)
        return;
    // The model's own components, read only while they live (the helper outlives neither in a playback).
    Engine::WeakRef<RigTypeHelper> rigRef(rig);
    // The Animator is optional here: unlike a missing rig helper, its absence does not stop the
    // collectors from being installed.
    Engine::WeakRef<Engine::Animator> animatorRef(model->GetComponentShared<Engine::Animator>());
    animHelper->CollectPreOutputAnimationJobs = [rigRef, animatorRef](AnimationHelper::Placement placement,
                                                                      Engine::AnimationGraph graph,
                                                                      AnimationRigType /*rigType*/, bool /*defined*/)
    {
        RigTypeHelper* helper = rigRef.Get();
        // Once the rig helper is gone, the answer is an empty job list and not an error.
        if (helper == nullptr)
            return std::vector<std::shared_ptr<AnimationHelper::Job>>{};
        return helper->CollectRequestedAnimationJobs(placement, graph, animatorRef.Get(), nullptr);
    };
    animHelper->CollectPostClipAnimationJobs = [rigRef, animatorRef](AnimationHelper::Placement placement,
                                                                     Engine::AnimationGraph graph,
                                                                     AnimationRigType rigType, bool defined)
    {
        RigTypeHelper* helper = rigRef.Get();
        if (helper == nullptr)
            return std::vector<std::shared_ptr<AnimationHelper::Job>>{};
        // When the caller has no defined rig type, the rig helper's own type takes its place.
        const RigTypeHelper::RuvadiJobExtraData extra(defined ? rigType : helper->RigType);
        return helper->CollectRequestedAnimationJobs(placement, graph, animatorRef.Get(), &extra);
    };
}

} // namespace Ruvadi::Cinematics
