#pragma once
// The twist-joint scale job: behind a clip authored for another rig type, it stretches the model's arm and leg twist
// joints (their local positions) by the ratio of the model's limb lengths to the clip rig's, so the clip's limbs fit
// the model. Its value holds the two factors and the joints' stream handles, fixed when it is built; the factors
// are 1 while no rig data is loaded. Main thread only.

#include "animation/api/AnimationRigType.h"
#include "animation/playback/RuvadiAnimationJob.h"

#include <memory>
#include <vector>

namespace Ruvadi::Animation::Playback
{

class RigTypeHelper;

class TwistJointScaleJob final : public RuvadiAnimationJob
{
public:
    // What runs at each evaluation.
    struct Job final : Engine::IAnimationJob
    {
        float LegScaleFactor = 1.0f;
        float ArmScaleFactor = 1.0f;
        std::vector<Engine::TransformStreamHandle> ArmScaleJointHandles;
        std::vector<Engine::TransformStreamHandle> LegScaleJointHandles;

        void ProcessAnimation(Engine::AnimationStream& stream) override;
    };

    TwistJointScaleJob(Engine::AnimationGraph graph, Engine::Animator* animator, const RigTypeHelper& rigHelper,
                       AnimationRigType animRigType);

    [[nodiscard]] Placement JobPlacement() const override { return Placement::PostClip; }
    [[nodiscard]] const std::shared_ptr<Job>& JobValue() const { return m_job; }
    [[nodiscard]] AnimationRigType ClipRigType() const { return _animRigType; }

protected:
    Engine::AnimationNode GetPlayable() override;
    void CreateJob() override;

private:
    AnimationRigType _animRigType;
    const RigTypeHelper* _rigHelper;
    std::shared_ptr<Job> m_job;
};

} // namespace Ruvadi::Animation::Playback
