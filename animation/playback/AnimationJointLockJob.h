#pragma once
// The joint lock job: in front of a graph's output, it holds every lock joint of the model at its rest rotation,
// whatever the clips below it did. Its value holds the joints' stream handles and rest rotations, fixed when it is
// built. Main thread only.

#include "animation/playback/RuvadiAnimationJob.h"
#include "engine/Quaternion.h"

#include <memory>
#include <vector>

namespace Ruvadi::Animation::Playback
{

class RigTypeHelper;

class AnimationJointLockJob final : public RuvadiAnimationJob
{
public:
    // What runs at each evaluation.
    struct Job final : Engine::IAnimationJob
    {
        std::vector<Engine::TransformStreamHandle> LockJointHandles;
        std::vector<Engine::Quaternion> LockJointInitPos;

        void ProcessAnimation(Engine::AnimationStream& stream) override;
    };

    AnimationJointLockJob(Engine::AnimationGraph graph, Engine::Animator* animator, const RigTypeHelper& rigHelper);
    ~AnimationJointLockJob() override;

    [[nodiscard]] Placement JobPlacement() const override { return Placement::PreOutput; }
    [[nodiscard]] const std::shared_ptr<Job>& JobValue() const { return m_job; }

protected:
    Engine::AnimationNode GetPlayable() override;
    void CreateJob() override;
    void Dispose() override;

private:
    const RigTypeHelper* _rigHelper;
    std::vector<Engine::Quaternion> initPoseArray;
    std::shared_ptr<Job> m_job;
};

} // namespace Ruvadi::Animation::Playback
