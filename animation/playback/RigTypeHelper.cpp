/*
 * Resolves authored joint paths to transforms and builds the animation jobs that correct those
 * joints. Init fills the joint lists, and CollectRequestedAnimationJobs consults them to decide
 * which job a placement needs. SetInstanceData copies the set-up to another object and runs Init
 * there. Init has to run before jobs are requested, because empty lists yield no jobs.
 */
#include "animation/playback/RigTypeHelper.h"

#include "animation/playback/AnimationJointLockJob.h"
#include "animation/playback/TwistJointScaleJob.h"
#include "avatar/mesh/IMeshInstance.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("animation.rig_type_helper", Core::LogLevel::Error);
    return log;
}

// Appends in path order and skips null entries and paths that lead nowhere, so the result can be
// shorter than the collection. The collection itself must not be null.
void CollectPaths(const Engine::Transform& root, const std::shared_ptr<const JointPathCollection>& paths,
                  std::vector<Engine::Transform*>& joints)
{
    for (const auto& path : paths->JointPaths)
        if (path != nullptr)
            if (Engine::Transform* joint = root.Find(path->Path))
                joints.push_back(joint);
}

} // namespace

void RigTypeHelper::Init()
{
    // Emptied before anything is looked up, so a repeated Init neither duplicates joints nor keeps
    // pointers from the previous search.
    ArmTwistJoints.clear();
    LegTwistJoints.clear();
    LockJoints.clear();
    LockJointInitPosList.clear();
    const Engine::Transform& root = Owner().GetTransform();
    // Both collections are required: with only one of them set, neither list is filled.
    if (_armTwistJointsPaths != nullptr && _legTwistJointsPaths != nullptr)
    {
        CollectPaths(root, _armTwistJointsPaths, ArmTwistJoints);
        CollectPaths(root, _legTwistJointsPaths, LegTwistJoints);
    }
    if (_lockJointPaths.empty())
        return;
    const Engine::Animator* animator = Owner().GetComponent<Engine::Animator>();
    // An animator on this object takes precedence; the children, inactive ones included, are
    // searched only without it.
    if (animator == nullptr)
        animator = Owner().GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes);
    for (const auto& path : _lockJointPaths)
    {
        Engine::Transform* joint = path != nullptr ? root.Find(path->Path) : nullptr;
        if (joint == nullptr)
            continue;
        // Declared inside the loop so that each joint starts from the default rotation and cannot
        // inherit the bone match of the one before.
        Engine::Quaternion rest;
        if (animator != nullptr)
            for (const auto& bone : animator->AvatarBones)
                if (bone.Name == joint->Owner().Name())
                    rest = bone.RestRotation; // the last same-named bone holds, as the skeleton lists them
        // The two lists grow together and a skipped path adds to neither, so index i in one always
        // belongs to index i in the other.
        LockJoints.push_back(joint);
        LockJointInitPosList.push_back(rest);
    }
}

void RigTypeHelper::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    Engine::GameObject* mesh = instance.Mesh();
    if (mesh == nullptr)
    {
        Log().Error("Rig type helper {0}: the instance has no object; it gets no rig", Owner().Name());
        return;
    }
    // The new helper shares the path assets but not the joints: those lie in this model's tree,
    // and the instance needs its own.
    auto& helper = mesh->AddComponent<RigTypeHelper>();
    helper.RigType = RigType;
    helper._armTwistJointsPaths = _armTwistJointsPaths;
    helper._legTwistJointsPaths = _legTwistJointsPaths;
    helper._lockJointPaths = _lockJointPaths;
    // Last, because Init reads the paths just assigned; it searches below the instance's object.
    helper.Init();
}

std::vector<std::shared_ptr<RuvadiAnimationJob>>
RigTypeHelper::CollectRequestedAnimationJobs(RuvadiAnimationJob::Placement placement, Engine::AnimationGraph graph,
                                             Engine::Animator* animator, const JobExtraData* extraData)
{
    std::vector<std::shared_ptr<RuvadiAnimationJob>> jobs;
    switch (placement)
    {
    case RuvadiAnimationJob::Placement::PostClip:
    {
        // Null extra data, or data of another type, gives a null pointer here and therefore no
        // twist job.
        const auto* clipRig = dynamic_cast<const RuvadiJobExtraData*>(extraData);
        // A Tall model playing a Medium clip gets one job; playing a Tall clip it gets none, as
        // the proportions already agree.
        if (HasTwistJoints() && clipRig != nullptr && clipRig->AnimRigType != RigType)
            jobs.push_back(
                std::make_shared<TwistJointScaleJob>(std::move(graph), animator, *this, clipRig->AnimRigType));
        break;
    }
    case RuvadiAnimationJob::Placement::PreOutput:
        if (HasLockJoints())
            jobs.push_back(std::make_shared<AnimationJointLockJob>(std::move(graph), animator, *this));
        break;
    case RuvadiAnimationJob::Placement::None:
        break;
    }
    // Initialises whatever was built in one place, so the caller receives jobs ready to connect,
    // or an empty list.
    for (const auto& job : jobs)
        job->Init();
    return jobs;
}

} // namespace Ruvadi::Animation::Playback
