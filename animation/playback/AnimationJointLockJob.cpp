/*
 * Writes stored rest rotations over the lock joints at each evaluation, from handles and rotations
 * that CreateJob collects once out of the rig helper.
 */
#include "animation/playback/AnimationJointLockJob.h"

#include "animation/playback/RigTypeHelper.h"

namespace Ruvadi::Animation::Playback
{

void AnimationJointLockJob::Job::ProcessAnimation(Engine::AnimationStream& stream)
{
    // Handle and rotation are paired by index, so the shorter list sets the limit: with 5 handles
    // and 4 rotations the first 4 joints are held.
    const std::size_t count = std::min(LockJointHandles.size(), LockJointInitPos.size());
    for (std::size_t i = 0; i < count; ++i)
        if (LockJointHandles[i].IsValid(stream))
            LockJointHandles[i].SetLocalRotation(stream, LockJointInitPos[i]);
}

AnimationJointLockJob::AnimationJointLockJob(Engine::AnimationGraph graph, Engine::Animator* animator,
                                             const RigTypeHelper& rigHelper)
    : RuvadiAnimationJob(std::move(graph), animator), _rigHelper(&rigHelper)
{
}

AnimationJointLockJob::~AnimationJointLockJob() = default;

Engine::AnimationNode AnimationJointLockJob::GetPlayable()
{
    // The job is built on the first request, and later requests wrap the same job in a new node.
    if (m_job == nullptr)
        CreateJob();
    return m_graph.IsValid() ? m_graph.CreateScriptNode(m_job, 0) : Engine::AnimationNode();
}

void AnimationJointLockJob::CreateJob()
{
    initPoseArray = _rigHelper->LockJointInitPosList;
    auto job = std::make_shared<Job>();
    job->LockJointHandles = CreateJointArray(_rigHelper->LockJoints);
    // The job gets its own copy of the rotations, so clearing initPoseArray in Dispose does not
    // change what it applies.
    job->LockJointInitPos = initPoseArray;
    m_job = std::move(job);
}

void AnimationJointLockJob::Dispose()
{
    initPoseArray.clear();
    initPoseArray.shrink_to_fit();
    RuvadiAnimationJob::Dispose();
}

} // namespace Ruvadi::Animation::Playback
