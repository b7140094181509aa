#pragma once
// Connects a model's rig-specific animation jobs to the animation helper that plays it: both job collectors of the
// helper ask the model's RigTypeHelper (on the model object itself) for its requested jobs. Nothing without a
// model, a model object, a helper or a rig helper. Main thread only.
//
//     MeshActorUtil::SetAnimationJobFns(mesh.get(), &helper);

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Cinematics
{

class AnimationHelper;

class MeshActorUtil
{
public:
    MeshActorUtil() = delete;
    static void SetAnimationJobFns(const Avatar::Mesh::IMeshInstance* meshInstance, AnimationHelper* animHelper);
};

} // namespace Ruvadi::Cinematics
