#pragma once
// The rig type helper on a character model: the model's rig type and the joints its animation jobs correct (arm and
// leg twist joints, joints held at rest), found once by path when it is initialised. Graphs that play the model ask
// it for their jobs: a twist-joint scale job behind a clip authored for another rig type, a joint lock job in front
// of the output. On a model template it hands its set-up to every instance the assembler makes. Main thread only.
//
//     auto& rig = model.AddComponent<RigTypeHelper>();
//     rig.RigType = AnimationRigType::Tall;
//     rig._armTwistJointsPaths = armPaths;
//     rig.Init();
//     RigTypeHelper::RuvadiJobExtraData clipRig{AnimationRigType::Medium};
//     auto jobs = rig.CollectRequestedAnimationJobs(Placement::PostClip, graph, &animator, &clipRig);

#include "animation/api/AnimationRigType.h"
#include "animation/api/AnimationSet.h"
#include "animation/playback/IAnimationJobs.h"
#include "animation/playback/JointPath.h"
#include "animation/playback/JointPathCollection.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class RigTypeHelper final : public Animation::RigTypeHelper,
                            public Avatar::Mesh::IMeshAssemblerHelper,
                            public IAnimationJobs
{
public:
    // The rig type a clip was authored for.
    class RuvadiJobExtraData final : public JobExtraData
    {
    public:
        explicit RuvadiJobExtraData(AnimationRigType animRigType = AnimationRigType::Medium) : AnimRigType(animRigType)
        {
        }
        AnimationRigType AnimRigType;
    };

    // Authored with the model.
    std::shared_ptr<const JointPathCollection> _armTwistJointsPaths;
    std::shared_ptr<const JointPathCollection> _legTwistJointsPaths;
    std::vector<std::shared_ptr<const JointPath>> _lockJointPaths;

    // Found by Init, below this object; borrowed from the model's tree.
    std::vector<Engine::Transform*> ArmTwistJoints;
    std::vector<Engine::Transform*> LegTwistJoints;
    std::vector<Engine::Transform*> LockJoints;
    // The rest rotation of each lock joint, in the order of LockJoints.
    std::vector<Engine::Quaternion> LockJointInitPosList;

    [[nodiscard]] const std::shared_ptr<const JointPathCollection>& ArmTwistJointsPaths() const
    {
        return _armTwistJointsPaths;
    }
    [[nodiscard]] const std::shared_ptr<const JointPathCollection>& LegTwistJointsPaths() const
    {
        return _legTwistJointsPaths;
    }
    [[nodiscard]] bool HasTwistJoints() const { return !ArmTwistJoints.empty() || !LegTwistJoints.empty(); }
    [[nodiscard]] bool HasLockJoints() const { return !LockJoints.empty(); }

    // Collects the joints: the twist joints when both path collections are set, the lock joints when lock paths
    // are set (each with the rest rotation of the animator's same-named bone, identity without one). Missing paths
    // are skipped. Collects afresh at each call.
    void Init();

    // Adds a helper with this one's rig type and paths to the instance's object and initialises it.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

    // PostClip: one twist job when the model has twist joints and the extra data names another rig type than the
    // model's; PreOutput: one lock job when the model has lock joints; nothing otherwise. Each job is built on the
    // graph and animator and initialised, for the caller to connect.
    std::vector<std::shared_ptr<RuvadiAnimationJob>>
    CollectRequestedAnimationJobs(RuvadiAnimationJob::Placement placement, Engine::AnimationGraph graph,
                                  Engine::Animator* animator, const JobExtraData* extraData) override;
};

} // namespace Ruvadi::Animation::Playback
