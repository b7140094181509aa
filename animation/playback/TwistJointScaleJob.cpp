/*
 * Stretches a model's twist joints at each graph evaluation so that a clip made for another rig
 * type fits its limbs. CreateJob works out the two factors and binds the joints, GetPlayable wraps
 * that value in a script node, and ProcessAnimation multiplies the joints' local positions in the
 * stream.
 */
#include "animation/playback/TwistJointScaleJob.h"

#include "animation/api/CharacterParams.h"
#include "animation/playback/RigTypeHelper.h"
#include "engine/Runtime.h"

namespace Ruvadi::Animation::Playback
{
namespace
{

void Scale(Engine::AnimationStream& stream, const std::vector<Engine::TransformStreamHandle>& handles, float factor)
{
    // A joint at (0, 0.2, 0) with factor 1.5 goes to (0, 0.3, 0); handles not valid in this stream
    // are skipped.
    for (const Engine::TransformStreamHandle& handle : handles)
        if (handle.IsValid(stream))
            handle.SetLocalPosition(stream, handle.GetLocalPosition(stream) * factor);
}

} // namespace

void TwistJointScaleJob::Job::ProcessAnimation(Engine::AnimationStream& stream)
{
    Scale(stream, ArmScaleJointHandles, ArmScaleFactor);
    Scale(stream, LegScaleJointHandles, LegScaleFactor);
}

TwistJointScaleJob::TwistJointScaleJob(Engine::AnimationGraph graph, Engine::Animator* animator,
                                       const RigTypeHelper& rigHelper, AnimationRigType animRigType)
    : RuvadiAnimationJob(std::move(graph), animator), _animRigType(animRigType), _rigHelper(&rigHelper)
{
}

Engine::AnimationNode TwistJointScaleJob::GetPlayable()
{
    // Connect works without Init because the value is built here on demand; a later Connect reuses
    // it, factors included.
    if (m_job == nullptr)
        CreateJob();
    return m_graph.IsValid() ? m_graph.CreateScriptNode(m_job, 0) : Engine::AnimationNode();
}

void TwistJointScaleJob::CreateJob()
{
    const auto& params = _rigHelper->GetRuntime().Extension<CharacterParams>();
    auto job = std::make_shared<Job>();
    // The model's limb over the clip rig's; 1 while a measure is missing.
    job->ArmScaleFactor = params.GetArmLengthRatio(_rigHelper->RigType, _animRigType);
    job->LegScaleFactor = params.GetLegLengthRatio(_rigHelper->RigType, _animRigType);
    // The arrays are copied into the job, so it keeps its handles after Dispose frees the base's.
    job->ArmScaleJointHandles = CreateJointArray(_rigHelper->ArmTwistJoints);
    job->LegScaleJointHandles = CreateJointArray(_rigHelper->LegTwistJoints);
    m_job = std::move(job);
}

} // namespace Ruvadi::Animation::Playback
